/*
 * Runs the experiment package through whole starts and compares the groups it chose with the
 * events, user properties and files it left. Most tests prepare the data folder or the remote
 * values, call Start, and read the outcome through the fixture; some start a second time to see
 * what was kept. The remote wait and the weighted draw are also tested directly, without a start.
 * Tests that loop over a table share one folder and process, so each pass first removes or
 * overwrites what the previous one left.
 */
#include <regex>
#include <tuple>

#include <gtest/gtest.h>

#include "analytics/experiments/ExperimentFixture.h"

namespace {

using namespace qmtest::experiments;
using Plinthar::ExperimentGroup;
using namespace Plinthar::Experiment;
using Corvelle::RemoteConfig::FetchResult;
using Corvelle::RemoteConfig::ValueSource;
using Plinthar::GameServices::Status;

// With no records on disk each experiment draws a group, reports it as new and joins it. The
// second start finds the records, so it sends the join events again but no exp_ event. The draw
// itself is not predicted: the expected texts are built from whichever groups came out.
TEST_F(ExperimentTest, AFreshInstallDrawsBothGroupsStoresThemAndARestartKeepsThemQuietly) {
    ASSERT_EQ(Start(AppExperiments()), Status::Initialized);
    const auto brain = module_->WhichGroup("word_brain_list");
    const auto delay = module_->WhichGroup("reword_scene_delay");
    ASSERT_TRUE(brain == ExperimentGroup::A || brain == ExperimentGroup::B);
    ASSERT_TRUE(delay == ExperimentGroup::A || delay == ExperimentGroup::B);
    // The exp_ events use the capital letter, while join_exp and game_model use the small one,
    // hence the tolower calls below.
    const std::string b = Plinthar::ToString(brain), d = Plinthar::ToString(delay);
    EXPECT_EQ(Events("exp_"), (std::vector<std::string>{"exp_new_group:exp=23" + b, "exp_new_group:exp=24" + d}));
    EXPECT_EQ(Events("join_exp"),
              (std::vector<std::string>{"join_exp:current_group=23" + std::string(1, char(std::tolower(b[0]))) +
                                            "|source=OriginGroup|referrer=Initialize",
                                        "join_exp:current_group=24" + std::string(1, char(std::tolower(d[0]))) +
                                            "|source=OriginGroup|referrer=Initialize"}));
    // If the draws were A and B, this is "23a_24b": id and small letter for each experiment, in
    // the configured order.
    const std::string model = "23" + std::string(1, char(std::tolower(b[0]))) + "_24" +
                              std::string(1, char(std::tolower(d[0])));
    EXPECT_EQ(UserProperty("game_model"), model);
    // The text is compared exactly, so field order, compact spacing and groups written as numbers
    // are all part of the stored format.
    EXPECT_EQ(ReadFile("ObjectFiles/pkg_exp_word_brain_list.json"),
              R"({"id":23,"experimentName":"word_brain_list","forceGroup":0,"group":)" +
                  std::to_string(static_cast<int>(brain)) + R"(,"weights":[1,1]})");

    // Begin empties sent_, so the checks below see the second start's events alone.
    ASSERT_EQ(Start(AppExperiments()), Status::Initialized);
    EXPECT_TRUE(Events("exp_").empty());
    EXPECT_EQ(Events("join_exp").size(), 2u);
    EXPECT_EQ(module_->WhichGroup("word_brain_list"), brain);
    EXPECT_EQ(module_->WhichGroup("reword_scene_delay"), delay);
}

// An existing version preference marks the install as old. The start moves the version into the
// archive file and deletes the preference, and the experiment for new users reports Invalidate.
TEST_F(ExperimentTest, AnOldInstallMovesItsVersionPreferenceAndGetsNoNewUserExperiment) {
    engine::PlayerPrefs::SetString(ExperimentUserHelper::FirstInstallVersionPref, "0.0.1");
    ASSERT_EQ(Start(AppExperiments()), Status::Initialized);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ExperimentUserHelper::FirstInstallVersionPref));
    EXPECT_EQ(ReadFile("ObjectFiles/exp_install_meta.json"), R"({"installVersion":"0.0.1"})");
    EXPECT_EQ(module_->WhichGroup("reword_scene_delay"), ExperimentGroup::Invalidate);
    // No record may be written for a refused experiment.
    EXPECT_FALSE(Stored("reword_scene_delay"));
    const auto brain = Plinthar::ToString(module_->WhichGroup("word_brain_list"));
    EXPECT_EQ(UserProperty("game_model"), "23" + std::string(1, char(std::tolower(brain[0]))));
    EXPECT_EQ(module_->GetAllOpenedExperiments().size(), 1u);
}

