/*
 * Runs the fill record database against a real SQLite file in a temporary data folder, and the
 * data layer and ad lifecycle on top of it. SQL runs on a pool, so tests go through Get(), which
 * drives the main loop until a task completes. Restart() stands for the end of one game run and
 * the start of the next: it closes the file, and the database has to be initialised again. Some
 * results are read back by the sqlite3 shell in another process, which shows what is really in the
 * file. Failures are checked through the analysis events they send.
 */
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "mediation/MediationAdStub.h"
#include "mediation/MediationFixture.h"
#include "mediation/engine/data/AdLifecycle.h"
#include "mediation/engine/data/DataLayer.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"
#include "support/ProcessOutput.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
namespace fs = std::filesystem;

namespace {

// The record stores its platform as a plain integer, hence the casts.
constexpr int kApplovin = static_cast<int>(Platform::Applovin);
constexpr int kAdmob = static_cast<int>(Platform::Admob);

// The id is left to the database. All records share one timestamp, so which ones are the latest
// depends on the order of insertion, and the tests count in ids.
AdFillRecord Fill(AdFormat format, int platform, double value, const std::string& unit = "unit") {
    AdFillRecord record;
    record.Key = "req";
    record.AdFormat = format;
    record.PlacementId = "placement";
    record.Platform = platform;
    record.UnitId = unit;
    record.Value = value;
    record.Timestamp = 1714564800000;
    return record;
}

// Remote values that count how often they are read.
class CountingRemoteConfig : public qmtest::RemoteConfigStandIn {
public:
    Corvelle::RemoteConfig::Model::ConfigValue GetValue(const std::string& key,
                                                        Corvelle::RemoteConfig::RemoteSource source) override {
        // Counted before the value is looked up, so a read of a missing key counts too.
        ++reads;
        return RemoteConfigStandIn::GetValue(key, source);
    }
    int reads = 0;
};

class FillRecordsTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        analysis = Register<qmtest::AnalysisFake>();
    }
    void TearDown() override {
        // A test may leave the folder read-only, which would block the removal of its contents.
        // The check comes first because fs::permissions throws on a path that does not exist.
        if (fs::exists(dataDir_.Path())) fs::permissions(dataDir_.Path(), fs::perms::owner_all);
        MediationTest::TearDown();
    }

    // Asked for anew on each use, so no test keeps a reference across Restart().
    static DatabaseHandler& Db() { return DatabaseHandler::GetInstance(); }
    fs::path DbFile() const { return dataDir_.Path() / DatabaseHandler::DatabaseName; }

    // The task's result once it completes: its SQL runs on the pool.
    template <typename T>
    T Get(const engine::Task<T>& task) {
        // A task that never completes fails the test and gives a default value, instead of
        // blocking on Result().
        EXPECT_TRUE(RunUntilCompleted(task)) << "the task never completed";
        if constexpr (!std::is_void_v<T>) return task.IsCompleted() ? task.Result() : T{};
    }
    void Insert(const std::vector<AdFillRecord>& records) {
        // The insert answers with the number of rows written.
        EXPECT_EQ(Get(Db().InsertAsync(records)), static_cast<int>(records.size()));
    }
    double Highest(AdFormat format, int n = 20) {
        return Get(Db().FindHighestValueAdFillRecordFromRecentNAsync(format, n));
    }
    std::vector<AdFillRecord> Latest(AdFormat format, int n, Platform platform) {
        return Get(Db().QueryLatestNFillRecordWithPlatformDescAsync(format, n, platform));
    }
    static std::vector<std::int64_t> IdsOf(const std::vector<AdFillRecord>& records) {
        std::vector<std::int64_t> ids;
        for (const auto& r : records) ids.push_back(r.Id);
        return ids;
    }
    // The file as the sqlite3 shell reads it in a process of its own.
    std::string Shell(const std::string& sql) const {
        // The SQL stands between double quotes on a shell command line, so it must not contain any
        // itself. Error output is merged in, so a failing shell shows its message in the
        // comparison. Read-only mode keeps the check from changing the file.
        return qmtest::OutputOf(std::string(QM_SQLITE3) + " -readonly '" + DbFile().string() + "' \"" + sql +
                                "\" 2>&1");
    }
    std::vector<qmtest::AnalysisFake::Sent> Errors() const {
        std::vector<qmtest::AnalysisFake::Sent> errors;
        for (const auto& sent : analysis->sent) {
            // Other events may be sent as well, so only the database's error event is picked out.
            if (sent.name == "pryglass_err") errors.push_back(sent);
        }
        return errors;
    }

    std::shared_ptr<qmtest::AnalysisFake> analysis;
};

