/*
 * Checks the order in which a placement's units are tried and how serial and parallel request
 * groups run them and answer. A typical group test makes a group from the fixture's units, starts
 * it, and then fails or fills its requests by hand, picked by placement id. The answer lands in a
 * shared result list and is read back as a code, with 0 for an ad. Serial groups move on within
 * the same call, while parallel ones need frames stepped in between.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/engine/group/GroupCore.h"
#include "mediation/engine/group/ParallaxRequestGroup.h"
#include "mediation/engine/group/SerialRequestGroup.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using qmtest::Medium;

namespace {

std::vector<std::string> Ids(const std::vector<PlatformMedium>& mediums) {
    std::vector<std::string> ids;
    for (const auto& medium : mediums) ids.push_back(medium.placement_id);
    return ids;
}

// Units worth more than zero are sorted from high to low among the slots such units held, and
// units at zero or below keep their index. In the first case 5, 9 and 7 hold slots 0, 2 and 4,
// which become 9, 7 and 5, while b and d stay at 1 and 3. Equal values keep their given order.
TEST(GroupOrderingTest, ValuedUnitsSortAroundTheUnvaluedOnesStably) {
    struct Case {
        std::vector<std::pair<std::string, float>> units;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"a", 5}, {"b", 0}, {"c", 9}, {"d", 0}, {"e", 7}}, {"c", "b", "e", "d", "a"}},
        {{{"a", 2}, {"b", 4}, {"c", 2}, {"d", 2}}, {"b", "a", "c", "d"}},
        {{{"a", 0}, {"b", -1}, {"c", 3}}, {"a", "b", "c"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<PlatformMedium> mediums;
        for (const auto& [id, ecpm] : c.units) mediums.push_back(Medium(Platform::Admob, id, ecpm));
        const auto before = mediums;
        EXPECT_EQ(Ids(GroupCore::SortByPriority4Serial(mediums)), c.expected);
        EXPECT_EQ(mediums, before) << "the input stays as it was";
    }
}

class GroupTest : public qmtest::MediationTest {
protected:
    // A placement whose units a, b, c (AdMob) are worth 5, 3 and 1, and x
    // (Facebook) 2.
    void SetUp() override {
        MediationTest::SetUp();
        request_ = qmtest::Placement(AdFormat::Interstitial,
                                     {Medium(Platform::Admob, "a", 5), Medium(Platform::Admob, "b", 3),
                                      Medium(Platform::Admob, "c", 1), Medium(Platform::Facebook, "x", 2)});
        logic_ = std::make_unique<qmtest::HoldingLogic>(request_);
    }

    // Follows the order of ids, not of the placement, and skips an id the placement lacks, so
    // taking element 0 of the result needs a known id.
    std::vector<Api::AdParameterPtr> Units(const std::vector<std::string>& ids) const {
        std::vector<Api::AdParameterPtr> units;
        for (const auto& id : ids) {
            for (const auto& medium : request_->Controller.ad) {
                if (medium.placement_id == id) units.push_back(qmtest::Unit(medium));
            }
        }
        return units;
    }
    template <typename Group>
    std::shared_ptr<Group> Make(const std::vector<std::string>& ids) {
        // The group holds a raw pointer to logic_ and the handler captures the fixture, so neither
        // may go before the group does.
        auto group = std::make_shared<Group>(logic_.get(), Units(ids), token_);
        group->OnResultEvent().Add([this](GroupResult r) { results_.push_back(r); });
        return group;
    }
    // The one result's error code, or 0 for an ad.
    int ResultCode() const {
        // A fatal assertion can't be used in a function that returns a value, so an empty list
        // gives -99, which no test expects.
        EXPECT_EQ(results_.size(), 1u);
        if (results_.empty()) return -99;
        return results_[0].Ok() ? 0 : results_[0].GetError()->GetCode();
    }

    Api::RequestParameterPtr request_;
    std::unique_ptr<qmtest::HoldingLogic> logic_;
    CancelTokenPtr token_ = CancelToken::Create();
    qmtest::FakeRequests requests_;
    std::vector<GroupResult> results_;
};

TEST_F(GroupTest, ATargetIsPlacedAmongTheGroupsUnitsByItsLoadedValue) {
    auto group = Make<SerialRequestGroup>({"a", "b", "c"});
    const auto unit = [&](const std::string& id) { return Units({id})[0]; };
    struct Case {
        std::string unit;
        double loaded;
        int position;
    };
    // With a, b and c at 5, 3 and 1, x loaded at 4 goes before b at index 1, and at 0.5 past the
    // end at 3. b loaded at 6 is placed by that value, not by its listed 3.
    for (const auto& c : std::vector<Case>{{"x", 9, 0}, {"x", 4, 1}, {"x", 0.5, 3}, {"b", 6, 0}, {"c", 1, 2}}) {
        auto ad = std::make_shared<qmtest::CacheAd>(request_, unit(c.unit), c.loaded);
        EXPECT_EQ(GroupCore::FindTargetPosition(request_->Controller.ad, *group, ad), c.position)
            << c.unit << " at " << c.loaded;
    }
    // z is no unit of the placement, so even a value of 9 gets no position.
    auto stranger = std::make_shared<qmtest::CacheAd>(request_, qmtest::Unit(Medium(Platform::Adx, "z", 1)), 9);
    EXPECT_EQ(GroupCore::FindTargetPosition(request_->Controller.ad, *group, stranger), -1);
}

TEST_F(GroupTest, ValueNeighboursOfAUnit) {
    auto top = std::make_shared<qmtest::CacheAd>(request_, Units({"a"})[0], 5);
    const auto none = GroupCore::FindFbValueScope({}, top);
    EXPECT_EQ(none.UpperUnitId, std::nullopt);
    EXPECT_EQ(none.UpperEcpm, -1);
    EXPECT_EQ(none.LowerUnitId, std::nullopt);
    EXPECT_EQ(none.LowerEcpm, -1);

    const auto highest = GroupCore::FindFbValueScope(request_->Controller.ad, top);
    EXPECT_EQ(highest.UpperUnitId, std::nullopt);
    EXPECT_EQ(highest.UpperEcpm, -1);
    EXPECT_EQ(highest.LowerUnitId, "b");
    EXPECT_EQ(highest.LowerEcpm, 3);

    // x loaded at 4 stands between a (5) and b (3).
    auto middle = std::make_shared<qmtest::CacheAd>(request_, Units({"x"})[0], 4);
    const auto between = GroupCore::FindFbValueScope(request_->Controller.ad, middle);
    EXPECT_EQ(between.UpperUnitId, "a");
    EXPECT_EQ(between.LowerUnitId, "b");
}

TEST_F(GroupTest, StartRules) {
    auto group = Make<SerialRequestGroup>({"a"});
    group->Start();
    try {
        group->Start();
        ADD_FAILURE() << "a second start must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Group request already Started!");
    }
    // The refused second start leaves the first run going: its one unit can still fail and end the
    // group.
    requests_["a"].Fail();
    EXPECT_EQ(ResultCode(), 30000);

    // ResultCode expects exactly one result, so the list is emptied before another group answers.
    results_.clear();
    Make<ParallaxRequestGroup>({})->Start();
    EXPECT_EQ(ResultCode(), 30002) << "no units";

    results_.clear();
    // Make hands this token to each group, so a group made from here on starts out cancelled.
    token_->Cancel();
    Make<SerialRequestGroup>({"b"})->Start();
    EXPECT_EQ(ResultCode(), 40000) << "cancelled before the start";
    EXPECT_FALSE(requests_.Made("b"));
}

TEST_F(GroupTest, SerialGroupTriesItsUnitsInTurnAndDeliversTheFirstFill) {
    auto group = Make<SerialRequestGroup>({"a", "b", "c"});
    group->Start();
    EXPECT_TRUE(requests_["a"].started);
    EXPECT_FALSE(requests_.Made("b"));
    requests_["a"].Fail();
    EXPECT_TRUE(requests_["b"].started);
    auto ad = requests_["b"].Succeed(3);
    EXPECT_FALSE(requests_.Made("c"));
    ASSERT_EQ(ResultCode(), 0);
    EXPECT_EQ(results_[0].GetResult(), ad);
    EXPECT_TRUE(group->IsFinished());
}

// A cut-off of 1 leaves index 0 running and bars index 1 and up. When a then fails, the group ends
// as cancelled, 40000, rather than with the 30000 of units that all failed.
TEST_F(GroupTest, SerialGroupEndsWhenAnAdLoadedElsewhereOutranksTheNextUnit) {
    auto group = Make<SerialRequestGroup>({"a", "b", "c"});
    group->Start();
    group->CancelWithSequence(1);  // while a runs
    EXPECT_FALSE(requests_["a"].finished);
    requests_["a"].Fail();
    EXPECT_FALSE(requests_.Made("b"));
    EXPECT_EQ(ResultCode(), 40000);
}

TEST_F(GroupTest, SerialCutOffAtOrBelowTheRunningUnitStopsIt) {
    for (const int cutOff : {0, 1}) {
        results_.clear();
        auto group = Make<SerialRequestGroup>({"a", "b", "c"});
        group->Start();
        // This bars c at index 2, so b at index 1 may still start after a fails. A later cut-off
        // counts only if it is lower.
        group->CancelWithSequence(2);
        group->CancelWithSequence(3);  // larger: ignored
        EXPECT_EQ(group->TargetSequence(), 2);
        requests_["a"].Fail();
        ASSERT_TRUE(requests_["b"].started);
        EXPECT_FALSE(requests_["b"].finished);
        // b runs at index 1, so a cut-off of 1 bars it just as 0 does, and its request is failed
        // without waiting for an answer.
        group->CancelWithSequence(cutOff);
        EXPECT_EQ(requests_["b"].failCode, 40000) << "stopped at once, cut-off " << cutOff;
        EXPECT_FALSE(requests_.Made("c"));
        EXPECT_EQ(ResultCode(), 40000);
        // The records are kept by unit id, so b's state from this pass would otherwise show up in
        // the next.
        requests_.byUnit.clear();
    }
}

TEST_F(GroupTest, SerialGroupFailuresGiveTheirCodes) {
    auto failing = Make<SerialRequestGroup>({"a", "b"});
    failing->Start();
    requests_["a"].Fail();
    requests_["b"].Fail();
    EXPECT_EQ(ResultCode(), 30000);

    results_.clear();
    auto stopped = Make<SerialRequestGroup>({"c"});
    stopped->Start();
    // The request gets 40000 but the group answers 30001, which tells a stopped group from one
    // that was cut off.
    stopped->Stop();
    EXPECT_EQ(requests_["c"].failCode, 40000);
    EXPECT_EQ(ResultCode(), 30001);
    stopped->CancelWithSequence(0);  // after the end: nothing happens
    EXPECT_EQ(results_.size(), 1u);
}

TEST_F(GroupTest, ParallelGroupStartsAFrameApartAndAnswersAfterTheSlowest) {
    auto group = Make<ParallaxRequestGroup>({"c", "b", "a"});
    group->Start();
    Frames(4);
    ASSERT_TRUE(requests_["c"].started && requests_["b"].started && requests_["a"].started);
    EXPECT_EQ(requests_["b"].startFrame, requests_["c"].startFrame + 1);
    EXPECT_EQ(requests_["a"].startFrame, requests_["b"].startFrame + 1);

    requests_["c"].Succeed(1);
    // c filled first at 1, yet b's ad at 3 is the one delivered in the end.
    auto best = requests_["b"].Succeed(3);
    Frames(2);
    EXPECT_TRUE(results_.empty()) << "a still runs";
    requests_["a"].Fail();
    Frames(1);
    ASSERT_EQ(ResultCode(), 0);
    EXPECT_EQ(results_[0].GetResult(), best);
}

TEST_F(GroupTest, ParallelGroupWithoutAnAdFails) {
    auto failing = Make<ParallaxRequestGroup>({"a", "b"});
    failing->Start();
    Frames(3);
    requests_["a"].Fail();
    requests_["b"].Fail();
    Frames(1);
    EXPECT_EQ(ResultCode(), 30000);

    results_.clear();
    auto stopped = Make<ParallaxRequestGroup>({"c", "x"});
    stopped->Start();
    Frames(1);  // c started, x not yet
    // The stop falls between the two starts. x is still started on a later frame and fails on the
    // cancelled token before the group answers.
    stopped->Stop();
    Frames(3);
    EXPECT_EQ(requests_["c"].failCode, 40000);
    EXPECT_EQ(requests_["x"].failCode, 40000) << "started on a cancelled token";
    EXPECT_EQ(ResultCode(), 30001);
}

TEST_F(GroupTest, AGroupWhoseRunThrowsStillAnswers) {
    // The maker is a static setting, not one of a single group. Its exception ends the run with
    // the same 30000 as failed units, so the listener is not left waiting.
    Tarnwick::Core::BaseRequestGroup::SetRequestMaker(
        [](IRequestGroup&, const Api::AdParameterPtr&, const CancelTokenPtr&) -> RequestPtr {
            throw std::runtime_error("no client for the unit");
        });
    Make<SerialRequestGroup>({"a"})->Start();
    Frames(1);
    EXPECT_EQ(ResultCode(), 30000);
}

}  // namespace
