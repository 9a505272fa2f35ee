/*
 * Drives the CsMax request groups with fake requests that the test answers by hand, and checks
 * which units are asked, in what order, and which ad comes out. A test sets the floors with Use,
 * builds a group with Make, starts it and answers by unit id through requests_; the group reacts
 * by asking another unit or by reporting into results_. Both lists belong to the fixture, so a
 * test with several runs empties them wherever it checks them again.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/api/AdCacheHolder.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/group/CsMaxRequestGroup.h"
#include "mediation/engine/group/CsMaxV5RequestGroup.h"
#include "mediation/engine/group/CsMaxV7RequestGroup.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using qmtest::Medium;
using Impression = MaxAdImpressionType4CsMax;

namespace {

// AppLovin units a, b, c and the default unit d, configured from the highest
// floor down; the floors are set per test.
class MaxCascadeTest : public qmtest::MediationTest {
protected:
    // Builds a fresh placement, logic and unit list. Groups take logic_ as a raw pointer, and the
    // old one is destroyed here, so a run must have ended before Use is called again.
    void Use(AdFormat format, std::vector<CsIdValue> floors) {
        request_ = qmtest::Placement(format, {Medium(Platform::Applovin, "a"), Medium(Platform::Applovin, "b"),
                                              Medium(Platform::Applovin, "c"), Medium(Platform::Applovin, "d")},
                                     1030);
        request_->AdsGlobalConfig.cs_id_value = std::move(floors);
        logic_ = std::make_unique<qmtest::HoldingLogic>(request_);
        units_.clear();
        for (const auto& medium : request_->Controller.ad) units_.push_back(qmtest::Unit(medium));
    }
    template <typename Group>
    std::shared_ptr<Group> Make() {
        // Runs made after the same Use share these unit objects, so what a group writes on a unit,
        // such as RequestType, is still there in the next run.
        auto group = std::make_shared<Group>(logic_.get(), units_, token_);
        group->OnResultEvent().Add([this](GroupResult r) { results_.push_back(r); });
        return group;
    }
    // The loader's part: every fill goes to the ad cache, except the units
    // listed.
    void CacheFills(IRequestGroup& group, std::vector<std::string> notCached = {}) {
        // notCached is captured by copy because the handler runs after CacheFills has returned.
        group.OnSingleLoadedEvent().Add([notCached](MediationAdPtr ad) {
            if (std::find(notCached.begin(), notCached.end(), ad->AdParam()->SdkUnitId()) != notCached.end()) return;
            Tarnwick::Aider::AdCacheHolder::GetInstance(ad->ReqParam()->AdFormat)->Put(ad);
        });
    }
    std::vector<std::string> Requested() const {
        std::vector<std::string> ids;
        for (const auto& request : requests_.made) ids.push_back(request->AdParam()->SdkUnitId());
        return ids;
    }
    MediationAdPtr Result() const {
        // EXPECT, as ASSERT cannot be used in a function that returns a value. Without a good
        // result null comes back, and the caller's comparison with the expected ad fails.
        EXPECT_EQ(results_.size(), 1u);
        return results_.empty() || !results_[0].Ok() ? nullptr : results_[0].GetResult();
    }
    void StoreFill(AdFormat format, const std::string& unitId) {
        AdFillRecord fill;
        fill.AdFormat = format;
        fill.Platform = static_cast<int>(Platform::Applovin);
        fill.UnitId = unitId;
        fill.Value = 1;
        ASSERT_TRUE(RunUntilCompleted(DatabaseHandler::GetInstance().InsertAsync(std::vector<AdFillRecord>{fill})));
    }

    Api::RequestParameterPtr request_;
    std::unique_ptr<qmtest::HoldingLogic> logic_;
    std::vector<Api::AdParameterPtr> units_;
    CancelTokenPtr token_ = CancelToken::Create();
    qmtest::FakeRequests requests_;
    std::vector<GroupResult> results_;
};

// The default unit d is asked first. Its ad is worth 4, which the floors 5 and 8 exceed and 3 does
// not; 5 is the nearer, so b is next, and its ad at 6 beats 4.
TEST_F(MaxCascadeTest, FirstVersionStepsUpToTheNearestFloorAboveTheDefaultsValue) {
    Use(AdFormat::Interstitial, {{"a", "8"}, {"b", "5"}, {"c", "3"}});
    auto group = Make<CsMaxRequestGroup>();
    group->Start();
    auto first = requests_["d"].Succeed(4);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"d", "b"})) << "floor 5, not 8";
    EXPECT_EQ(first->ExtraData().MaxAdImpressionType4CsMax, Impression::Upwarding);
    auto upper = requests_["b"].Succeed(6);
    EXPECT_EQ(Result(), upper);
    EXPECT_EQ(upper->ExtraData().MaxAdImpressionType4CsMax, Impression::UpwardSuccess);
}

TEST_F(MaxCascadeTest, FirstVersionMarksHowTheStepWent) {
    Use(AdFormat::Interstitial, {{"a", "8"}, {"b", "5"}, {"c", "3"}});
    struct Case {
        double defaultValue;
        int upward;  // 0 no answer, 1 fails, 2 loads at 4.5 (below the first ad), 3 stopped meanwhile
        Impression first;
        bool keepsFirst;
    };
    // At 9 no floor is higher, so the run ends on d's ad. At 4 and 4.8 the step goes to b with
    // floor 5. An ad that then loads at 4.5 is below 4.8, so the first ad stays the result and
    // keeps the mark Upwarding, as it does when the group is stopped with b still open.
    const std::vector<Case> cases = {
        {9, 0, Impression::NotUpwardBecauseValue, true},
        {4, 1, Impression::UpwardFailure, true},
        {4.8, 2, Impression::Upwarding, true},
        {4, 3, Impression::Upwarding, true},
    };
    for (const auto& c : cases) {
        results_.clear();
        requests_.made.clear();
        token_ = CancelToken::Create();
        auto group = Make<CsMaxRequestGroup>();
        group->Start();
        auto first = requests_["d"].Succeed(c.defaultValue);
        if (c.upward == 1) requests_["b"].Fail();
        if (c.upward == 2) requests_["b"].Succeed(4.5);
        if (c.upward == 3) group->Stop();
        EXPECT_EQ(Result(), first) << c.defaultValue << "/" << c.upward;
        EXPECT_EQ(first->ExtraData().MaxAdImpressionType4CsMax, c.first) << c.defaultValue << "/" << c.upward;
    }

    // Stopped while the default unit's fill is reported: no step is tried.
    results_.clear();
    requests_.made.clear();
    token_ = CancelToken::Create();
    auto group = Make<CsMaxRequestGroup>();
    // The handler holds group by reference: a copied pointer, stored in the group's own event,
    // would make the group own itself. Stop comes before a step is chosen, whereas in the last
    // case above b had already been asked.
    group->OnSingleLoadedEvent().Add([&group](MediationAdPtr) { group->Stop(); });
    group->Start();
    auto first = requests_["d"].Succeed(4);
    EXPECT_EQ(Result(), first);
    EXPECT_EQ(first->ExtraData().MaxAdImpressionType4CsMax, Impression::NotUpwardBecauseTime);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"d"}));

    // No fill from the default unit.
    results_.clear();
    token_ = CancelToken::Create();
    Make<CsMaxRequestGroup>()->Start();
    requests_["d"].Fail();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].GetError()->GetCode(), 40002);
}

TEST_F(MaxCascadeTest, AUnitWithoutAUsableFloorIsNeverAnUpwardTarget) {
    // a has no entry, b a floor that is no number, c a floor of 0; the
    // repeated c keeps its first entry. Even an ad worth less than nothing
    // finds no step up.
    Use(AdFormat::Interstitial, {{"b", "high"}, {"c", "0"}, {"c", "7"}});
    // A wrong target would show here: a 0 taken as a floor lies above -2, and c's second entry of
    // 7 lies above both values.
    for (int version : {1, 5}) {
        for (double value : {0.0, -2.0}) {
            results_.clear();
            requests_.made.clear();
            std::shared_ptr<BaseRequestGroup> group;
            if (version == 1) {
                group = Make<CsMaxRequestGroup>();
            } else {
                group = Make<CsMaxV5RequestGroup>();
            }
            group->Start();
            Frames(1);
            auto first = requests_["d"].Succeed(value);
            EXPECT_EQ(Requested(), (std::vector<std::string>{"d"})) << version << " at " << value;
            EXPECT_EQ(Result(), first) << "the first ad is kept, version " << version;
        }
    }
}

// The first entry puts c at 6, above d's 4. Were the second used, its 1 would be below 4 and c
// would not be asked.
TEST_F(MaxCascadeTest, ARepeatedFloorIdKeepsItsFirstEntry) {
    Use(AdFormat::Interstitial, {{"c", "6"}, {"c", "1"}});
    Make<CsMaxRequestGroup>()->Start();
    requests_["d"].Succeed(4);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"d", "c"}));
    requests_["c"].Fail();
}

TEST_F(MaxCascadeTest, V5StepsUpOnceAndV7WhileEachStepIsHigher) {
    Use(AdFormat::Interstitial, {{"a", "9"}, {"b", "7"}, {"c", "5"}});
    Make<CsMaxV5RequestGroup>()->Start();
    Frames(1);
    requests_["d"].Succeed(4);
    // 6 is still below b's floor of 7, so a second step would have a target; V5 does not take it
    // and ends with c's ad.
    auto once = requests_["c"].Succeed(6);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"d", "c"}));
    EXPECT_EQ(Result(), once);

    // V7 starts with the default unit here: no fill record names another.
    results_.clear();
    requests_.made.clear();
    Make<CsMaxV7RequestGroup>()->Start();
    ASSERT_TRUE(SettleUntil([&] { return requests_.made.size() == 1; }));
    requests_["d"].Succeed(4);
    requests_["c"].Succeed(6);
    requests_["b"].Succeed(8);
    // The value is compared with the ad in hand, not with a's own floor: 8.5 is under 9 but above
    // 8, so it wins.
    auto top = requests_["a"].Succeed(8.5);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_EQ(Result(), top);

    // A step that brings no higher value ends the climb.
    results_.clear();
    requests_.made.clear();
    Make<CsMaxV7RequestGroup>()->Start();
    ASSERT_TRUE(SettleUntil([&] { return requests_.made.size() == 1; }));
    requests_["d"].Succeed(4);
    auto kept = requests_["c"].Succeed(6);
    requests_["b"].Succeed(5.5);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"d", "c", "b"}));
    EXPECT_EQ(Result(), kept);
}

TEST_F(MaxCascadeTest, AfterTheFirstV5UpwardSuccessLaterGroupsStartWithTheOptimizedUnit) {
    Register<qmtest::RemoteConfigStandIn>();
    Use(AdFormat::Interstitial, {{"a", "9"}, {"b", "7"}, {"c", "5"}});
    StoreFill(AdFormat::Interstitial, "b");
    // Starts a new run and gives the id of its first request. The run is left open, so the caller
    // answers it before the next one.
    const auto firstRequested = [&] {
        results_.clear();
        requests_.made.clear();
        Make<CsMaxV5RequestGroup>()->Start();
        EXPECT_TRUE(SettleUntil([&] { return !requests_.made.empty(); }));
        return requests_.made.empty() ? std::string() : requests_.made[0]->AdParam()->SdkUnitId();
    };

    EXPECT_EQ(firstRequested(), "d");
    // 9 equals a's floor, and a step needs a floor above the value.
    requests_["d"].Succeed(9);  // no step up: the flag stays
    EXPECT_EQ(firstRequested(), "d");
    // 4 steps up to c, whose 6 is higher. This success is what makes the next run start with
    // another unit; the stored record for b had not been enough.
    requests_["d"].Succeed(4);
    requests_["c"].Succeed(6);
    EXPECT_EQ(firstRequested(), "b") << "the unit of the recent fill";
    requests_["b"].Fail();
    EXPECT_EQ(requests_.made.back()->AdParam()->SdkUnitId(), "d") << "then the default unit";
    requests_["d"].Fail();

    // Only this format learned it; a new process starts afresh.
    Use(AdFormat::Reward, {{"a", "9"}, {"b", "7"}, {"c", "5"}});
    EXPECT_EQ(firstRequested(), "d");
    requests_["d"].Fail();
    Tarnwick::Api::VesmerMediation::Instance().Reset();
    Use(AdFormat::Interstitial, {{"a", "9"}, {"b", "7"}, {"c", "5"}});
    EXPECT_EQ(firstRequested(), "d");
    requests_["d"].Fail();
}

// d and c both fill and both reach the cache, so the run ends with the better ad and does not ask
// b, although its floor of 7 is above 6.
TEST_F(MaxCascadeTest, ARewardedRunWhoseFirstTwoFillsAreCachedStepsNoFurther) {
    Use(AdFormat::Reward, {{"a", "9"}, {"b", "7"}, {"c", "5"}});
    auto group = Make<CsMaxV5RequestGroup>();
    CacheFills(*group);
    group->Start();
    Frames(1);
    requests_["d"].Succeed(4);
    auto upper = requests_["c"].Succeed(6);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"d", "c"}));
    EXPECT_EQ(Result(), upper);
}

// The steps are positions in the unit list: a 0, b 1, c 2, d 3. a is asked first because of the
// stored fill, then d, then c as the nearest floor above 4. With d's ad alone in the cache the run
// goes on, and of the requested steps 0, 3 and 2 the smallest is 0, so the walk begins at b.
TEST_F(MaxCascadeTest, TheDownwardWalkStartsAfterTheSmallestRequestedStep) {
    Register<qmtest::RemoteConfigStandIn>();
    Use(AdFormat::Reward, {{"a", "9"}, {"b", "7"}, {"c", "5"}});
    StoreFill(AdFormat::Reward, "a");
    auto group = Make<CsMaxV5RequestGroup>();
    // Sets directly what an earlier upward success would have brought, so this run starts with the
    // stored unit a and not with d.
    group->SetFirstRequest4AdFormat(false);
    CacheFills(*group, {"c"});
    group->Start();
    ASSERT_TRUE(SettleUntil([&] { return !requests_.made.empty(); }));
    requests_["a"].Fail();
    requests_["d"].Succeed(4);
    requests_["c"].Succeed(4.5);  // a step up, but the cache did not take it
    // Requested so far: a (step 0), d (3), c (2); the walk goes on below a.
    ASSERT_TRUE(requests_.Made("b"));
    auto lower = requests_["b"].Succeed(6);
    EXPECT_EQ(Requested(), (std::vector<std::string>{"a", "d", "c", "b"}));
    EXPECT_EQ(Result(), lower) << "the better of the walk's fill and the ad in hand";

    std::vector<std::string> types;
    for (const auto& unit : units_) types.push_back(unit->RequestType);
    // In unit order, not request order. The first number tells the phases apart: 1 for the stored
    // unit a, 2 for the default d and the step up to c, 3 for the walk to b.
    EXPECT_EQ(types, (std::vector<std::string>{"1_0", "3_1", "2_1", "2_0"}));

    // A run that starts with the default unit.
    results_.clear();
    requests_.made.clear();
    Use(AdFormat::Interstitial, {{"a", "9"}, {"b", "7"}, {"c", "5"}});
    Make<CsMaxV5RequestGroup>()->Start();
    ASSERT_TRUE(SettleUntil([&] { return !requests_.made.empty(); }));
    requests_["d"].Succeed(4);
    requests_["c"].Fail();
    // d and the step up to c have 0 in front here because the run began with d; above, after a's
    // failure, they had 2.
    EXPECT_EQ(units_[3]->RequestType, "0_0");
    EXPECT_EQ(units_[2]->RequestType, "0_1");
}

}  // namespace