TEST_F(FillRecordsTest, TheSqliteShellShowsTheTableInTheDataFolderWithItsEightColumnsInOrder) {
    // The table is created by the start alone. No record has been written when the schema is read.
    Get(Db().InitAsync());
    EXPECT_EQ(Db().State(), InitializeState::InitializeSuccessful);
    Restart();  // the file closed, as after the game ends
    const auto schema = Shell(".schema");
    EXPECT_TRUE(std::regex_search(schema, std::regex(R"(CREATE TABLE IF NOT EXISTS "AdFillRecord" \()"
                                                     R"("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, )"
                                                     R"("key" TEXT, "style" INTEGER, "placement_id" TEXT, )"
                                                     R"("platform" INTEGER, "unit_id" TEXT, "value" REAL, )"
                                                     R"("timestamp" INTEGER\);)")))
        << schema;
    EXPECT_FALSE(fs::exists(dataDir_.Path() / "SQLite3")) << "not the archive's folder";
}

TEST_F(FillRecordsTest, TheHighestValueComesFromTheTwentyLatestRecordsOfTheFormat) {
    // An empty table gives 0, unlike the -1 of a database that could not be opened.
    EXPECT_EQ(Highest(AdFormat::Reward), 0) << "an empty table";
    EXPECT_TRUE(Latest(AdFormat::Reward, 5, Platform::Applovin).empty());

    std::vector<AdFillRecord> records;
    // The five oldest rewards are worth the most; the twenty latest less.
    for (int i = 0; i < 25; ++i) records.push_back(Fill(AdFormat::Reward, kApplovin, i < 5 ? 9.0 + i : i * 0.1));
    // Worth more than any reward, so either would show up in the reward answers if the format were
    // ignored.
    records.push_back(Fill(AdFormat::Banner, kApplovin, 50.0));
    records.push_back(Fill(AdFormat::Interstitial, kApplovin, 40.0));
    Insert(records);

    // The rewards are 9 to 13 for the first five, then 0.5 up to 2.4. The latest twenty leave out
    // the first five and give 2.4, while all twenty-five give 13.
    EXPECT_DOUBLE_EQ(Highest(AdFormat::Reward), 2.4);
    EXPECT_DOUBLE_EQ(Highest(AdFormat::Reward, 25), 13.0);
    EXPECT_DOUBLE_EQ(Highest(AdFormat::Banner), 50.0);
}

TEST_F(FillRecordsTest, ThePlatformQueryGivesTheLatestRecordsOfFormatAndPlatformHighestValueFirst) {
    std::vector<AdFillRecord> records;
    // Ids 1..24: AppLovin rewards, with other platforms and formats between.
    const std::vector<double> applovinValues = {9, 8, 7, 1.5, 3.5, 2.5, 0.5, 4.5};
    // Each round adds three rows, so the AppLovin rewards get ids 1, 4, 7 and so on up to 22. The
    // first three are worth the most but are too old for the latest five.
    for (double value : applovinValues) {
        records.push_back(Fill(AdFormat::Reward, kApplovin, value));
        records.push_back(Fill(AdFormat::Reward, kAdmob, 100));
        records.push_back(Fill(AdFormat::Interstitial, kApplovin, 100));
    }
    Insert(records);

    // The limit applies before the sort by value. Ids 10 to 22 hold 1.5, 3.5, 2.5, 0.5 and 4.5,
    // which gives 22, 13, 16, 10, 19. Sorting first would bring back ids 1, 4 and 7.
    const auto latest = Latest(AdFormat::Reward, 5, Platform::Applovin);
    // The five latest AppLovin rewards are ids 10, 13, 16, 19, 22.
    EXPECT_EQ(IdsOf(latest), (std::vector<std::int64_t>{22, 13, 16, 10, 19}));
    for (const auto& record : latest) {
        EXPECT_EQ(record.AdFormat, AdFormat::Reward);
        EXPECT_EQ(record.Platform, kApplovin);
        EXPECT_EQ(record.PlacementId, "placement");
    }
    EXPECT_EQ(Latest(AdFormat::Banner, 5, Platform::Applovin).size(), 0u);
}