// Each row pairs what is on disk with the weights now configured and expects exactly one exp_
// event. Whatever path is taken, the record must end with the configured weights and the same
// group the module reports.
TEST_F(ExperimentTest, OpeningAStoredRecordFollowsTheConfiguredWeightsAndHooks) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> storedWeights;
        ExperimentGroup storedGroup;  // Invalidate: no record
        std::vector<std::int32_t> weights;
        ExperimentGroup migrate;
        const char* event;  // a pattern of the one exp_ event
        std::vector<std::int32_t> weightsAfter;
    };
    using G = ExperimentGroup;
    for (const Case& c : {
             // In the first two rows the group is kept and only the weights are rewritten. The
             // ratio is compared in whole numbers: 3/2 truncates to 1, the same as 2/2, so a
             // stored B with {3, 2} survives. A third weight makes the grouping differ, so the
             // group is drawn again, as is a stored C when there are two weights. Without a record
             // the migration hook is asked: B is taken as it is, but C has no weight here, so a
             // normal draw follows.
             Case{"same ratio", {1, 1}, G::A, {2, 2}, G::Invalidate, "exp_config_changed:exp=23", {2, 2}},
             Case{"truncated ratio", {3, 2}, G::B, {2, 2}, G::Invalidate, "exp_config_changed:exp=23", {2, 2}},
             Case{"a third group", {1, 1}, G::A, {1, 1, 1}, G::Invalidate, "exp_conflict:exp=23A-[ABC]", {1, 1, 1}},
             Case{"out of range", {1, 1}, G::C, {1, 1}, G::Invalidate, "exp_out_group:exp=23[AB]", {1, 1}},
             Case{"migrated", {}, G::Invalidate, {1, 1}, G::B, "exp_migrate:exp=23B", {1, 1}},
             Case{"migration out of range", {}, G::Invalidate, {1, 1}, G::C, "exp_new_group:exp=23[AB]", {1, 1}},
         }) {
        SCOPED_TRACE(c.what);
        // The previous row's start left a record. If it stayed, the rows without a stored group
        // would open it and the migration hook would not decide anything.
        Plinthar::Archive::ArchiveCache::Reset();
        Plinthar::Archive::Archives::DeleteArchive<Plinthar::Archive::IJsonArchive<LocalExperimentRecord>>(
            "pkg_exp_word_brain_list");
        // The first group in the record is the forced one, left at Invalidate; the second is the
        // drawn one.
        if (c.storedGroup != G::Invalidate) Store({23, "word_brain_list", G::Invalidate, c.storedGroup, c.storedWeights});
        // The hook reads the row by reference, so it serves only the Start of this pass.
        configuration_.MigrateEvent = [&c](const std::string&) { return c.migrate; };
        ASSERT_EQ(Start({Local("word_brain_list", 23, c.weights)}), Status::Initialized);
        auto events = Events("exp_");
        ASSERT_EQ(events.size(), 1u);
        // regex_match has to match the whole line, so an additional parameter fails the check. A
        // letter set such as [AB] stands where the group is drawn.
        EXPECT_TRUE(std::regex_match(events[0], std::regex(c.event))) << events[0];
        auto stored = Stored("word_brain_list");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->weights, c.weightsAfter);
        EXPECT_EQ(stored->group, module_->WhichGroup("word_brain_list"));
        // Only a changed configuration promises the old group; the other rows may draw a different
        // one.
        if (std::string(c.event).find("config_changed") != std::string::npos) {
            EXPECT_EQ(stored->group, c.storedGroup);
        }
    }
}

