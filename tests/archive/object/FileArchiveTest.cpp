/*
 * Checks how text archives turn a string into file bytes and back. The tests save through an
 * archive and look at the file itself, then feed hand-made byte sequences to the reader, through a
 * file or straight into DecodeText.
 */
#include "archive/ArchiveFixture.h"
#include "archive/Archives.h"

using namespace Plinthar::Archive;
namespace fs = std::filesystem;

namespace {

class FileArchiveTest : public qmtest::ArchiveTest {};

TEST_F(FileArchiveTest, AnEmptyTextIsAnEmptyFileAndReadsBackAsEmptyText) {
    auto archive = Archives::GetArchive<IFileArchive>("notes");
    archive->SetValue("");
    Await(archive->Save());
    EXPECT_EQ(fs::file_size(ObjectFile("notes.txt")), 0u);
    // Without this, GetArchive would hand back the object that still holds the text, and the file
    // would not be read.
    archive->Dispose();
    auto reopened = Archives::GetArchive<IFileArchive>("notes");
    ASSERT_TRUE(reopened->Value().has_value()) << "empty text, not nothing";
    EXPECT_EQ(*reopened->Value(), "");
}

TEST_F(FileArchiveTest, TextIsWrittenAsUtf8WithoutAMarkAndReadInTheEncodingItsMarkNames) {
    const std::string text = "héllo 😀";
    auto archive = Archives::GetArchive<IFileArchive>("greeting");
    archive->SetValue(text);
    Await(archive->Save());
    EXPECT_EQ(qmtest::ReadFile(ObjectFile("greeting.txt")), text);

    // "hé😀" in UTF-16 little-endian with its mark, written by another program.
    qmtest::WriteFile(ObjectFile("utf16.txt"), std::string("\xFF\xFE" "h\0\xE9\0\x3D\xD8\x00\xDE", 10));
    // The length 10 is passed because the bytes hold NULs: 2 for the mark, 2 for h, 2 for é and 4
    // for the surrogate pair D83D DE00, which is U+1F600.
    EXPECT_EQ(Archives::GetArchive<IFileArchive>("utf16")->Value(), "hé😀");

    // The mark picks the byte order and is dropped from the text, so a mark alone decodes to empty
    // text. Units that form no character become U+FFFD instead of failing the read.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFmarked", "marked"},
        {std::string("\xFE\xFF\0h\0\xE9\xD8\x3D\xDE\x00", 10), "hé😀"},
        {std::string("\xFF\xFE" "a\0\x00\xD8" "b\0", 8), "a\uFFFDb"},  // a lone high surrogate
        {std::string("\xFF\xFE" "a\0" "b", 5), "a\uFFFD"},            // an odd last byte
        {"\xFF\xFE", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FileArchive::DecodeText(c.bytes), c.text);
}

}  // namespace
