#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Stands in for the photo-gallery plug-in. Saving writes the picture to the
// data folder's "Pictures/<album>/<file name>", adding " (2)", " (3)" ...
// before the extension when the name is taken, and answers on a later frame,
// as the plug-in answers from the phone. Permission answers are scripted:
// granted unless a test says otherwise. Every call is recorded.
class NativeGallery {
public:
    enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };
    enum class PermissionType { Read = 0, Write = 1 };
    enum class MediaType { Image = 1, Video = 2, Audio = 4 };
    // What a save does: write and report it, fail, or never answer.
    enum class SaveBehaviour { Save, Fail, NeverAnswer };

    using PermissionCallback = std::function<void(Permission)>;
    // Success, and the saved file's path (empty on failure).
    using MediaSaveCallback = std::function<void(bool success, const std::string& path)>;

    static Permission CheckPermission(PermissionType type, MediaType media);
    // Answers in the next frame's update.
    static void RequestPermissionAsync(PermissionCallback callback, PermissionType type, MediaType media);
    static void SaveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                   const std::string& fileName, MediaSaveCallback callback);
    // The app's page in the phone's settings.
    static void OpenSettings();

    // Scripting, for tests.
    static void SetPermission(Permission current);
    static void SetRequestAnswer(Permission answer);
    static void SetSaveBehaviour(SaveBehaviour behaviour);
    // Frames a save answer takes (1 by default).
    static void SetSaveAnswerFrames(int frames);

    struct SaveRecord {
        std::string album;
        std::string fileName;
        std::string path;  // where it was written; empty when not
        std::size_t bytes = 0;
    };
    static const std::vector<SaveRecord>& Saves();
    static int PermissionRequests();
    static int SettingsOpened();
    // Back to granted, saving, and no records.
    static void Reset();

    // The folder the pictures of an album land in.
    static std::string AlbumPath(const std::string& album);
};

}  // namespace platform