// Scaling does not alter the odds: 30 of 100 becomes 322122540 of 1073741800. It does alter which
// group a given seed yields, so the expected value has to use the same total as the code. Weights
// adding up to 400 are used unscaled.
TEST_F(ExperimentTest, SmallWeightsAreSpreadBeforeTheDrawAndLargeOnesAreNot) {
    struct Case {
        std::vector<std::int32_t> weights;
        std::uint64_t firstShare, total;
    };
    for (const Case& c : {Case{{30, 70}, 30ull * 10737418, 100ull * 10737418}, Case{{100, 300}, 100, 400}}) {
        for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
            // Both generators start from the same seed, so their first numbers agree only if
            // Regroup asks for a number below the same total and takes no other number before it.
            engine::Random reference(seed);
            // For {100, 300} the numbers 0 to 99 give A and 100 to 399 give B.
            const auto expected = reference.NextBelow(c.total) < c.firstShare ? ExperimentGroup::A : ExperimentGroup::B;
            engine::Random::InitState(seed);
            EXPECT_EQ(LocalExperimentHelper::Regroup(c.weights), expected) << c.weights[0] << " seed " << seed;
        }
    }
    // No weights means no group to return, which is an error and not Invalidate.
    EXPECT_THROW(LocalExperimentHelper::Regroup({}), std::invalid_argument);
    // A zero weight has an empty range: no number is below 0, so A cannot come out. The generator
    // is not reseeded, so the fifty draws differ.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(LocalExperimentHelper::Regroup({0, 5}), ExperimentGroup::B);
}

// Start waits on the init task, so coming back with InitializeFailed also shows that the task
// completes after an error and does not leave its awaiter hanging.
TEST_F(ExperimentTest, AFailingStartEndsFailedWithAnErrorAndItsAwaiterResumes) {
    struct Case {
        const char* what;
        std::vector<LocalExpConfig> locals;
        const char* error;
    };
    for (const Case& c : {
             // Every row starts from a stored A with weights {1, 1}. {0, 0} leaves no group to
             // pick, and the second row gives two experiments the id 23. {1, 2} changes the ratio
             // from 1 to 0 in whole numbers, which NotSupported turns into an error where
             // RegroupAll would draw again.
             Case{"zero weights", {Local("word_brain_list", 23, {0, 0})}, "Index was outside"},
             Case{"repeated id", {Local("word_brain_list", 23, {1, 1}), Local("other", 23, {1, 1})},
                  "In experiments conducted in the same batch, the id [23] cannot be repeated."},
             Case{"conflict", {Local("word_brain_list", 23, {1, 2}, ExperimentObject::All,
                                     GroupConflictStrategy::NotSupported)},
                  "Grouping Conflict!"},
         }) {
        SCOPED_TRACE(c.what);
        Plinthar::Archive::ArchiveCache::Reset();
        Store({23, "word_brain_list", ExperimentGroup::Invalidate, ExperimentGroup::A, {1, 1}});
        // Created anew in each pass, so the expected message has to come from this row's start.
        qmtest::LogCapture log;
        EXPECT_EQ(Start(c.locals), Status::InitializeFailed);
        EXPECT_TRUE(log.Contains(c.error));
        // A failed start publishes no groups at all, not even those of experiments listed before
        // the faulty one.
        EXPECT_EQ(UserProperty("game_model"), "<unset>");
        platform::sdk::AnalyticsSdk::Reset();
    }
}

