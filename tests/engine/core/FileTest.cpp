/*
 * Tests File against real files in temporary directories, including what a reader finds when a
 * write is cut short. WriteAtomic fills a temporary file, syncs it and renames it over the target,
 * and a fault hook can stop it after any of these stages. The hook is static state of File, so
 * StopAt installs it for one scope and clears it on exit. Error tests pass a call to MessageOf and
 * compare the text, which holds the operation, the path and the system's reason.
 */
#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/File.h"
#include "support/PlayerFixture.h"

using engine::File;
using engine::FileError;
using engine::WriteStage;
namespace fs = std::filesystem;

namespace {

// Has no base class, so handlers for FileError or std::exception do not catch it, and a test
// cannot mistake a real I/O error for the planned stop.
struct Interrupted {};

// Installs a hook that stops every write at `stage`, and removes it again.
class StopAt {
public:
    explicit StopAt(WriteStage stage) {
        File::SetFaultHook([stage](WriteStage s, const fs::path&) {
            if (s == stage) throw Interrupted{};
        });
    }
    ~StopAt() { File::SetFaultHook({}); }
};

// Turns a FileError into its text. Other exceptions pass through and fail the test, and a call
// that succeeds gives "no error", which matches none of the expected messages.
std::string MessageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const FileError& e) {
        return e.what();
    }
    return "no error";
}

