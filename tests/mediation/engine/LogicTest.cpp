/*
 * These tests cover the step from a placement to its result: the controller's mode picks a logic,
 * the logic splits the usable units into groups, and the groups' requests decide the answer. The
 * fixture starts a logic with a listener attached and collects its results, while fake requests
 * fill or fail on command. Groups turns the split into text, so a test can compare kinds, units
 * and order at once. The last tests make a step or a listener throw and check that a load still
 * ends with one answer.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/group/CsMaxRequestGroup.h"
#include "mediation/engine/group/CsMaxV5RequestGroup.h"
#include "mediation/engine/group/CsMaxV7RequestGroup.h"
#include "mediation/engine/group/CsV10RequestGroup.h"
#include "mediation/engine/group/ParallaxRequestGroup.h"
#include "mediation/engine/group/SerialRequestGroup.h"
#include "mediation/engine/logic/Logics.h"
#include "mediation/engine/session/MediationAdSession.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using qmtest::Medium;

namespace {

class LogicTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        // AdMob, Facebook, AppLovin and Adx have started; Aps has not.
        for (auto platform : {Platform::Admob, Platform::Facebook, Platform::Applovin, Platform::Adx}) {
            // A platform without a client counts as not started, and its units are left out of the
            // groups. Tests that need Aps add it themselves.
            Mediation::Instance().SetPlatformClient(platform, std::make_shared<qmtest::FakePlatformClient>());
        }
    }

    // The logic the mediation picks for the request, started, its result
    // kept.
    std::shared_ptr<BaseLogic> StartLogic(const Api::RequestParameterPtr& request) {
        // ProvideLogic returns a more general type; the cast gives access to the groups and the
        // unit list, which the tests inspect.
        auto logic = std::dynamic_pointer_cast<BaseLogic>(Mediation::Instance().ProvideLogic(request));
        EXPECT_TRUE(logic);
        // Attached before Start, because a load with no usable unit answers while Start is still
        // running.
        logic->OnResultEvent().Add([this](SessionResult result) { results_.push_back(result); });
        logic->Start();
        return logic;
    }
    // Gives 0 for an ad, else the error's code. It expects exactly one result, so a test with
    // several loads has to clear results_ in between. The -99 for an empty list avoids reading a
    // missing element and matches no expected code.
    int ResultCode() const {
        EXPECT_EQ(results_.size(), 1u);
        if (results_.empty()) return -99;
        return results_[0].Success() ? 0 : results_[0].GetError()->GetCode();
    }
    // Each group as its kind and its unit ids in order.
    static std::vector<std::string> Groups(const BaseLogic& logic) {
        std::vector<std::string> groups;
        for (const auto& group : logic.RequestGroups()) {
            // The casts are tried from top to bottom and the first that fits names the group. A
            // kind derived from another one would therefore have to stand above its base.
            std::string text = dynamic_cast<SerialRequestGroup*>(group.get())            ? "serial:"
                               : dynamic_cast<CsV10RequestGroup*>(group.get())            ? "level:"
                               : dynamic_cast<ParallaxRequestGroup*>(group.get())         ? "parallel:"
                               : dynamic_cast<CsMaxRequestGroup*>(group.get())            ? "csmax:"
                               : dynamic_cast<CsMaxV7RequestGroup*>(group.get())          ? "csmax7:"
                               : dynamic_cast<CsMaxV5RequestGroup*>(group.get())          ? "csmax5:"
                                                                                            : "other:";
            for (const auto& unit : group->Requests()) text += " " + unit->SdkUnitId();
            groups.push_back(text);
        }
        return groups;
    }

    // Keeps the requests that the groups create, so that a test can find one by its unit id and
    // let it fill or fail.
    qmtest::FakeRequests requests_;
    std::vector<SessionResult> results_;
};

TEST_F(LogicTest, TheControllersModeChoosesTheLogic) {
    struct Case {
        int concurrent;
        const std::type_info& logic;
    };
    // Modes without a logic of their own, here 1031, 0 and 4711, fall back to the same logic as
    // 1024.
    const std::vector<Case> cases = {
        {1024, typeid(BnbLogic)},     {1025, typeid(CsMaxLogic)},   {1026, typeid(CsV10Logic)},
        {1028, typeid(CsV11Logic)},   {1030, typeid(CsMaxV5Logic)}, {1032, typeid(CsMaxV7Logic)},
        {1033, typeid(ParallelLogic)}, {1031, typeid(BnbLogic)},    {0, typeid(BnbLogic)},
        {4711, typeid(BnbLogic)},
    };
    for (const auto& c : cases) {
        auto logic = Mediation::Instance().ProvideLogic(qmtest::Placement(AdFormat::Reward, {}, c.concurrent));
        ASSERT_TRUE(logic);
        // Compares the exact dynamic type, so a derived logic does not pass for its base. The
        // placement has no units, which leaves the mode as the only thing that differs between the
        // cases.
        EXPECT_EQ(typeid(*logic), c.logic) << c.concurrent;
    }
}

TEST_F(LogicTest, GeneratorsSplitTheSupportedUnits) {
    struct Case {
        int concurrent;
        std::vector<PlatformMedium> mediums;
        std::vector<std::string> groups;
    };
    // The expected texts also fix the order. In a waterfall the higher value comes first, so a
    // worth 1 and b worth 3 give "serial: b a", whereas the parallel group keeps the order of the
    // placement.
    const std::vector<Case> cases = {
        // Bidders at once, the rest as a waterfall by value.
        {1024,
         {Medium(Platform::Facebook, "f1"), Medium(Platform::Admob, "a", 1), Medium(Platform::Facebook, "f2"),
          Medium(Platform::Admob, "b", 3)},
         {"parallel: f1 f2", "serial: b a"}},
        {1033,
         {Medium(Platform::Facebook, "f1"), Medium(Platform::Admob, "a", 1), Medium(Platform::Applovin, "m")},
         {"parallel: f1 a m"}},
        // No bidder: the parallel generator makes nothing and the waterfall
        // gets every unit.
        {1024, {Medium(Platform::Admob, "a", 1), Medium(Platform::Applovin, "m", 2)}, {"serial: m a"}},
        // A MAX cascade of the AppLovin units, the bidders, the rest.
        {1025,
         {Medium(Platform::Applovin, "m", 2), Medium(Platform::Facebook, "f"), Medium(Platform::Admob, "a", 1)},
         {"csmax: m", "parallel: f", "serial: a"}},
        {1030, {Medium(Platform::Applovin, "m", 2), Medium(Platform::Admob, "a", 1)}, {"csmax5: m", "serial: a"}},
        {1032, {Medium(Platform::Applovin, "m", 2), Medium(Platform::Admob, "a", 1)}, {"csmax7: m", "serial: a"}},
        // Units of a network that has not started are left out.
        {1024, {Medium(Platform::Aps, "p", 9), Medium(Platform::Admob, "a", 1)}, {"serial: a"}},
    };
    for (const auto& c : cases) {
        // Emptied for each case, as the wait at the end of the loop asks for any result and would
        // be met by the one of the case before.
        results_.clear();
        auto logic = StartLogic(qmtest::Placement(AdFormat::Interstitial, c.mediums, c.concurrent));
        EXPECT_EQ(Groups(*logic), c.groups) << c.concurrent;
        // Nothing answers the requests here, so stopping is what brings the load to its result.
        logic->Stop();
        // A cascade that reads its fill records first answers once they are in.
        EXPECT_TRUE(SettleUntil([&] { return !results_.empty(); })) << c.concurrent;
    }
}

TEST_F(LogicTest, TheLevelCascadeTakesAdMobWithItsBiddersAndKeepsItsConfOnTheLogic) {
    Register<qmtest::RemoteConfigStandIn>();
    // Aps is not among the platforms started in SetUp; without this client the unit p would be
    // missing from the groups.
    Mediation::Instance().SetPlatformClient(Platform::Aps, std::make_shared<qmtest::FakePlatformClient>());
    for (const int concurrent : {1026, 1028}) {
        results_.clear();
        // The wait below ends as soon as a request has been made, so requests of the first mode
        // must not remain in the list.
        requests_.made.clear();
        auto logic = StartLogic(qmtest::Placement(
            AdFormat::Interstitial,
            {Medium(Platform::Admob, "a"), Medium(Platform::Facebook, "f"), Medium(Platform::Applovin, "m"),
             Medium(Platform::Adx, "x"), Medium(Platform::Aps, "p")},
            concurrent));
        // The groups start once the floor of the AppLovin bidder is read.
        ASSERT_TRUE(SettleUntil([&] { return !requests_.made.empty(); }));
        // The level group takes the AdMob unit and the bidders f and m. The Adx unit runs in a
        // parallel group, and Aps is left for the waterfall.
        EXPECT_EQ(Groups(*logic), (std::vector<std::string>{"level: a f m", "parallel: x", "serial: p"})) << concurrent;
        // Mode 1028 has a logic type of its own, and this cast has to succeed for it too, so that
        // type derives from CsV10Logic and shares its conf.
        auto* levelLogic = dynamic_cast<CsV10Logic*>(logic.get());
        ASSERT_TRUE(levelLogic);
        ASSERT_TRUE(levelLogic->CsConf().has_value());
        // Only the AdMob unit counts as part of the cascade, although the bidders run in the same
        // group.
        EXPECT_EQ(levelLogic->CsConf()->OriginCsPlatformUnits, (std::vector<std::string>{"a"}));
        EXPECT_EQ(levelLogic->CsConf()->ReqParam, logic->ReqParam());
        logic->Stop();
        Frames(3);
    }
}

TEST_F(LogicTest, InTestModeUnitsAskForTheNetworksTestIdsAndKeepTheirOwn) {
    struct Case {
        const char* identifier;
        std::string asked;
    };
    // The two package names differ in the ending .inner alone, which turns the test mode on.
    for (const auto& c : {Case{"com.quillmarsh.wordsearch.inner", "test-a"}, Case{"com.quillmarsh.wordsearch", "a"}}) {
        // The reset comes first, so that the new package name is in place when the mediation is
        // used again.
        Tarnwick::Api::VesmerMediation::Instance().Reset();
        engine::AppInfo::SetIdentifier(c.identifier);
        Mediation::Instance().SetPlatformClient(Platform::Admob, std::make_shared<qmtest::FakePlatformClient>());
        auto logic = StartLogic(qmtest::Placement(AdFormat::Interstitial, {Medium(Platform::Admob, "a", 1)}));
        ASSERT_EQ(logic->GetAdParameterList().size(), 1u);
        EXPECT_EQ(logic->GetAdParameterList()[0]->ReqSdkUnitId, c.asked) << c.identifier;
        // The unit's own id stays a even while a test id is requested, so the two ids have to be
        // read from their separate members.
        EXPECT_EQ(logic->GetAdParameterList()[0]->SdkUnitId(), "a");
        logic->Stop();
        Frames(1);
    }
}

TEST_F(LogicTest, NoSupportedUnitAnswersEmptyConfigurationAtOnce) {
    // AdMob serves no banners here.
    Mediation::Instance().SetPlatformClient(
        Platform::Admob, std::make_shared<qmtest::FakePlatformClient>(std::vector<AdFormat>{AdFormat::Reward}));
    // Both units drop out, each for another reason: Aps has no client, and the AdMob client set
    // above serves reward ads only.
    StartLogic(qmtest::Placement(AdFormat::Banner, {Medium(Platform::Aps, "p"), Medium(Platform::Admob, "a")}));
    // Read without running a frame, so the answer has to come from within Start.
    EXPECT_EQ(ResultCode(), 30003);
    EXPECT_TRUE(requests_.made.empty());

    results_.clear();
    // An empty placement gives the same code as one whose units were all left out.
    StartLogic(qmtest::Placement(AdFormat::Banner, {}));
    EXPECT_EQ(ResultCode(), 30003);
}

TEST_F(LogicTest, ExchangeSwitchOnAppendsAnAdxCloneOfEachAdMobUnit) {
    auto request = qmtest::Placement(AdFormat::Interstitial, {Medium(Platform::Admob, "a", 2),
                                                              Medium(Platform::Facebook, "f"),
                                                              Medium(Platform::Admob, "b", 1)},
                                     1026);
    request->AdsGlobalConfig.adx_switch = "on";
    auto logic = StartLogic(request);
    const auto& mediums = logic->ReqParam()->Controller.ad;
    // Three units and a clone for each of the two AdMob units make five. The clones follow at the
    // end in the order of their originals and keep the placement id.
    ASSERT_EQ(mediums.size(), 5u);
    EXPECT_EQ(mediums[3].Platform(), Platform::Adx);
    EXPECT_EQ(mediums[3].placement_id, "a");
    EXPECT_EQ(mediums[4].Platform(), Platform::Adx);
    EXPECT_EQ(mediums[4].placement_id, "b");
    // The same ids in both groups are no repetition: a and b in the level group are the AdMob
    // units, and those in the parallel group are their Adx clones.
    EXPECT_EQ(Groups(*logic), (std::vector<std::string>{"level: a f b", "parallel: a b"}));
    logic->Stop();
    Frames(3);

    // An empty switch counts as off, like the word itself.
    for (const char* off : {"off", ""}) {
        auto plain = qmtest::Placement(AdFormat::Interstitial, {Medium(Platform::Admob, "a", 2)}, 1026);
        plain->AdsGlobalConfig.adx_switch = off;
        auto unchanged = StartLogic(plain);
        EXPECT_EQ(unchanged->ReqParam()->Controller.ad.size(), 1u) << off;
        unchanged->Stop();
        Frames(1);
    }
}

TEST_F(LogicTest, AnAdFromTheParallelGroupCutsTheWaterfall) {
    auto logic = StartLogic(qmtest::Placement(
        AdFormat::Interstitial, {Medium(Platform::Facebook, "f"), Medium(Platform::Admob, "a", 5),
                                 Medium(Platform::Admob, "b", 3), Medium(Platform::Admob, "c", 1)}));
    std::vector<MediationAdPtr> loaded;
    logic->OnSingleLoadedEvent().Add([&](MediationAdPtr ad) { loaded.push_back(ad); });
    // The waterfall's first request is under way as soon as Start returns, while the bidder is
    // checked only after a frame has run.
    EXPECT_TRUE(requests_["a"].started);
    Frames(1);
    ASSERT_TRUE(requests_["f"].started);
    // Worth 4, the bid ranks below a and above b.
    auto bid = requests_["f"].Succeed(4);
    EXPECT_FALSE(requests_["a"].finished) << "a still outranks the bid";
    // With a gone, the next in the waterfall would be b, worth 3. The bid of 4 beats that, so b is
    // not requested and the load ends with the bid.
    requests_["a"].Fail();
    EXPECT_FALSE(requests_.Made("b"));
    ASSERT_EQ(ResultCode(), 0);
    EXPECT_EQ(results_[0].GetResult(), bid);
    // The single-loaded event came once, for the bid, as a failed and the others had not been
    // requested.
    EXPECT_EQ(loaded, (std::vector<MediationAdPtr>{bid}));
}

TEST_F(LogicTest, TheBestAdOfAllGroupsWinsAndFailuresGiveTheirCodes) {
    auto logic = StartLogic(qmtest::Placement(
        AdFormat::Reward, {Medium(Platform::Facebook, "f"), Medium(Platform::Admob, "a", 1)}));
    Frames(1);
    // A failed group does not end the load while another one can still bring an ad.
    requests_["f"].Fail();
    auto ad = requests_["a"].Succeed(1);
    ASSERT_EQ(ResultCode(), 0);
    EXPECT_EQ(results_[0].GetResult(), ad);

    results_.clear();
    StartLogic(qmtest::Placement(AdFormat::Reward, {Medium(Platform::Facebook, "f"), Medium(Platform::Admob, "a", 1)}));
    Frames(1);
    requests_["f"].Fail();
    requests_["a"].Fail();
    // Every unit was tried and failed, which gives 30000. A stopped load below gives 30001, and a
    // load with no usable unit gives 30003 in the tests above.
    EXPECT_EQ(ResultCode(), 30000);

    results_.clear();
    auto stopped = StartLogic(qmtest::Placement(AdFormat::Reward, {Medium(Platform::Admob, "a", 1)}));
    stopped->Stop();
    Frames(1);
    EXPECT_EQ(ResultCode(), 30001);
    // Compares pointers: the result carries the very request object of its logic.
    EXPECT_EQ(results_[0].ReqParam(), stopped->ReqParam());
}

TEST_F(LogicTest, ALevelCascadeLoadWithAppLovinUnitsTakesTheFloorBeforeItsGroupsStart) {
    Register<qmtest::RemoteConfigStandIn>();
    AdFillRecord fill;
    fill.AdFormat = AdFormat::Interstitial;
    fill.Platform = static_cast<int>(Platform::Applovin);
    fill.UnitId = "m";
    // The fill of 2 differs from the value 1 that the placement gives the same unit, so the floor
    // expected below can only come from this record.
    fill.Value = 2;
    // The record has to be stored before the load starts, because the load reads the floor once at
    // its beginning.
    ASSERT_TRUE(RunUntilCompleted(DatabaseHandler::GetInstance().InsertAsync(std::vector<AdFillRecord>{fill})));

    auto request = qmtest::Placement(AdFormat::Interstitial,
                                     {Medium(Platform::Applovin, "m", 1), Medium(Platform::Admob, "a", 1)}, 1026);
    auto logic = StartLogic(request);
    EXPECT_TRUE(requests_.made.empty()) << "the groups wait for the floor";
    ASSERT_TRUE(SettleUntil([&] { return !requests_.made.empty(); }));
    // The fill of 2 at a rate of 0.9 gives 1.8. The floor is written into the request object
    // itself, which the test still holds.
    EXPECT_DOUBLE_EQ(request->FloorPrice, 1.8) << "the highest recent fill times the default rate";
    logic->Stop();
    Frames(2);

    // Other modes ask for no floor.
    auto bnb = qmtest::Placement(AdFormat::Interstitial, {Medium(Platform::Applovin, "m", 1)}, 1024);
    auto plain = StartLogic(bnb);
    // No frame is run here: in mode 1024 the request starts within Start, and the floor stays at
    // its initial 0.
    EXPECT_TRUE(requests_["m"].started);
    EXPECT_EQ(bnb->FloorPrice, 0);
    plain->Stop();
    Frames(2);
}

// A logic whose own step throws.
class BrokenLogic : public BnbLogic {
public:
    using BnbLogic::BnbLogic;

protected:
    // The throw hits while the logic is setting up its groups, before there is any request whose
    // failure could end the load.
    std::vector<RequestGroupGeneratorPtr> ProvideRequestGroupGenerators() override {
        throw std::runtime_error("generator list unreadable");
    }
};

TEST_F(LogicTest, AFailingStepStillEndsTheLoad) {
    qmtest::LogCapture log;
    // Built directly, since no mode of the controller leads to this logic.
    auto logic = std::make_shared<BrokenLogic>(qmtest::Placement(AdFormat::Interstitial, {Medium(Platform::Admob, "a")}));
    auto session = FullScreenSession::Create(logic);
    std::vector<SessionResult> answers;
    // Attached before Open, so an answer given during the opening is counted as well.
    session->OnSessionCallback().Add([&](SessionResult result) { answers.push_back(result); });
    session->Open();
    Frames(2);
    ASSERT_EQ(answers.size(), 1u) << "the session answers";
    EXPECT_FALSE(answers[0].Success());
    // The exception ends in the same code as a load whose units all failed. The error's text is
    // found in the log and is not part of this check.
    EXPECT_EQ(answers[0].GetError()->GetCode(), 30000);
    EXPECT_TRUE(log.Contains("generator list unreadable"));
}

TEST_F(LogicTest, AListenerThatThrowsOnTheResultGetsOneAnswer) {
    qmtest::LogCapture log;
    // With no units the logic has its result at once, so the listener below throws in the middle
    // of Start.
    auto logic = Mediation::Instance().ProvideLogic(qmtest::Placement(AdFormat::Interstitial, {}));
    int answers = 0;
    logic->OnResultEvent().Add([&](SessionResult) {
        ++answers;
        // The exception must not escape from Start, and it must not be taken for a failed load
        // either, as that would send the listener a second result.
        throw std::runtime_error("listener broke");
    });
    logic->Start();
    // Gives a second answer, had one been put off to a later frame, the chance to show up in the
    // count.
    Frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(log.Contains("listener broke"));
}

}  // namespace