// A runtime switch overrides the drawn group in memory. It sends a join event but leaves the
// record's forceGroup alone, so the next start would return to the drawn group.
TEST_F(ExperimentTest, SwitchingForcesAGroupForThisRunOnly) {
    ASSERT_EQ(Start({Local("word_brain_list", 23, {1, 1}, ExperimentObject::All)}), Status::Initialized);
    const auto drawn = module_->WhichGroup("word_brain_list");
    const auto other = drawn == ExperimentGroup::A ? ExperimentGroup::B : ExperimentGroup::A;
    // The start has already sent a join event; it is removed so that only those from switching are
    // counted.
    sent_.clear();
    module_->SwitchExperimentGroupRuntime("word_brain_list", other);
    EXPECT_EQ(module_->WhichGroup("word_brain_list"), other);
    const std::string letter(1, char(std::tolower(Plinthar::ToString(other)[0])));
    EXPECT_EQ(Events("join_exp"), (std::vector<std::string>{"join_exp:current_group=23" + letter +
                                                            "|source=ForceGroup|referrer=ForceGroupRuntime"}));
    // Forcing the group that is already in force sends nothing, so the count stays at one.
    module_->SwitchExperimentGroupRuntime("word_brain_list", other);
    EXPECT_EQ(Events("join_exp").size(), 1u);
    EXPECT_EQ(Stored("word_brain_list")->forceGroup, ExperimentGroup::Invalidate);

    // Invalidate is accepted as a group here and means lifting the force, after which the drawn
    // group applies again.
    module_->SwitchExperimentGroupRuntime("word_brain_list", ExperimentGroup::Invalidate);
    EXPECT_EQ(module_->WhichGroup("word_brain_list"), drawn);

    // Turns the exception into its text, so a call that fails to throw shows up as "no error" in
    // the comparison.
    auto message = [&](auto call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { module_->SwitchExperimentGroupRuntime("combo", ExperimentGroup::B); }),
              "You should open the experiment [combo] first!");
    // Two weights allow A and B only, so C is rejected.
    EXPECT_EQ(message([&] { module_->SwitchExperimentGroupRuntime("word_brain_list", ExperimentGroup::C); }),
              "New group value [C] exception.");
}

// The limit is in milliseconds: 0 does not wait and -1 waits without limit. With {5000, 10} the
// fetch would end at 10 seconds, so the wait gives up at about 5 and reports Failure; with {5000,
// 1} the fetch wins. One second of slack covers the half-second steps.
TEST_F(ExperimentTest, TheFirstFetchIsWaitedForUpToTheLimitInRealTime) {
    struct Case {
        std::int64_t limit;
        double fetchSeconds;
        FetchResult result;
        double doneBy;  // seconds of real time
    };
    for (const Case& c : {Case{0, 1, FetchResult::Failure, 0}, Case{5000, 1, FetchResult::Success, 1},
                          Case{5000, 10, FetchResult::Failure, 5}, Case{-1, 10, FetchResult::Success, 10}}) {
        SCOPED_TRACE(c.limit);
        // The client keeps its state and subscribers between calls, so without this reset the next
        // row would meet a fetch that has already ended.
        RemoteClient::Reset();
        Plinthar::GameServices::GameContext::Reset();
        remote_ = std::make_shared<RemoteStandIn>();
        Plinthar::GameServices::GameContext::RegisterPackage(remote_);
        // Game time stands still, as in a paused game. A limit counted in scaled time would not
        // run out.
        engine::Time::SetTimeScale(0);
        int subscriber = 0;
        auto wait = RemoteClient::WaitRemoteFetchTask(c.limit);
        // Subscribed while the fetch is still open, so the callback has to be kept until success
        // arrives.
        RemoteClient::AddRemoteFetchSuccessEvent([&] { ++subscriber; });
        double elapsed = 0;
        for (; elapsed < 20 && !wait.IsCompleted(); elapsed += 0.5) {
            // This can be reached on several passes before the wait notices, so the result is set
            // with the Try form.
            if (elapsed >= c.fetchSeconds) remote_->fetch.TrySetResult(FetchResult::Success);
            Step(0.5);
        }
        ASSERT_TRUE(wait.IsCompleted());
        EXPECT_EQ(wait.Result(), c.result);
        EXPECT_LE(elapsed, c.doneBy + 1.0);
        // Running out of time ends the wait but not the fetch. A success that arrives later must
        // still run the subscriber, once, and change the state.
        remote_->fetch.TrySetResult(FetchResult::Success);
        Frames(2);
        EXPECT_EQ(subscriber, 1);
        EXPECT_EQ(RemoteClient::State(), RemoteDataState::Success);
        engine::Time::SetTimeScale(1);
    }
    remote_.reset();
}

