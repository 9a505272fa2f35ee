/*
 * Runs the binary, JSON, XML and data-contract archives through the same checks: a value survives
 * saving and reloading, lands in a file with the kind's own extension, and a damaged file gives an
 * empty value plus a log line. RoundTrip does the save, dispose and reopen, and ExpectRoundTrip
 * repeats it for several records. The later tests write files by hand and capture the log to check
 * what reading them reports.
 */
#include "archive/ArchiveFixture.h"
#include "archive/Archives.h"
#include "core/runtime/TypeName.h"

using namespace Plinthar::Archive;
namespace fs = std::filesystem;

namespace {

class SerializerArchivesTest : public qmtest::ArchiveTest {
protected:
    // Saves `value` under `name`, then loads it as the next run would.
    template <typename I>
    std::optional<typename I::ValueType> RoundTrip(const std::string& name, const typename I::ValueType& value) {
        auto archive = Archives::GetArchive<I>(name);
        archive->SetValue(value);
        auto saved = archive->Save();
        Await(saved);
        // Result is read only after IsCompleted holds, so a save that never finished shows up as a
        // failed check.
        EXPECT_TRUE(saved.IsCompleted() && saved.Result());
        // Drops the cached archive. GetArchive would otherwise return the same object, and the
        // value would come from memory instead of the file; the EXPECT_NE below guards against
        // that.
        archive->Dispose();
        auto reopened = Archives::GetArchive<I>(name);
        EXPECT_NE(reopened, archive);
        return reopened->Value();
    }

