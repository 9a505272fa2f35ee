/*
 * Checks the facts a game can ask about itself and its machine: identifier, version, launch
 * arguments, device, and the folders for data and cache. AppInfo is reached through static calls,
 * so what one test sets would be seen by the next; the fixture resets it on both sides of each
 * test. The folder tests also steer environment variables and the working folder, which belong to
 * the whole process and are put back before the test ends.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "support/PlayerFixture.h"

using engine::AppInfo;
namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for the life of the object.
class EnvVar {
public:
    // A null value clears the variable. The old value is copied, since the text behind getenv's
    // pointer may change with the call below.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again and not left empty, as the two can
    // mean different things to a reader.
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override { AppInfo::Reset(); }
    void TearDown() override { AppInfo::Reset(); }
    qmtest::TempDir dir;
};

TEST_F(AppInfoTest, DefaultsAndSettableFacts) {
    EXPECT_EQ(AppInfo::Identifier(), "com.quillmarsh.wordsearch");
    EXPECT_EQ(AppInfo::Version(), "1.1.6");
    EXPECT_EQ(AppInfo::Platform(), engine::RuntimePlatform::Linux);
    // Found from the test program, through the build tree's link to the sources.
    EXPECT_TRUE(std::filesystem::equivalent(AppInfo::AssetsPath(), std::string(QM_SOURCE_DIR) + "/assets"))
        << AppInfo::AssetsPath();
    EXPECT_TRUE(AppInfo::StartupArguments().empty());

    AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    AppInfo::SetVersion("1.2.3");
    AppInfo::SetAssetsPath(dir.Str() + "/");
    AppInfo::SetStartupArguments({"-mode", "d"});
    EXPECT_EQ(AppInfo::Identifier(), "com.quillmarsh.wordsearch.inner");
    EXPECT_EQ(AppInfo::Version(), "1.2.3");
    // The path was set with a trailing slash, yet the joined result has just one slash.
    EXPECT_EQ(AppInfo::StreamingAssetsPath(), dir.Str() + "/StreamingAssets");
    EXPECT_EQ(AppInfo::StartupArguments(), (std::vector<std::string>{"-mode", "d"}));
}

TEST_F(AppInfoTest, TheLaunchUrlIsTheValueAfterItsArgument) {
    EXPECT_EQ(AppInfo::AbsoluteURL(), "");
    AppInfo::SetStartupArguments({"-mode", "d", "-launchUrl", "app://open?x=1"});
    EXPECT_EQ(AppInfo::AbsoluteURL(), "app://open?x=1");
    // With the flag as the last argument there is nothing after it to read, and the answer is
    // empty, as when the flag is absent.
    AppInfo::SetStartupArguments({"-launchUrl"});  // no value given
    EXPECT_EQ(AppInfo::AbsoluteURL(), "");
}

TEST_F(AppInfoTest, DeviceAndSystemComeFromTheMachineUntilSet) {
    // The machine's own values differ from host to host, so they are read first and compared with
    // what Reset brings back.
    const std::string machineModel = AppInfo::DeviceModel();
    const std::string machineSystem = AppInfo::OperatingSystem();
    EXPECT_FALSE(machineModel.empty());
    EXPECT_EQ(machineSystem.rfind("Linux", 0), 0u) << machineSystem;

    AppInfo::SetDeviceModel("Pixel 7");
    AppInfo::SetOperatingSystem("Android OS 14 / API-34");
    EXPECT_EQ(AppInfo::DeviceModel(), "Pixel 7");
    EXPECT_EQ(AppInfo::OperatingSystem(), "Android OS 14 / API-34");
    AppInfo::Reset();
    EXPECT_EQ(AppInfo::DeviceModel(), machineModel);
    EXPECT_EQ(AppInfo::OperatingSystem(), machineSystem);
}

TEST_F(AppInfoTest, PersistentFolderFollowsTheSettingThenXdgThenHome) {
    const std::string home = dir.Str() + "/home", xdg = dir.Str() + "/xdg", chosen = dir.Str() + "/chosen";
    // The rows go from weakest to strongest source. A relative or empty XDG_DATA_HOME counts as
    // not set and falls through to HOME. A folder set by the program wins over both; it is used as
    // it stands, with no subfolder added and its trailing slash dropped.
    const struct {
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> set;
        std::string expected;
    } cases[] = {
        {std::nullopt, std::nullopt, home + "/.local/share/quillmarsh"},
        {"relative/ignored", std::nullopt, home + "/.local/share/quillmarsh"},
        {"", std::nullopt, home + "/.local/share/quillmarsh"},
        {xdg, std::nullopt, xdg + "/quillmarsh"},
        {xdg, chosen + "/", chosen},
    };
    EnvVar homeVar("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        AppInfo::Reset();
        EnvVar xdgVar("XDG_DATA_HOME", c.xdgDataHome ? c.xdgDataHome->c_str() : nullptr);
        if (c.set) AppInfo::SetPersistentDataPath(*c.set);
        EXPECT_EQ(AppInfo::PersistentDataPath(), c.expected);
        // Asking for the path also makes the folder, with its missing parents.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(AppInfoTest, ARelativeHomeIsIgnoredForTheAccountsOwn) {
    // The user database gives the account's home whatever HOME says. The expected folder is
    // therefore the real one of whoever runs the test, not one under the temporary folder.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const fs::path expected = fs::path(account->pw_dir) / ".local/share/quillmarsh";
    // Noted before PersistentDataPath is called, because that call makes the folder. Only a folder
    // that was not there before may be removed at the end.
    const bool existed = fs::exists(expected);
    auto before = fs::current_path();
    // Working from the temporary folder means that a relative HOME taken at its word would leave a
    // "relative" folder there, which the check below looks for.
    fs::current_path(dir.Path());
    {
        EnvVar homeVar("HOME", "relative/home");
        EnvVar xdgVar("XDG_DATA_HOME", nullptr);
        AppInfo::Reset();
        EXPECT_EQ(AppInfo::PersistentDataPath(), expected.string());
    }
    fs::current_path(before);
    EXPECT_FALSE(fs::exists(dir.Path() / "relative")) << "nothing under the working folder";
    std::error_code ec;
    if (!existed) fs::remove(expected, ec);  // only the empty folder this test made
}

TEST_F(AppInfoTest, RelativeDataFolderIsFixedAtTheWorkingFolderOfTheSetting) {
    auto before = fs::current_path();
    fs::current_path(dir.Path());
    // The relative path is resolved in this call. The working folder changes back before the path
    // is read, so resolving it on reading would give a different folder.
    AppInfo::SetPersistentDataPath("data");
    fs::current_path(before);
    EXPECT_EQ(AppInfo::PersistentDataPath(), dir.Str() + "/data");
}

TEST_F(AppInfoTest, FoldersAreMadeAgainWhenRemoved) {
    AppInfo::SetPersistentDataPath(dir.Str() + "/data");
    auto data = AppInfo::PersistentDataPath();
    fs::remove_all(data);
    EXPECT_EQ(AppInfo::PersistentDataPath(), data);
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(AppInfoTest, CacheLivesInAChosenDataFolderElseInXdgCache) {
    EnvVar homeVar("HOME", dir.Str().c_str());
    EnvVar xdgVar("XDG_CACHE_HOME", nullptr);
    // With no data folder chosen, the cache goes under HOME. Choosing one moves it inside that
    // folder, even though a cache path has already been given out.
    EXPECT_EQ(AppInfo::TemporaryCachePath(), dir.Str() + "/.cache/quillmarsh");
    AppInfo::SetPersistentDataPath(dir.Str() + "/data");
    EXPECT_EQ(AppInfo::TemporaryCachePath(), dir.Str() + "/data/cache");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "data" / "cache"));
}

TEST_F(AppInfoTest, UncreatableFolderIsAnErrorNamingIt) {
    // An ordinary file as the parent makes creation fail for every user, root included, which
    // permission bits would not.
    auto file = dir.Path() / "file";
    std::fclose(std::fopen(file.c_str(), "w"));
    // Setting the path does not throw; the error comes when the path is asked for and the folder
    // has to be made.
    AppInfo::SetPersistentDataPath(file.string() + "/data");
    try {
        AppInfo::PersistentDataPath();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot create folder '" + file.string() + "/data'"), std::string::npos)
            << e.what();
    }
}

}  // namespace
