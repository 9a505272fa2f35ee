/*
 * Keeps a set of tags in memory and mirrors it to a JSON archive. The constructor loads the stored
 * labels, SendTag saves only when a tag is new, and Clear stores an empty container. Saves are
 * started without waiting, so the set in memory is current before the archive is.
 */
#include "analytics/events/DynamicTagController.h"

#include "analytics/events/UserTagEventLogger.h"
#include "archive/Archives.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {
void Debug(const std::string& text) { UserTagEventLogger::Log(text, LogLevel::Debug); }

// Takes everything by value: the coroutine is forgotten by its callers and may finish after the
// controller is gone.
engine::Task<> Store(std::shared_ptr<Plinthar::Archive::IJsonArchive<LabelContainer>> archive, LabelContainer value,
                     std::string before, std::string after) {
    if (!before.empty()) Debug(before);
    archive->SetValue(std::move(value));
    (void)co_await archive->Save();
    Debug(after);
}
}  // namespace

DynamicTagController::DynamicTagController(std::string archiveKey) : ArchiveKey(std::move(archiveKey)) {
    Archive = Plinthar::Archive::Archives::GetJsonArchive<LabelContainer>(ArchiveKey);
    if (auto stored = Archive->Value()) Labels.insert(stored->labels.begin(), stored->labels.end());
    Debug("LabelContainer[" + ArchiveKey + "] initialized.");
}

bool DynamicTagController::SendTag(const std::string& tag) {
    if (tag.empty()) return false;
    Debug("Send Tag " + tag + ".");
    if (!Labels.insert(tag).second) return false;
    SaveArchive();
    return true;
}

void DynamicTagController::SaveArchive() {
    // Writes the whole set each time, not just the new tag.
    Store(Archive, LabelContainer{{Labels.begin(), Labels.end()}}, "Start save tag archive[" + ArchiveKey + "].",
          "Finish save tag archive[" + ArchiveKey + "].")
        .Forget();
}

void DynamicTagController::Clear() {
    Labels.clear();
    Store(Archive, LabelContainer{}, "", "Clear tag archive[" + ArchiveKey + "].").Forget();
}

}  // namespace Corvelle::Analysis