    template <typename I>
    void ExpectRoundTrip(const std::string& extension) {
        SCOPED_TRACE(Plinthar::GameServices::FullTypeName<I>());
        auto withNote = qmtest::SampleProfile();
        // An empty Note has to come back as an empty Note, which a serializer could easily confuse
        // with a missing one.
        withNote.Note = "";
        // The three records go through one name, so the second and third saves replace an existing
        // file. The checks after the loop then see what repeated saves leave behind: the data file
        // and no .tmp beside it.
        for (const auto& value : {qmtest::SampleProfile(), withNote, qmtest::Profile{}}) {
            EXPECT_EQ(RoundTrip<I>("Cv_Strategy_Cared_Events", value), value);
        }
        EXPECT_TRUE(fs::is_regular_file(ObjectFile("Cv_Strategy_Cared_Events" + extension)));
        EXPECT_FALSE(fs::exists(ObjectFile("Cv_Strategy_Cared_Events" + extension + ".tmp")));
    }
};

TEST_F(SerializerArchivesTest, EveryKindKeepsARecordWholeInItsOwnFile) {
    ExpectRoundTrip<IBinaryArchive<qmtest::Profile>>(".bin");
    ExpectRoundTrip<IDataContractArchive<qmtest::Profile>>(".xxml");
    ExpectRoundTrip<IDataContractJsonArchive<qmtest::Profile>>(".xjson");
    ExpectRoundTrip<IJsonArchive<qmtest::Profile>>(".json");
    ExpectRoundTrip<IXmlArchive<qmtest::Profile>>(".xml");
}

TEST_F(SerializerArchivesTest, ValuesThatAreNotRecordsAreKeptToo) {
    // The list holds an empty string and non-ASCII text, so dropped empty items or a wrong
    // encoding show up as a difference.
    const std::vector<std::string> words{"quill", "", "沼泽"};
    EXPECT_EQ(RoundTrip<IJsonArchive<int>>("count", -5), -5);
    EXPECT_EQ(RoundTrip<IBinaryArchive<std::vector<std::string>>>("words", words), words);
    EXPECT_EQ(RoundTrip<IXmlArchive<std::vector<std::string>>>("words", words), words);
    // 0.1 has no exact binary form, so this comparison passes only if enough digits are written to
    // give back the very same double.
    EXPECT_EQ(RoundTrip<IDataContractArchive<double>>("ratio", 0.1), 0.1);
    // RoundTrip returns an optional, and an empty optional is not equal to false. A value that
    // failed to load therefore cannot pass as the saved false.
    EXPECT_EQ(RoundTrip<IDataContractJsonArchive<bool>>("seen", false), false);
}

TEST_F(SerializerArchivesTest, TheJsonKindsWriteCompactUtf8JsonAndNothingElse) {
    EXPECT_EQ(RoundTrip<IJsonArchive<qmtest::InstallMeta>>("exp_install_meta", {"1.0.0"}), qmtest::InstallMeta{"1.0.0"});
    EXPECT_EQ(qmtest::ReadFile(ObjectFile("exp_install_meta.json")), R"({"installVersion":"1.0.0"})");

    RoundTrip<IDataContractJsonArchive<qmtest::InstallMeta>>("exp_install_meta", {"版本 2"});
    EXPECT_EQ(qmtest::ReadFile(ObjectFile("exp_install_meta.xjson")), "{\"installVersion\":\"版本 2\"}");
}

TEST_F(SerializerArchivesTest, AFileThatCannotBeReadIsLoggedInTheKindsWords) {
    // Each kind is a different template type, so the table holds a small function per kind that
    // opens the archive named "bad" and tells whether its value is empty.
    const struct {
        const char* extension;
        engine::LogType type;
        const char* prefix;
        std::function<bool()> openIsEmpty;
    } cases[] = {
        {".bin", engine::LogType::Error, "Deserialize failed:",
         [] { return !Archives::GetArchive<IBinaryArchive<qmtest::Profile>>("bad")->Value(); }},
        {".json", engine::LogType::Error, "Deserialize failed:",
         [] { return !Archives::GetArchive<IJsonArchive<qmtest::Profile>>("bad")->Value(); }},
        {".xxml", engine::LogType::Warning, "Failed to serialize. Reason: ",
         [] { return !Archives::GetArchive<IDataContractArchive<qmtest::Profile>>("bad")->Value(); }},
        {".xjson", engine::LogType::Warning, "Failed to serialize. Reason: ",
         [] { return !Archives::GetArchive<IDataContractJsonArchive<qmtest::Profile>>("bad")->Value(); }},
        {".xml", engine::LogType::Warning, "Failed to serialize. Reason: ",
         [] { return !Archives::GetArchive<IXmlArchive<qmtest::Profile>>("bad")->Value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        // Not well-formed in any of the formats, and the wrong shape besides.
        qmtest::WriteFile(ObjectFile(std::string("bad") + c.extension), "<Profile>{\"Level\": \x9f");
        // Capture starts after the file is written and before the archive is opened, so the single
        // expected line comes from the read.
        qmtest::LogCapture log;
        EXPECT_TRUE(c.openIsEmpty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].type, c.type);
        // rfind with position 0 can match only at the start, which makes this a starts-with check.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.prefix, 0), 0u) << log.Lines()[0].text;
        EXPECT_GT(log.Lines()[0].text.size(), std::string_view(c.prefix).size()) << "the reason follows";
    }

    // A well-formed file of the wrong shape is unreadable too.
    qmtest::WriteFile(ObjectFile("shape.json"), R"({"Level":"high"})");
    qmtest::LogCapture log;
    EXPECT_FALSE(Archives::GetJsonArchive<qmtest::Profile>("shape")->Value());
    EXPECT_EQ(qmtest::LinesOf(log, "Deserialize failed:", engine::LogType::Error), 1);
}

TEST_F(SerializerArchivesTest, AnXmlArchiveWarnsOnceForEachUnknownElementAndAttributeAndReadsTheRest) {
    const std::string file = R"(<?xml version="1.0" encoding="utf-8"?>
<Profile xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Name color="red">Ann</Name>
  <Retired>since <b>2020</b></Retired>
  <Level>7</Level>
</Profile>
)";
    qmtest::WriteFile(ObjectFile("ads.xml"), file);
    {
        qmtest::LogCapture log;
        auto archive = Archives::GetArchive<IXmlArchive<qmtest::Profile>>("ads");
        ASSERT_TRUE(archive->Value());
        EXPECT_EQ(archive->Value()->Name, "Ann");
        EXPECT_EQ(archive->Value()->Level, 7);
        // The two warnings are for the color attribute and the Retired element. The namespace
        // declaration on the root and the b element nested in Retired add none; the text of b is
        // folded into the message for Retired, giving "since 2020".
        ASSERT_EQ(log.Count(engine::LogType::Warning), 2);
        EXPECT_TRUE(log.Contains("Unknown attribute color='red'"));
        EXPECT_TRUE(log.Contains("Unknown Node:Retired\tsince 2020"));
    }
    // The data-contract kind reads the same file without a word.
    qmtest::WriteFile(ObjectFile("ads.xxml"), file);
    qmtest::LogCapture log;
    EXPECT_EQ(Archives::GetArchive<IDataContractArchive<qmtest::Profile>>("ads")->Value()->Level, 7);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