TEST(FileTest, WriteThenReadGivesTheSameBytes) {
    qmtest::TempDir dir;
    auto path = dir.Path() / "save.bin";
    // The length is given because the literal contains a zero byte; without it the string would
    // end after the first character.
    const std::string binary("a\0b\xff\n\r", 6);
    File::WriteAtomic(path, binary);
    EXPECT_EQ(File::ReadAllText(path), binary);
    auto bytes = File::ReadAllBytes(path);
    // The sizes must agree before memcmp runs, or it could read past the end of the shorter
    // buffer; hence ASSERT and not EXPECT.
    ASSERT_EQ(bytes.size(), binary.size());
    EXPECT_EQ(std::memcmp(bytes.data(), binary.data(), bytes.size()), 0);

    File::WriteAtomic(path, std::string_view{});
    EXPECT_EQ(File::ReadAllText(path), "");
    EXPECT_FALSE(fs::exists(File::TempPathFor(path)));
    // Exactly one directory entry, the target itself, may remain, which also catches leftovers
    // under a name other than TempPathFor's.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// Up to the rename a reader still sees the old file; from the rename on it sees the new one. No
// stage shows a mixture.
TEST(FileTest, InterruptedWriteLeavesTheOldContentWholeAndTheNextWriteSucceeds) {
    const struct {
        WriteStage stage;
        const char* seen;  // what a reader finds after the interruption
    } cases[] = {
        {WriteStage::TempWritten, "old content"},
        {WriteStage::TempSynced, "old content"},
        {WriteStage::Renamed, "new content that is longer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        qmtest::TempDir dir;
        auto path = dir.Path() / "UserData.bin";
        File::WriteAtomic(path, std::string_view("old content"));
        {
            // The inner scope ends the hook before the last write of this case, which would
            // otherwise be interrupted too.
            StopAt stop(c.stage);
            EXPECT_THROW(File::WriteAtomic(path, std::string_view("new content that is longer")), Interrupted);
        }
        EXPECT_EQ(File::ReadAllText(path), c.seen);
        // An interrupted write leaves its temporary file behind, as a killed process would. After
        // the rename that file has become the target, so there is nothing to look for.
        if (c.stage != WriteStage::Renamed) {
            EXPECT_TRUE(fs::exists(File::TempPathFor(path)));
        }

        // The leftover temporary file must not block the next write, which reuses its name and
        // consumes it.
        File::WriteAtomic(path, std::string_view("third"));
        EXPECT_EQ(File::ReadAllText(path), "third");
        EXPECT_FALSE(fs::exists(File::TempPathFor(path)));
    }
}

// In this form the caller's function receives the temporary path and fills the file itself;
// syncing and renaming stay with WriteAtomic.
TEST(FileTest, AWriterOfItsOwnIsPutInPlaceAtomicallyOrNotAtAll) {
    qmtest::TempDir dir;
    auto path = dir.Path() / "state.json";
    File::WriteAtomic(path, std::string_view("old"));

    // A writer that fails half-way: the target stays, its temporary file goes.
    EXPECT_THROW(File::WriteAtomic(path,
                                   [](const fs::path& temp) {
                                       File::WriteAllText(temp, "ne");
                                       throw std::runtime_error("disk full");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(File::ReadAllText(path), "old");
    EXPECT_FALSE(fs::exists(File::TempPathFor(path)));

    // Interrupted at each stage, as the content form is.
    for (auto stage : {WriteStage::TempWritten, WriteStage::TempSynced, WriteStage::Renamed}) {
        SCOPED_TRACE(static_cast<int>(stage));
        // Puts the old content back before the hook is installed. From the second pass on, this
        // write also has to cope with what the previous interruption left.
        File::WriteAtomic(path, std::string_view("old"));
        StopAt stop(stage);
        EXPECT_THROW(File::WriteAtomic(path, [](const fs::path& temp) { File::WriteAllText(temp, "new"); }),
                     Interrupted);
        EXPECT_EQ(File::ReadAllText(path), stage == WriteStage::Renamed ? "new" : "old");
    }

    File::WriteAtomic(path, [](const fs::path& temp) { File::WriteAllText(temp, "whole"); });
    EXPECT_EQ(File::ReadAllText(path), "whole");
    // A function that creates no file is an error, not an empty result: opening the temporary file
    // fails and the target stays as it was.
    EXPECT_EQ(MessageOf([&] { File::WriteAtomic(path, [](const fs::path&) {}); }),
              "Cannot open temporary file '" + File::TempPathFor(path).string() + "': No such file or directory");
    EXPECT_EQ(File::ReadAllText(path), "whole");
}

// The second text is shorter on purpose. Without truncation, the file would read "shortger first
// content".
TEST(FileTest, WriteAllReplacesTheWholeFileInPlace) {
    qmtest::TempDir dir;
    auto path = dir.Path() / "plain.txt";
    File::WriteAllText(path, "a longer first content");
    File::WriteAllText(path, "short");
    EXPECT_EQ(File::ReadAllText(path), "short");
    const std::vector<std::uint8_t> bytes{0, 1, 255};
    File::WriteAllBytes(path, bytes);
    EXPECT_EQ(File::ReadAllBytes(path), bytes);
    EXPECT_EQ(MessageOf([&] { File::WriteAllText(dir.Path() / "no" / "x", "x"); }),
              "Cannot create '" + (dir.Path() / "no" / "x").string() + "': No such file or directory");
}

TEST(FileTest, StaleTemporaryFileLongerThanTheNewContentIsReplaced) {
    qmtest::TempDir dir;
    auto path = dir.Path() / "prefs.json";
    // Plants the stale file by writing to the temporary path as if it were a target. If its 4096
    // bytes were not cut, the result would be {} followed by 4094 x.
    File::WriteAtomic(File::TempPathFor(path), std::string(4096, 'x'));
    File::WriteAtomic(path, std::string_view("{}"));
    EXPECT_EQ(File::ReadAllText(path), "{}");
}

TEST(FileTest, ErrorsNameThePathAndTheSystemReason) {
    qmtest::TempDir dir;
    auto missing = dir.Path() / "nothing.json";
    EXPECT_EQ(MessageOf([&] { File::ReadAllText(missing); }),
              "Cannot open '" + missing.string() + "': No such file or directory");
    // A directory can be opened for reading on POSIX systems and fails at the first read, so the
    // message says read and not open.
    EXPECT_EQ(MessageOf([&] { File::ReadAllBytes(dir.Path()); }), "Cannot read '" + dir.Str() + "': Is a directory");

    auto inMissingFolder = dir.Path() / "no" / "file.txt";
    EXPECT_EQ(MessageOf([&] { File::WriteAtomic(inMissingFolder, std::string_view("x")); }),
              "Cannot create temporary file '" + File::TempPathFor(inMissingFolder).string() +
                  "': No such file or directory");

    // A directory at the target lets the temporary file be written but makes the rename fail. The
    // temporary file must then be removed, unlike after an interruption.
    fs::create_directory(dir.Path() / "taken");
    auto message = MessageOf([&] { File::WriteAtomic(dir.Path() / "taken", std::string_view("x")); });
    // Checks the prefix alone, leaving the system's wording of the reason open.
    EXPECT_EQ(message.rfind("Cannot replace '" + (dir.Path() / "taken").string() + "': ", 0), 0u) << message;
    EXPECT_FALSE(fs::exists(File::TempPathFor(dir.Path() / "taken")));
}

TEST(FileTest, ConcurrentWritersAndReadersNeverSeeAMixedFile) {
    qmtest::TempDir dir;
    auto path = dir.Path() / "shared.bin";
    const std::size_t size = 200000;
    // Creates the file before the threads start, so the reader never finds it missing.
    File::WriteAtomic(path, std::string(size, 'a'));
    std::atomic<bool> torn{false};
    std::vector<std::thread> threads;
    for (char c : {'b', 'c', 'd'}) {
        threads.emplace_back([&, c] {
            for (int i = 0; i < 5; ++i) File::WriteAtomic(path, std::string(size, c));
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < 20; ++i) {
            auto text = File::ReadAllText(path);
            // Each writer fills the file with one letter, so a wrong size or a second letter means
            // a mixed read. The size is tested first, which keeps text[0] from being used on an
            // empty string.
            if (text.size() != size || text.find_first_not_of(text[0]) != std::string::npos) torn = true;
        }
    });
    for (auto& t : threads) t.join();
    EXPECT_FALSE(torn.load());
    // Any of the writers may finish last, so the final letter is left open and just its uniformity
    // is checked.
    auto final = File::ReadAllText(path);
    EXPECT_EQ(final.size(), size);
    EXPECT_EQ(final.find_first_not_of(final[0]), std::string::npos);
}

}  // namespace