// The callback count is read straight after subscribing, with no frame in between, so on success
// the callback has to run inside the call itself.
TEST_F(ExperimentTest, ASubscriberAfterTheFetchRunsAtOnceOnSuccessAndNeverOnFailure) {
    for (FetchResult result : {FetchResult::Success, FetchResult::Failure}) {
        RemoteClient::Reset();
        Plinthar::GameServices::GameContext::Reset();
        remote_ = std::make_shared<RemoteStandIn>();
        Plinthar::GameServices::GameContext::RegisterPackage(remote_);
        remote_->fetch.TrySetResult(result);
        // The fetch has ended already, so even a wait without limit completes.
        auto wait = RemoteClient::WaitRemoteFetchTask(-1);
        Settle(wait);
        int runs = 0;
        RemoteClient::AddRemoteFetchSuccessEvent([&] { ++runs; });
        EXPECT_EQ(runs, result == FetchResult::Success ? 1 : 0);
    }
    remote_.reset();
}

// The group is the one whose arguments equal the remote values. "2" matches B and gives "31b"; "3"
// matches neither, and the experiment is still reported, as "31n", and still stored.
TEST_F(ExperimentTest, ARemoteExperimentTakesTheGroupWhoseArgumentsMatch) {
    RemoteExpConfig config("remote_test", 31, {{ExperimentGroup::A, {{"k", "1"}}}, {ExperimentGroup::B, {{"k", "2"}}}});
    for (const auto& [value, group, message] : {std::tuple{"2", ExperimentGroup::B, "31b"},
                                                std::tuple{"3", ExperimentGroup::Invalidate, "31n"}}) {
        SCOPED_TRACE(value);
        Plinthar::Archive::ArchiveCache::Reset();
        // The first row stores B, which the second would otherwise find on disk.
        Plinthar::Archive::Archives::DeleteArchive<Plinthar::Archive::IJsonArchive<RemoteExperimentRecord>>("rem_exp_remote_test");
        remote_ = std::make_shared<RemoteStandIn>();
        remote_->Set("k", value);
        remote_->InitAPI();
        ASSERT_EQ(Start({}, {config}), Status::Initialized);
        EXPECT_EQ(module_->WhichGroup("remote_test"), group);
        EXPECT_EQ(UserProperty("game_model"), message);
        // Saving once more and waiting makes sure the file is complete before its text is read.
        Settle(Plinthar::Archive::Archives::GetJsonArchive<RemoteExperimentRecord>("rem_exp_remote_test")->Save());
        EXPECT_EQ(ReadFile("ObjectFiles/rem_exp_remote_test.json"),
                  R"({"id":31,"experimentName":"remote_test","forceGroup":0,"group":)" +
                      std::to_string(static_cast<int>(group)) + "}");
        remote_->fetch.TrySetResult(FetchResult::Failure);  // no wait outlives the case
        Frames(2);
    }
    remote_.reset();
}