TEST_F(FillRecordsTest, AQueryAskedBeforeAnyoneStartsTheDatabaseStartsItAndCompletes) {
    EXPECT_EQ(Db().State(), InitializeState::Uninitialize);
    auto highest = Db().FindHighestValueAdFillRecordFromRecentNAsync(AdFormat::Reward, 20);
    // The state changes within the call itself, before any frame runs, so a second caller already
    // sees that a start is under way.
    EXPECT_EQ(Db().State(), InitializeState::Initializing);
    EXPECT_EQ(Get(highest), 0);
    EXPECT_EQ(Db().State(), InitializeState::InitializeSuccessful);
    Get(Db().InitAsync());  // the start-up's call comes late: nothing happens again
    EXPECT_EQ(Db().State(), InitializeState::InitializeSuccessful);
    EXPECT_TRUE(Errors().empty());
}

// A data folder or file the database cannot be made in: the mediation goes
// on without records, the file stays as it was, and the next run tries again.
TEST_F(FillRecordsTest, AFailedCreationAnswersAtOnceWithoutRecordsAndLeavesTheFileAlone) {
    struct Case {
        const char* name;
        // The exact text sent with the error event.
        const char* err;
        std::function<void(const fs::path& folder, const fs::path& file)> prepare;
    };
    const std::vector<Case> cases = {
        {"a read-only data folder", "unable to open database file: lib_ad_mediation_v2.db",
         [](const fs::path& folder, const fs::path&) {
             if (::geteuid() == 0) {
                 // Root writes into a read-only folder all the same, but
                 // not into the kernel's.
                 engine::AppInfo::SetPersistentDataPath("/proc/self");
             } else {
                 // Without the write permission no new file can be made in the folder, though it
                 // can still be entered.
                 fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
             }
         }},
        {"a data folder that is a plain file", "unable to open database file: lib_ad_mediation_v2.db",
         [](const fs::path& folder, const fs::path&) {
             fs::remove_all(folder);
             // The database path now leads through a plain file, so it cannot be opened.
             engine::File::WriteAllText(folder.string(), "not a folder");
         }},
        {"a file that is not SQLite", "file is not a database",
         [](const fs::path&, const fs::path& file) {
             engine::File::WriteAllText(file.string(), std::string(4096, 'x'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have pointed the path elsewhere, taken away permissions or replaced
        // the folder by a file. All of that is undone, in this order, so that the folder can be
        // removed and made again.
        engine::AppInfo::SetPersistentDataPath(dataDir_.Str());
        if (fs::exists(dataDir_.Path())) fs::permissions(dataDir_.Path(), fs::perms::owner_all);
        fs::remove_all(dataDir_.Path());
        fs::create_directories(dataDir_.Path());
        Restart();
        // Exactly one error is expected per case, so those of the previous one must not be
        // counted.
        analysis->sent.clear();
        c.prepare(dataDir_.Path(), DbFile());
        // Stays empty when there is no database file, and the comparison at the end of the loop is
        // then skipped.
        const std::string before =
            fs::is_regular_file(DbFile()) ? engine::File::ReadAllText(DbFile().string()) : std::string();

        // The start completes normally even though it fails. The failure shows in the state and
        // the event, not as an exception.
        Get(Db().InitAsync());
        EXPECT_EQ(Db().State(), InitializeState::InitializeFailure);
        Step();  // the event goes out on the main thread's next drain
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        ASSERT_EQ(errors[0].parameters.size(), 1u);
        EXPECT_EQ(errors[0].parameters[0].Key(), "err");
        EXPECT_EQ(errors[0].parameters[0].ValueText(), c.err);

        // Answered without a wait or a touch of the file.
        auto inserted = Db().InsertAsync(Fill(AdFormat::Reward, kApplovin, 1));
        auto highest = Db().FindHighestValueAdFillRecordFromRecentNAsync(AdFormat::Reward, 20);
        auto latest = Db().QueryLatestNFillRecordWithPlatformDescAsync(AdFormat::Reward, 5, Platform::Applovin);
        // Checked without running a frame, so the answers must be ready when the calls return.
        ASSERT_TRUE(inserted.IsCompleted() && highest.IsCompleted() && latest.IsCompleted());
        // -1 means that nothing could be stored or read. It differs from 0, the answer for a table
        // without matching records.
        EXPECT_EQ(inserted.Result(), -1);
        EXPECT_EQ(highest.Result(), -1);
        EXPECT_TRUE(latest.Result().empty());
        auto floor = DataLayer::GetInstance().FindHighestValueAdFillRecordFromRecent20Async(AdFormat::Reward);
        // The data layer hands the -1 on as it is. Multiplied by a rate it would no longer be
        // recognisable as "no floor".
        EXPECT_EQ(Get(floor), -1) << "no floor";
        DataLayer::GetInstance().SaveAdFillRecord(Fill(AdFormat::Reward, kApplovin, 1));
        // The save gives nothing to wait for, so two frames let it run before the file is
        // compared.
        Frames(2);
        if (!before.empty()) {
            EXPECT_EQ(engine::File::ReadAllText(DbFile().string()), before);
        }
    }
    // The next run tries again on the damaged file, and leaves it too.
    const std::string damaged = engine::File::ReadAllText(DbFile().string());
    Restart();
    analysis->sent.clear();
    Get(Db().InitAsync());
    Step();
    EXPECT_EQ(Db().State(), InitializeState::InitializeFailure);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(engine::File::ReadAllText(DbFile().string()), damaged);
}

TEST_F(FillRecordsTest, EachStartKeepsTheLatestHundredOfEachFormatAndPlatformAndNoAnswerChanges) {
    std::vector<AdFillRecord> records;
    // Admob's ten are the oldest: a prune of the whole table would drop them.
    for (int i = 0; i < 10; ++i) records.push_back(Fill(AdFormat::Reward, kAdmob, 50 + i));
    // AppLovin's oldest are worth the most: a prune that kept them would show.
    for (int i = 0; i < 150; ++i) records.push_back(Fill(AdFormat::Reward, kApplovin, 200 - i));
    Insert(records);
    // The answers are taken before the restart and must be the same after it. The twenty latest
    // rewards are the AppLovin ones from i = 130 to 149, so the highest value is 200 - 130 = 70.
    const auto highest = Highest(AdFormat::Reward);
    const auto applovin = IdsOf(Latest(AdFormat::Reward, 5, Platform::Applovin));
    const auto admob = IdsOf(Latest(AdFormat::Reward, 5, Platform::Admob));

    Restart();
    // The old rows are removed during the start, so it must be complete before the shell counts
    // them.
    Get(Db().InitAsync());
    // Admob has ids 1 to 10 and AppLovin 11 to 160. Keeping AppLovin's latest hundred drops ids 11
    // to 60, so its lowest is 61, while Admob stays under its own limit and loses nothing.
    EXPECT_EQ(Shell("SELECT platform, COUNT(*), MIN(id) FROM AdFillRecord GROUP BY platform ORDER BY platform"),
              "50002|10|1\n50027|100|61\n");
    EXPECT_EQ(Highest(AdFormat::Reward), highest);
    EXPECT_EQ(IdsOf(Latest(AdFormat::Reward, 5, Platform::Applovin)), applovin);
    EXPECT_EQ(IdsOf(Latest(AdFormat::Reward, 5, Platform::Admob)), admob);
    Insert({Fill(AdFormat::Reward, kApplovin, 1)});
    EXPECT_EQ(Shell("SELECT MAX(id) FROM AdFillRecord"), "161\n") << "ids go on after the pruned ones";
}

TEST_F(FillRecordsTest, TheFloorIsTheHighestRecentValueTimesTheFormatsRemoteRate) {
    struct Case {
        AdFormat format;
        const char* key;
        std::optional<std::string> rate;
        double expected;  // of a highest value of 2
    };
    // Without a usable rate the factor is 0.9, so 2 gives 1.8. A text that is not a number, a
    // negative rate and zero all fall back to it, while a rate above 1 is taken as it is: 2 * 1.25
    // = 2.5.
    const std::vector<Case> cases = {
        {AdFormat::Reward, URemoteConfig::KeyMaxDynamicBidsRate4Reward, std::nullopt, 1.8},
        {AdFormat::Reward, URemoteConfig::KeyMaxDynamicBidsRate4Reward, "0.5", 1.0},
        {AdFormat::Interstitial, URemoteConfig::KeyMaxDynamicBidsRate4Interstitial, "1.25", 2.5},
        {AdFormat::Banner, URemoteConfig::KeyMaxDynamicBidsRate4Banner, "x", 1.8},
        {AdFormat::Banner, URemoteConfig::KeyMaxDynamicBidsRate4Banner, "-1", 1.8},
        {AdFormat::Banner, URemoteConfig::KeyMaxDynamicBidsRate4Banner, "0", 1.8},
    };
    auto remote = Register<CountingRemoteConfig>();
    Insert({Fill(AdFormat::Reward, kApplovin, 2), Fill(AdFormat::Interstitial, kApplovin, 2),
            Fill(AdFormat::Banner, kApplovin, 2)});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.rate.value_or("(none)"));
        // The rate of the case before must not be found by a case that expects none.
        remote->values.clear();
        if (c.rate) remote->values[c.key] = *c.rate;
        auto floor = DataLayer::GetInstance().FindHighestValueAdFillRecordFromRecent20Async(c.format);
        EXPECT_DOUBLE_EQ(Get(floor), c.expected);
    }

    // No records of a format: 0, and no rate is read.
    Restart();
    // With the file gone the next query starts on an empty table.
    fs::remove(DbFile());
    Plinthar::GameServices::GameContext::Reset();
    // The reset drops what was registered, so a new remote config is needed, and its count starts
    // at 0.
    remote = Register<CountingRemoteConfig>();
    remote->values[URemoteConfig::KeyMaxDynamicBidsRate4Reward] = "0.5";
    auto floor = DataLayer::GetInstance().FindHighestValueAdFillRecordFromRecent20Async(AdFormat::Reward);
    EXPECT_EQ(Get(floor), 0);
    // The floor alone proves nothing here, since 0 times any rate is 0 as well. The count shows
    // that the rate was not asked for.
    EXPECT_EQ(remote->reads, 0);
}

TEST_F(FillRecordsTest, ALoadedAdLeavesARowThatTheSqliteShellReadsAndADuplicateLeavesNone) {
    auto request = std::make_shared<Api::RequestParameter>(AdFormat::Reward, "win", "reward_main");
    request->RequestKey = "req-17";
    PlatformMedium medium;
    medium.placement_id = "configured-unit";
    medium.platform_id = kApplovin;
    // The id asked of the network differs from the configured one on purpose. The row must carry
    // the configured one.
    auto unit = std::make_shared<Api::AdParameter>(nullptr, "test-unit-asked-of-the-network", medium);
    Get(Db().InitAsync());

    AdLifecycle::In::OnAdLoaded(std::make_shared<qmtest::MediationAdStub>(request, unit, 1.25, false));
    // The last argument marks the ad as a duplicate. Its higher value of 3.5 must not reach the
    // table.
    AdLifecycle::In::OnAdLoaded(std::make_shared<qmtest::MediationAdStub>(request, unit, 3.5, true));
    // A query queued behind the inserts sees them.
    EXPECT_EQ(IdsOf(Get(Db().QueryAsync<AdFillRecord>("SELECT * FROM AdFillRecord"))), (std::vector<std::int64_t>{1}));

    Restart();
    // The style column holds the number of the format's enum value, 2 for a reward, and not the
    // "3" that the configuration uses for the same format.
    EXPECT_EQ(Shell("SELECT key, style, placement_id, platform, unit_id, value, timestamp FROM AdFillRecord"),
              "req-17|2|reward_main|50027|configured-unit|1.25|1714564800000\n");
}

}  // namespace
