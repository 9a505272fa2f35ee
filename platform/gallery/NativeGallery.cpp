/*
 * Keeps scripted permission answers, save behaviour and call records in one process-wide state,
 * and stores pictures as files under the app's data folder. A save does its writing and recording
 * before it returns; only the callback waits for a later frame, through Answer. Saving does not
 * consult the permission state.
 */
#include "platform/gallery/NativeGallery.h"

#include <filesystem>
#include <fstream>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Waits.h"

namespace platform {
namespace {

// `current` is what CheckPermission reports and `answer` is what a request yields, so a test can
// begin denied and have the request grant. The initial values are also what Reset restores.
struct State {
    NativeGallery::Permission current = NativeGallery::Permission::Granted;
    NativeGallery::Permission answer = NativeGallery::Permission::Granted;
    NativeGallery::SaveBehaviour behaviour = NativeGallery::SaveBehaviour::Save;
    int answerFrames = 1;
    std::vector<NativeGallery::SaveRecord> saves;
    int permissionRequests = 0;
    int settingsOpened = 0;
};

State& S() {
    static State state;
    return state;
}

// "Image.jpg", then "Image (2).jpg", "Image (3).jpg" ...
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& fileName) {
    std::filesystem::path name(fileName);
    auto candidate = folder / name;
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    // Counting starts at 2 because the plain name is the first. The number goes after the whole
    // stem, so a taken "Image (2).jpg" becomes "Image (2) (2).jpg".
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    }
    return candidate;
}

// Takes the function by value so that the coroutine keeps it, captures included, across the wait.
engine::Task<> Answer(int frames, std::function<void()> answer) {
    co_await engine::DelayFrame(frames);
    answer();
}

}  // namespace

NativeGallery::Permission NativeGallery::CheckPermission(PermissionType, MediaType) { return S().current; }

void NativeGallery::RequestPermissionAsync(PermissionCallback callback, PermissionType, MediaType) {
    ++S().permissionRequests;
    Permission answer = S().answer;
    // Only a grant changes the current permission; Denied or ShouldAsk leaves it as it was. The
    // answer is fixed here, so scripting a new one does not alter a pending request.
    if (answer == Permission::Granted) S().current = Permission::Granted;
    Answer(1, [callback = std::move(callback), answer] {
        if (callback) callback(answer);
    }).Forget();
}

std::string NativeGallery::AlbumPath(const std::string& album) {
    return engine::AppInfo::PersistentDataPath() + "/Pictures/" + album;
}

void NativeGallery::SaveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                       const std::string& fileName, MediaSaveCallback callback) {
    // The byte count is that of the request, even when nothing gets written; the path stays empty
    // until a write succeeds.
    SaveRecord record{album, fileName, {}, bytes.size()};
    const SaveBehaviour behaviour = S().behaviour;
    bool ok = false;
    // NeverAnswer still writes the file and records the save; only its callback is left out.
    if (behaviour != SaveBehaviour::Fail) {
        // The album name and file name come from the game, but a name must
        // not leave the album's folder.
        std::filesystem::path name(fileName);
        std::filesystem::path albumName(album);
        if (!name.has_filename() || name.filename() != name || albumName.filename() != albumName || album.empty()) {
            engine::Debug::LogError("NativeGallery: refused the file name \"" + album + "/" + fileName + "\"");
        } else {
            try {
                std::filesystem::path folder = AlbumPath(album);
                std::filesystem::create_directories(folder);
                auto path = FreeName(folder, fileName);
                std::ofstream out(path, std::ios::binary);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                out.close();
                // Checked after close, since buffered data may fail only when flushed. The stream
                // state also covers a failed open or write.
                ok = static_cast<bool>(out);
                if (ok) record.path = path.string();
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("NativeGallery: ") + e.what());
            }
        }
    }
    // Refused and failed saves are recorded too, with an empty path.
    S().saves.push_back(record);
    if (behaviour == SaveBehaviour::NeverAnswer) return;
    std::string path = record.path;
    Answer(S().answerFrames, [callback = std::move(callback), ok, path] {
        if (callback) callback(ok, path);
    }).Forget();
}

void NativeGallery::OpenSettings() { ++S().settingsOpened; }

void NativeGallery::SetPermission(Permission current) { S().current = current; }
void NativeGallery::SetRequestAnswer(Permission answer) { S().answer = answer; }
void NativeGallery::SetSaveBehaviour(SaveBehaviour behaviour) { S().behaviour = behaviour; }
// Zero or a negative count becomes 1.
void NativeGallery::SetSaveAnswerFrames(int frames) { S().answerFrames = frames < 1 ? 1 : frames; }
const std::vector<NativeGallery::SaveRecord>& NativeGallery::Saves() { return S().saves; }
int NativeGallery::PermissionRequests() { return S().permissionRequests; }
int NativeGallery::SettingsOpened() { return S().settingsOpened; }
// Empties the list that Saves returned by reference. Answers already under way hold their own
// copies and still arrive.
void NativeGallery::Reset() { S() = State{}; }

}  // namespace platform
