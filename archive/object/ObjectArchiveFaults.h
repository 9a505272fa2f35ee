#pragma once
#include <filesystem>
#include <functional>

namespace Plinthar::Archive {

// The steps of an archive's write that are its own; the steps of the atomic
// writes among them are engine::WriteStage.
enum class SaveStage {
    // An object archive's write.
    BackupMoved,         // the old file has become the ".tmp" backup
    BeforeBackupDelete,  // the new file is in place, the backup not yet gone
    // A preference archive's batch of writes, or its compaction.
    BackupCopied,   // the backup holds the last whole state of the data file
    FileTruncated,  // compaction: the data file is empty
    RecordWritten,  // a record or deletion marker (compaction: every record) is written, not flushed
    FileFlushed,    // the data file is on disk, the backup not yet gone
};

// Tests only: a hook called at each of those steps of every archive write,
// on the writing thread. A hook that throws stops the write there, as
// a crash would; an empty hook removes it.
class ObjectArchiveFaults {
public:
    using Hook = std::function<void(SaveStage, const std::filesystem::path& target)>;
    static void SetFaultHook(Hook hook);
    static void Reach(SaveStage stage, const std::filesystem::path& target);
};

}  // namespace Plinthar::Archive
