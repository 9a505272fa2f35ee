/*
 * Exercises object archives whose extension and delegate are registered at run time for one value
 * type. Open looks an archive up by name: the first call makes it with the kind registered at that
 * moment, and later calls return the same object until it is disposed. The recording delegates
 * count writes, so a test can tell which registration served a save.
 */
#include "archive/ArchiveFixture.h"
#include "archive/Archives.h"

using namespace Plinthar::Archive;
namespace fs = std::filesystem;

namespace {

class CustomObjectArchiveTest : public qmtest::ArchiveTest {
protected:
    using Recording = qmtest::RecordingDelegate<qmtest::InstallMeta>;
    static std::shared_ptr<IObjectArchive<qmtest::InstallMeta>> Open(const std::string& name) {
        return Archives::GetArchive<IObjectArchive<qmtest::InstallMeta>>(name);
    }
};

TEST_F(CustomObjectArchiveTest, AKindRegisteredAgainServesTheArchivesMadeAfterwards) {
    auto first = std::make_shared<Recording>();
    Archives::RegisterObjectArchiveCreator<qmtest::InstallMeta>(".bytes", first);
    auto early = Open("Cv_Reward_Bidding");
    EXPECT_EQ(early->FilePath(), ObjectFile("Cv_Reward_Bidding.bytes").string());

    auto second = std::make_shared<Recording>();
    // Replaces the .bytes registration for InstallMeta. Names first opened from here on use .dat
    // and the second delegate, while early keeps its path and its delegate, so each delegate ends
    // with one write.
    Archives::RegisterObjectArchiveCreator<qmtest::InstallMeta>(".dat", second);
    auto late = Open("Cv_Banner_Bidding");
    EXPECT_EQ(late->FilePath(), ObjectFile("Cv_Banner_Bidding.dat").string());

    early->SetValue({"1"});
    late->SetValue({"2"});
    Await(early->Save());
    Await(late->Save());
    EXPECT_EQ(first->Writes.load(), 1);
    EXPECT_EQ(second->Writes.load(), 1);
    EXPECT_TRUE(fs::exists(ObjectFile("Cv_Reward_Bidding.bytes.tmp")) == false);
    EXPECT_EQ(Open("Cv_Reward_Bidding"), early) << "an archive already made stays as it was";
}

TEST_F(CustomObjectArchiveTest, DisposingReleasesTheEntryWhateverTheExtensionLooksLike) {
    for (const char* extension : {"bytes", ".tar.gz", ".bytes"}) {
        SCOPED_TRACE(extension);
        Archives::RegisterObjectArchiveCreator<qmtest::InstallMeta>(extension, std::make_shared<Recording>());
        auto archive = Open("Cv_0_1");
        EXPECT_EQ(archive->ArchiveName(), std::string("Cv_0_1") + extension);
        EXPECT_EQ(Open("Cv_0_1"), archive);
        archive->Dispose();
        EXPECT_NE(Open("Cv_0_1"), archive);
        // The line above made a fresh archive under this name. Unless it is disposed too, the next
        // pass gets it back with the previous extension and the ArchiveName check fails.
        Open("Cv_0_1")->Dispose();
    }
}

TEST_F(CustomObjectArchiveTest, ADamagedFileThatTheDelegateCannotReadGivesWayToTheBackup) {
    Archives::RegisterObjectArchiveCreator<qmtest::InstallMeta>(".bytes", std::make_shared<Recording>());
    // The JSON stops after the colon, so parsing has to fail and the value 0.9 can come only from
    // the .tmp file.
    qmtest::WriteFile(ObjectFile("Cv_1_2.bytes"), R"({"installVersion":)");
    qmtest::WriteFile(ObjectFile("Cv_1_2.bytes.tmp"), R"({"installVersion":"0.9"})");
    EXPECT_EQ(Open("Cv_1_2")->Value(), qmtest::InstallMeta{"0.9"});
    EXPECT_FALSE(fs::exists(ObjectFile("Cv_1_2.bytes.tmp")));
}

}  // namespace
