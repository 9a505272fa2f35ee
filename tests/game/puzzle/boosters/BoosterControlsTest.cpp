/*
 * Tests three small controls on the booster and play buttons by setting player data, refreshing
 * the control and reading which parts are active and what their labels say. The item button and
 * one play button test wire the parts by hand, while another builds the button from a JSON
 * template with paths to its parts. The fan letter test runs frames through an animation that
 * restarts each time its object is activated. Player data has to be in place before a control
 * reads it, so several objects start inactive or are created late.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/LevelFixture.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/UserData.h"
#include "game/puzzle/boosters/FanCharAniCtrl.h"
#include "game/puzzle/boosters/LevelItemCtrl.h"
#include "game/puzzle/boosters/PlayButtonCtrl.h"
#include "engine/ui/ViewTemplate.h"

namespace {

using qmtest::LevelFixture;

class BoosterControlsTest : public LevelFixture {
protected:
    // Makes a bare UI object without a parent, enough for a control that switches it on and off.
    engine::GameObject* Part(const char* name) { return engine::GameObject::CreateUI(name); }
};

// Which part the item button shows for each player state.
TEST_F(BoosterControlsTest, ItemButtonShowsFreeOwnedOrPrice) {
    auto* root = engine::GameObject::CreateUI("btn_Hint");
    auto* ctrl = root->AddComponent<LevelItemCtrl>();
    ctrl->NormalObj = Part("Normal");
    ctrl->OwnedObj = Part("Owned");
    ctrl->FreeObj = Part("Free");
    ctrl->CountTxt = Part("Count")->AddComponent<engine::Text>();
    ctrl->CoinsTxt = Part("Coins")->AddComponent<engine::Text>();
    auto& user = DataCenter::Instance().UserData();

    struct Case {
        LevelItemCtrl::ItemType type;
        bool freeUsed;
        int owned;
        bool free, ownedShown, priceShown;
        const char* text;
    };
    // The free use wins first, then owned items, then the price. The second row has three items
    // and its free use spent, so it shows the count 3. The last three rows differ in item type
    // alone and so pin each price.
    for (const Case& c : {Case{LevelItemCtrl::ItemType::Hint, false, 0, true, false, false, ""},
                          Case{LevelItemCtrl::ItemType::Hint, true, 3, false, true, false, "3"},
                          Case{LevelItemCtrl::ItemType::Hint, true, 0, false, false, true, "200"},
                          Case{LevelItemCtrl::ItemType::Fan, true, 0, false, false, true, "300"},
                          Case{LevelItemCtrl::ItemType::Dian, true, 0, false, false, true, "400"}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The same values go to the three item types, so the row's type decides nothing but which
        // of them is read.
        user.HintItemCount = user.FanItemCount = user.DianItemCount = c.owned;
        user.FreeHintItemUsed = user.FreeFanItemUsed = user.FreeDianItemUsed = c.freeUsed;
        // Cleared so that text left by the previous case cannot satisfy this one.
        ctrl->CountTxt->SetText("");
        ctrl->CoinsTxt->SetText("");
        ctrl->SetData(c.type);
        EXPECT_EQ(ctrl->FreeObj->ActiveSelf(), c.free);
        EXPECT_EQ(ctrl->OwnedObj->ActiveSelf(), c.ownedShown);
        EXPECT_EQ(ctrl->NormalObj->ActiveSelf(), c.priceShown);
        EXPECT_EQ(c.ownedShown ? ctrl->CountTxt->GetText() : ctrl->CoinsTxt->GetText(), c.text);
    }

    // The masks are assigned after the loop, so the SetData calls above run without them. False
    // shows the first mask and true hides the second.
    ctrl->MaskObj = Part("Mask");
    ctrl->MaskObj1 = Part("Mask1");
    ctrl->SetState(false);
    EXPECT_TRUE(ctrl->MaskObj->ActiveSelf());
    ctrl->SetState(true);
    EXPECT_FALSE(ctrl->MaskObj1->ActiveSelf());
}

TEST_F(BoosterControlsTest, PlayButtonNamesTheNewestLevelOrComingSoon) {
    auto* root = engine::GameObject::CreateUI("PlayButton");
    // Inactive while the component is added, so it is not enabled before its parts and the
    // player's progress are set. Activating it and running a frame then gives the label: level 4
    // passed makes it Level 5.
    root->SetActive(false);
    auto* ctrl = root->AddComponent<PlayButtonCtrl>();
    ctrl->LevelTxt = Part("LevelTxt")->AddComponent<engine::Text>();
    ctrl->PlayBtnObj = Part("btn_Play");
    ctrl->CommingSoonObj = Part("CommingSoon");
    ctrl->TwisterObj = Part("Twister");
    DataCenter::Instance().PassClassicLevel(4);
    root->SetActive(true);
    Step();
    EXPECT_TRUE(ctrl->PlayBtnObj->ActiveSelf());
    EXPECT_FALSE(ctrl->CommingSoonObj->ActiveSelf());
    EXPECT_FALSE(ctrl->TwisterObj->ActiveSelf());
    EXPECT_EQ(ctrl->LevelTxt->GetText(), "Level 5");

    DataCenter::Instance().PassClassicLevel(LevelDataManager::GetMaxClassicLevelID());
    // The button is already active, so the new progress is shown by an explicit refresh.
    ctrl->Refresh();
    EXPECT_FALSE(ctrl->PlayBtnObj->ActiveSelf());
    EXPECT_TRUE(ctrl->CommingSoonObj->ActiveSelf());
}

// Made from a template, as the settle screen makes it.
TEST_F(BoosterControlsTest, PlayButtonFromATemplateFindsItsParts) {
    const auto tree = nlohmann::json::parse(R"({
      "name": "PlayArea",
      "components": [ { "type": "PlayButtonCtrl", "LevelTxt": "btn_Play/LevelTxt", "PlayBtnObj": "btn_Play",
                        "CommingSoonObj": "btn_CommingSoon", "TwisterObj": "Twister" } ],
      "children": [
        { "name": "btn_Play", "children": [ { "name": "LevelTxt", "components": [ { "type": "Text" } ] } ] },
        { "name": "btn_CommingSoon" },
        { "name": "Twister" }
      ]
    })");
    // Progress is set before the template is built, since the new button is active at once and is
    // not refreshed by hand.
    DataCenter::Instance().PassClassicLevel(8);
    auto* area = engine::Instantiate(tree, manager_->UIRoot());
    Step();
    auto* ctrl = area->GetComponent<PlayButtonCtrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->LevelTxt->GetText(), "Level 9");
    EXPECT_TRUE(ctrl->PlayBtnObj->ActiveSelf());
    EXPECT_FALSE(ctrl->CommingSoonObj->ActiveSelf());
}

TEST_F(BoosterControlsTest, FanLetterWaitsGrowsSpinsAndFliesOffEachTimeItIsShown) {
    auto* letter = engine::GameObject::CreateUI("FanChar");
    letter->SetActive(false);
    auto* ctrl = letter->AddComponent<FanCharAniCtrl>();
    auto* t = letter->GetTransform();
    // Moved off the origin first, so the reset to zero on activation can be seen.
    t->SetLocalPosition({5, 5, 0});
    letter->SetActive(true);
    EXPECT_EQ(t->LocalPosition(), engine::Vector3(0, 0, 0));
    Frames(20);  // within the start delay
    EXPECT_EQ(t->LocalScale(), engine::Vector3(1, 1, 1));
    Frames(240);  // past delay + the longest tween
    EXPECT_EQ(t->LocalScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(t->LocalPosition(), ctrl->TargetMovePos);
    // The turn is picked from a range that includes -360 and excludes 360, so the test bounds it
    // and does not expect one value.
    EXPECT_GE(ctrl->TargetAngle(), -360);
    EXPECT_LT(ctrl->TargetAngle(), 360);
    // Compares angles modulo a full turn. Adding 720 keeps the value positive for fmod: 270
    // against a target of -90 gives 1080, which leaves 0. A result just under 360 also counts as
    // equal, because rounding may land on that side.
    const float turn = std::fmod(t->LocalEulerAngles().z - static_cast<float>(ctrl->TargetAngle()) + 720.0f, 360.0f);
    EXPECT_TRUE(turn < 0.01f || turn > 359.99f) << turn;

    // Hidden mid-flight it stops; shown again it starts over.
    letter->SetActive(false);
    letter->SetActive(true);
    EXPECT_EQ(t->LocalPosition(), engine::Vector3(0, 0, 0));
    // Leaves the letter partway through its animation before it is hidden again.
    Frames(60);
    letter->SetActive(false);
    // A copy of the position, compared after a further 60 frames to show that nothing moves a
    // hidden letter.
    const auto stopped = t->LocalPosition();
    Frames(60);
    EXPECT_EQ(t->LocalPosition(), stopped);
}

}  // namespace
