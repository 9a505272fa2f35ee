/*
 * Checks that files are read and written whole through tasks, and that failures arrive in the task
 * as FileError.
 */
#include "archive/ArchiveFixture.h"
#include "archive/FileUtils.h"

using Plinthar::Archive::FileUtils;

namespace {

class FileUtilsTest : public qmtest::ArchiveTest {};

TEST_F(FileUtilsTest, BytesAreReadAndWrittenWholeOnAWorker) {
    auto path = data_.Path() / "blob.bin";
    // Writes 100 bytes first, so that the 3-byte write after it would leave 97 old ones behind if
    // it did not replace the content.
    auto longer = FileUtils::WriteBytesAsync(path, std::vector<std::uint8_t>(100, 7));
    Await(longer);
    auto write = FileUtils::WriteBytesAsync(path, {1, 0, 255});
    Await(write);
    EXPECT_TRUE(write.IsCompletedSuccessfully());
    auto read = FileUtils::ToBytesAsync(path);
    Await(read);
    EXPECT_EQ(read.Result(), (std::vector<std::uint8_t>{1, 0, 255}));

    qmtest::WriteFile(data_.Path() / "empty.bin", "");
    auto empty = FileUtils::ToBytesAsync(data_.Path() / "empty.bin");
    Await(empty);
    EXPECT_TRUE(empty.Result().empty());

    auto missing = FileUtils::ToBytesAsync(data_.Path() / "missing.bin");
    Await(missing);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), engine::FileError);
    // The folder "no" does not exist, and the write fails instead of creating it.
    auto nowhere = FileUtils::WriteBytesAsync(data_.Path() / "no" / "x.bin", {1});
    Await(nowhere);
    EXPECT_THROW(nowhere.Result(), engine::FileError);
}

}  // namespace