// A distribution overrides the drawn group, but a remote value is only stored at the start that
// receives it. Two starts are therefore needed before its effect can be seen, and the archive is
// checked after them.
TEST_F(ExperimentTest, TheDistributionIsStoredFromARemoteValueAndAppliedAtTheNextStart) {
    // The groups are numbers in this text; 2 is read as B, which the rows expect.
    const std::string example =
        R"({"configs":[{"experimentName":"word_brain_list","enable":true,"distributeGroup":2,"distributeObject":0}]})";
    struct Case {
        const char* what;
        std::string text;
        ValueSource source;
        bool storedAfter;
        ExperimentGroup distributed;
    };
    auto replaced = [&](const char* from, const char* to) { return std::regex_replace(example, std::regex(from), to); };
    for (const Case& c : {
             // Storing and applying are separate: a disabled entry, or one for new users on an old
             // install, stays in the archive but assigns no group. Empty remote text removes the
             // archive, while a local value leaves the earlier B in force.
             Case{"the example", example, ValueSource::Remote, true, ExperimentGroup::B},
             Case{"empty text clears", "", ValueSource::Remote, false, ExperimentGroup::Invalidate},
             Case{"a local value is ignored", "{}", ValueSource::Local, true, ExperimentGroup::B},
             Case{"disabled", replaced("true", "false"), ValueSource::Remote, true, ExperimentGroup::Invalidate},
             Case{"new users only, for an old one", replaced("\"distributeObject\":0", "\"distributeObject\":1"),
                  ValueSource::Remote, true, ExperimentGroup::Invalidate},
         }) {
        SCOPED_TRACE(c.what);
        // Makes this an old install, which the row limited to new users depends on.
        engine::PlayerPrefs::SetString(ExperimentUserHelper::FirstInstallVersionPref, "0.0.1");
        Plinthar::Archive::ArchiveCache::Reset();
        {
            // Every row begins with B already stored. Otherwise a value that was ignored could not
            // be told from one that cleared the archive.
            auto earlier = Plinthar::Archive::Archives::GetJsonArchive<DistributionConfig>(FirebaseDistributeService::ArchiveName);
            earlier->SetValue(engine::FromJson<DistributionConfig>(nlohmann::json::parse(example)));
            Settle(earlier->Save());
        }
        // The first start takes the remote value, the second applies what is stored.
        for (int start = 0; start < 2; ++start) {
            remote_ = std::make_shared<RemoteStandIn>();
            remote_->Set(FirebaseDistributeService::RemoteKey, c.text, c.source);
            // The fetch is completed before the start, so the remote value is available during
            // that same start.
            remote_->fetch.TrySetResult(FetchResult::Success);
            remote_->InitAPI();
            ASSERT_EQ(Start({Local("word_brain_list", 23, {1, 1})}), Status::Initialized);
        }
        auto* experiment = module_->GetLocalExperiment("word_brain_list");
        ASSERT_NE(experiment, nullptr);
        EXPECT_EQ(experiment->DistributeGroup, c.distributed);
        if (c.distributed != ExperimentGroup::Invalidate) {
            // The distribution ranks above the drawn group, so it is named as the source as well
            // as giving the group.
            EXPECT_EQ(experiment->GroupSource(), GroupSource::DistributeGroup);
            EXPECT_EQ(module_->WhichGroup("word_brain_list"), c.distributed);
        }
        // The write runs in the background. Reading before it ends could show the previous
        // content.
        SettleWrites();
        Plinthar::Archive::ArchiveCache::Reset();
        EXPECT_EQ(Plinthar::Archive::Archives::GetJsonArchive<DistributionConfig>(FirebaseDistributeService::ArchiveName)
                      ->Value()
                      .has_value(),
                  c.storedAfter);
    }
    remote_.reset();
}

// The analysis package's side of the groups and the client id, on its own
// stand-ins.
class ExperimentAnalysisTest : public qmtest::AnalyticsTest {};

// The second call must return the same id within a run. After the reset the value in memory is
// gone, so the third can only agree if the id was stored. A missing id becomes an empty text and
// fails the length check.
TEST_F(ExperimentAnalysisTest, TheClientIdIsMadeOnceAndKept) {
    using Corvelle::Analysis::ApplicationExtension;
    const std::string id = ApplicationExtension::GetClientId().value_or("");
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(ApplicationExtension::GetClientId(), id);
    Corvelle::Analysis::PlatformApplication::Reset();  // the next start
    EXPECT_EQ(ApplicationExtension::GetClientId(), id);
}

TEST_F(ExperimentAnalysisTest, UserPropertiesReachTheSdkInOrderWithTheEvents) {
    using Call = platform::sdk::AnalyticsCall;
    auto module = StartModule();
    for (int i = 0; i < 10; ++i) Step();  // the Firebase service gets ready
    // Drops the calls made while starting, so exactly the three below are expected.
    platform::sdk::AnalyticsSdk::Reset();
    module->SetUserProperty("coins_hold", "200");
    // The event sits between two properties so that a queue holding one kind back would show as a
    // changed order.
    module->SendEvent("home_pv", false, {});
    module->SetUserProperty("keys", "3");
    std::vector<Call> calls;
    // Read without stepping another frame: once the service is ready the calls have to reach the
    // SDK directly.
    for (auto& c : platform::sdk::AnalyticsSdk::Calls()) {
        if (c.kind == Call::Kind::LogEvent || c.kind == Call::Kind::SetUserProperty) calls.push_back(c);
    }
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Call::Kind::SetUserProperty);
    EXPECT_EQ(calls[0].name + "=" + calls[0].value, "coins_hold=200");
    EXPECT_EQ(calls[1].kind, Call::Kind::LogEvent);
    EXPECT_EQ(calls[1].name, "home_pv");
    EXPECT_EQ(calls[2].name + "=" + calls[2].value, "keys=3");
}

}  // namespace
