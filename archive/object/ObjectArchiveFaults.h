#pragma once
#include <filesystem>
#include <functional>

namespace Plinthar::Archive {

// The steps of an object archive's write that are its own; the steps of the
// atomic write between them are engine::WriteStage.
enum class SaveStage {
    BackupMoved,         // the old file has become the ".tmp" backup
    BeforeBackupDelete,  // the new file is in place, the backup not yet gone
};

// Tests only: a hook called at each of those steps of every object archive
// write, on the writing thread. A hook that throws stops the write there, as
// a crash would; an empty hook removes it.
class ObjectArchiveFaults {
public:
    using Hook = std::function<void(SaveStage, const std::filesystem::path& target)>;
    static void SetFaultHook(Hook hook);
    static void Reach(SaveStage stage, const std::filesystem::path& target);
};

}  // namespace Plinthar::Archive
