/*
 * Exercises the small reusable widgets on real game objects: the arc scroll list, text and image
 * effects, localized labels, delayed activation, badge views, buttons, shadows and input fields.
 * Effects that rewrite vertices are called directly with hand-made vertex lists. Widgets that
 * depend on time run under the player fixture, which steps frames. Components that read their
 * settings when they are enabled are built on an inactive object, configured, and then activated.
 * Fixtures that load config tables or touch singletons shut them down before the base teardown.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextGenerator.h"
#include "game/ui/widgets/ArcItemView.h"
#include "game/ui/widgets/ArcScrollList.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/widgets/ButtonAnimator.h"
#include "game/ui/widgets/CuntomInputField.h"
#include "game/ui/widgets/EffectDelay.h"
#include "game/ui/widgets/GradientImage.h"
#include "game/ui/widgets/GradientText.h"
#include "game/ui/widgets/LanguagesFormatText.h"
#include "game/ui/widgets/LanguagesText.h"
#include "game/ui/widgets/TextSpacing.h"
#include "game/ui/widgets/VectorShadow.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// Builds a list whose template item is a child of the list's own object, and records each
// over-drag event in order: false while dragging, true at the end of the gesture.
class ArcScrollListTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        auto* go = GameObject::CreateUI("Arc");
        list = go->AddComponent<ArcScrollList>();
        item = GameObject::CreateUI("Item", go->GetTransform());
        // The template is inactive, so it is not itself seen among the items the list shows.
        item->SetActive(false);
        list->ItemTemplate = item;
        list->ItemParent = go->GetTransform();
        list->OnOverDrag.Add([this](bool end) { overDrags.push_back(end); });
    }

    // One gesture of `items` items to the left (towards higher indices),
    // as a finger moves: pixels per item = radius x step in radians.
    void Drag(float items, int steps = 4) {
        // Arc length per item. With the radius of 300 and the step of 45 degrees that the
        // positions below show, it is 300 · 45 / 57.29578 = 235.62 pixels.
        const float pixelsPerItem = list->Radius * list->ArcAngle / static_cast<float>(list->VisibleCount - 1) / 57.29578f;
        // Rounding to hundredths of a pixel settles the half-item case: 0.5 items are 117.8097
        // pixels and become 117.81, just past the half, so the result does not hang on float
        // error.
        const float distance = std::round(items * pixelsPerItem * 100.0f) / 100.0f;
        PointerEventData data;
        data.position = {500, 500};
        list->OnBeginDrag(data);
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start of the gesture, so steps add up no
            // rounding error. A positive count moves the finger left, which lowers x.
            data.position = {500 - distance * static_cast<float>(i) / static_cast<float>(steps), 500};
            list->OnDrag(data);
        }
        list->OnEndDrag(data);
    }

    ArcScrollList* list = nullptr;
    GameObject* item = nullptr;
    std::vector<bool> overDrags;
};

// A start past the end becomes the last index, so 12 of 10 items gives 9. An empty list has no
// valid index and reports -1.
TEST_F(ArcScrollListTest, SetDataClampsTheStartAndShowsTheItemsAroundIt) {
    list->SetData(10, 12);
    EXPECT_EQ(list->StartIndex, 9);
    EXPECT_EQ(list->ScrollPosition(), 9.0f);

    list->SetData(10, 4);
    // Five slots at 45 degrees reach from -90 to 90 degrees, the start item in the middle and two
    // on each side.
    ASSERT_EQ(list->VisibleItems().size(), 5u);  // 2 .. 6
    EXPECT_EQ(list->VisibleItems().begin()->first, 2);
    auto* top = list->VisibleItems().at(4)->GetRectTransform();
    EXPECT_NEAR(top->AnchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(top->AnchoredPosition().y, 300, 1e-3);
    auto* right = list->VisibleItems().at(5)->GetRectTransform();
    // One step to the right of the top: 300 · sin 45° = 300 · cos 45° = 212.132. The item is
    // turned by the same angle, so it stands along the radius.
    EXPECT_NEAR(right->AnchoredPosition().x, 212.132f, 1e-2);
    EXPECT_NEAR(right->AnchoredPosition().y, 212.132f, 1e-2);
    EXPECT_NEAR(right->LocalEulerAngles().z, -45, 1e-2) << "tilted clockwise";

    list->SetData(0, 0);
    EXPECT_EQ(list->StartIndex, -1);
    EXPECT_TRUE(list->VisibleItems().empty());
}

// Half an item is the threshold: 0.4 falls back to 4 and 0.5 goes on to 5. A drag of three items
// still ends at 5, because the page moves by one from where the gesture began.
TEST_F(ArcScrollListTest, AGesturePagesByOneItemAtMost) {
    struct Case {
        float items;
        int target;
    };
    for (Case c : {Case{0.4f, 4}, Case{0.5f, 5}, Case{3.0f, 5}, Case{-0.4f, 4}, Case{-0.5f, 3}, Case{-3.0f, 3}}) {
        SCOPED_TRACE(c.items);
        list->SetData(10, 4);
        Drag(c.items);
        // The target is settled as soon as the drag ends, while the current index is checked after
        // the snap has had 30 frames, or 0.5 s, to finish.
        EXPECT_EQ(list->TargetItemIndex(), c.target);
        Frames(30);  // past the 0.3 s snap
        EXPECT_EQ(list->CurrentItemIndex(), c.target);
        EXPECT_EQ(list->ScrollPosition(), static_cast<float>(c.target));
    }
}

TEST_F(ArcScrollListTest, DraggingPastTheLastItemIsReportedAndBounded) {
    list->SetData(3, 2);
    PointerEventData data;
    data.position = {500, 500};
    list->OnBeginDrag(data);
    // 300 pixels are about 1.27 items, which would put the position at 3.27 if it were not held at
    // 2.5.
    data.position = {200, 500};  // well over one item
    list->OnDrag(data);
    data.position = {0, 500};
    list->OnDrag(data);
    EXPECT_EQ(list->ScrollPosition(), 2.5f) << "at most half an item past the end";
    // Two drag events past the end give one false: the report comes once for the gesture, not for
    // every move.
    EXPECT_EQ(overDrags, std::vector<bool>{false});
    list->OnEndDrag(data);
    EXPECT_EQ(overDrags, (std::vector<bool>{false, true}));
    Frames(30);
    EXPECT_EQ(list->CurrentItemIndex(), 2);

    overDrags.clear();
    list->SetData(3, 0);
    Drag(-2.0f);
    EXPECT_TRUE(overDrags.empty()) << "pulling before the first item raises nothing";
    Frames(30);
    EXPECT_EQ(list->CurrentItemIndex(), 0);
}

// The blend follows each vertex's height within the list's own range. At y = 10 of 0 to 30 a third
// of the way is done, so green and blue are 255 / 3 = 85. A flat line has no range to divide by
// and takes the bottom colour.
TEST(GradientTextTest, BlendsBottomToTopAndAFlatLineIsAllBottom) {
    GradientText effect;
    effect.topColor = Color(1, 1, 1, 1);
    effect.bottomColor = Color(0, 0, 0, 1);
    TextGenerator unused;
    auto* go = GameObject::Create("G");
    auto* g = go->AddComponent<GradientText>();
    g->topColor = effect.topColor;
    g->bottomColor = Color(1, 0, 0, 1);
    std::vector<TextVertex> tall(4), flat(4);
    for (int i = 0; i < 4; ++i) {
        tall[i].position = {0, static_cast<float>(i) * 10};  // 0, 10, 20, 30
        flat[i].position = {static_cast<float>(i), 5};
    }
    g->ModifyVertices(tall, unused);
    EXPECT_EQ(tall[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tall[3].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(tall[1].color, (Color32{255, 85, 85, 255}));
    g->ModifyVertices(flat, unused);
    for (const auto& v : flat) EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
    Object::DestroyImmediate(go);
}

// The alignment decides which glyph stays in place: the first for left, the last for right, the
// middle one for centre. With five glyphs and a spacing of 10, glyph q moves by 10q, 10(q - 4) or
// 10(q - 2).
TEST(TextSpacingTest, CentredTextSpreadsAboutItsMiddle) {
    struct Case {
        TextAnchor anchor;
        std::vector<float> offsets;
    };
    TextGenerator unused;
    for (const Case& c : {Case{TextAnchor::MiddleCenter, {-20, -10, 0, 10, 20}}, Case{TextAnchor::UpperLeft, {0, 10, 20, 30, 40}},
                          Case{TextAnchor::LowerRight, {-40, -30, -20, -10, 0}}}) {
        auto* go = GameObject::CreateUI("T");
        go->AddComponent<Text>()->SetAlignment(c.anchor);
        auto* spacing = go->AddComponent<UITools::TextSpacing>();
        spacing->Spacing = 10;
        // Four vertices a glyph, all starting at x = 0, so each x after the call is the glyph's
        // offset itself.
        std::vector<TextVertex> v(20);
        spacing->ModifyVertices(v, unused);
        for (int q = 0; q < 5; ++q) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(v[q * 4 + k].position.x, c.offsets[q]);
        }
        Object::DestroyImmediate(go);
    }
}

// A vertical gradient varies along one axis and needs a texture one pixel wide, while a diagonal
// one needs both axes and gets a square. Sizes outside 16 to 2048 are pulled to the nearer limit,
// as 8 and 5000 show.
TEST(GradientImageTest, SamplingSizeIsClampedAndShapesTheTexture) {
    auto* go = GameObject::CreateUI("GI");
    auto* image = go->AddComponent<Image>();
    auto* gradient = go->AddComponent<GradientImage>();
    EXPECT_EQ(gradient->GradientTexture()->Width(), 1);
    EXPECT_EQ(gradient->GradientTexture()->Height(), 256);
    EXPECT_EQ(image->GetSprite()->texture, gradient->GradientTexture());
    // Colour 1 lies at the bottom of a vertical gradient (the texture's last row).
    EXPECT_EQ(gradient->GradientTexture()->GetPixel(0, 255), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(gradient->GradientTexture()->GetPixel(0, 0), (Color32{0, 0, 0, 255}));

    gradient->SetSamplingSize(8);
    EXPECT_EQ(gradient->SamplingSize(), 16);
    gradient->SetSamplingSize(5000);
    EXPECT_EQ(gradient->SamplingSize(), 2048);
    // The direction is set before the size, so the 16 by 16 texture read below was asked for with
    // the diagonal already chosen.
    gradient->Direction = GradientImage::GradientDirection::DiagonalRight;
    gradient->SetSamplingSize(16);
    EXPECT_EQ(gradient->GradientTexture()->Width(), 16);
    EXPECT_EQ(gradient->GradientTexture()->Height(), 16);
    EXPECT_EQ(gradient->GradientTexture()->GetPixel(15, 15), (Color32{255, 255, 255, 255})) << "lower right";
    Object::DestroyImmediate(go);
}

// Loads three string entries: a plain one, one with two placeholders, and one whose placeholder
// {2} needs at least three arguments.
class LanguagesTextTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GameFramework::Config::ConfigTables::Instance().LoadStringTable(
            R"({"StringDescriptions":[{"id":5,"key":"a","description":"Hello"},{"id":6,"key":"b","description":"{0} of {1}"},{"id":7,"key":"c","description":"bad {2}"}]})");
    }
    void TearDown() override {
        GameFramework::Config::ConfigTables::Instance().Deinit();
        PlayerTest::TearDown();
    }
    template <class T>
    Text* Make(std::int16_t id, std::vector<std::string> args = {}) {
        auto* go = GameObject::CreateUI("L");
        // The label has to find its ID and arguments set when it becomes active, so the object
        // stays inactive until both are in place. Adding the label to an active object would let
        // it run before LanguageID is assigned.
        go->SetActive(false);
        auto* text = go->AddComponent<Text>();
        // A text of its own makes it visible whether the label replaced it: "template" remains
        // when the ID has no entry.
        text->SetText("template");
        auto* label = go->AddComponent<T>();
        label->LanguageID = id;
        if constexpr (std::is_same_v<T, LanguagesFormatText>) label->FormatArgs = std::move(args);
        go->SetActive(true);
        return text;
    }
};

TEST_F(LanguagesTextTest, ShowsTheEntryOrKeepsTheTemplateTextAndLogsTheId) {
    EXPECT_EQ(Make<LanguagesText>(5)->GetText(), "Hello");
    qmtest::LogCapture log;
    EXPECT_EQ(Make<LanguagesText>(99)->GetText(), "template");
    EXPECT_TRUE(log.Contains("StringTableDict字典中没有 id == 99 的键值对"));
}

// There are two fallbacks. An entry that cannot be formatted is shown raw, while an ID without an
// entry leaves the template text. For entry 7 a single argument fills just index 0, so {2} fails
// and "bad {2}" is shown.
TEST_F(LanguagesTextTest, FormatTextFillsItsArgumentsAndShowsTheEntryWhenFormattingFails) {
    EXPECT_EQ(Make<LanguagesFormatText>(6, {"3", "5"})->GetText(), "3 of 5");
    EXPECT_EQ(Make<LanguagesFormatText>(6)->GetText(), "{0} of {1}") << "no arguments: the entry as it is";
    qmtest::LogCapture log;
    EXPECT_EQ(Make<LanguagesFormatText>(7, {"x"})->GetText(), "bad {2}");
    EXPECT_TRUE(log.Contains("LanguagesFormat failed for text ID 7: "));
    EXPECT_EQ(Make<LanguagesFormatText>(98, {"x"})->GetText(), "template");
    EXPECT_TRUE(log.Contains("StringTableDict字典中没有 id == 98 的键值对"));
}

class EffectDelayTest : public qmtest::PlayerTest {};

// A delay of 15 units at two frames each is 30 frames, so the target is still hidden after 29 and
// appears on the next one. Disabling the delay's object hides the target again.
TEST_F(EffectDelayTest, Frame30CountsTwoFramesAPerDelayUnit) {
    auto* go = GameObject::Create("E");
    // The object is inactive while the fields are set, so the count begins with the final delay
    // and type when it is activated.
    go->SetActive(false);
    auto* target = GameObject::Create("Target");
    target->SetActive(false);
    auto* delay = go->AddComponent<EffectDelay>();
    delay->TargetObject = target;
    delay->_delayTime = 15;
    delay->_delayType = EffectDelay::DelayType::Frame30;
    go->SetActive(true);
    Frames(29);
    EXPECT_FALSE(target->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(target->ActiveSelf()) << "half a second at 60 frames a second";
    go->SetActive(false);
    EXPECT_FALSE(target->ActiveSelf());
}

class ArcItemViewTest : public qmtest::PlayerTest {
protected:
    void TearDown() override {
        DataCenter::Instance().Deinit();
        GameFramework::Config::ConfigTables::Instance().Deinit();
        PlayerTest::TearDown();
    }
};

TEST_F(ArcItemViewTest, SetupNamesTheCountryAndFillsThePhotosInOrder) {
    GameFramework::Config::ConfigTables::Instance().LoadMainLevelAndroid(
        "LevelID,LevelName,LevelNameIN\nint,string,string\n1,a,a\n2,b,b\n");
    BadgeCountryData country;
    country.country = "Canada";
    // Won, in play, reached by neither: a cut country of three places.
    for (int i = 0; i < 3; ++i) country.badges.push_back({10 + i, i == 0, 100 * i + 1, 100 * i + 100, "img"});
    // The blank country at index 0 makes Setup(1) prove that it looks up the index it is given.
    DataCenter::Instance().BadgeDatas = {BadgeCountryData{}, country};
    // Id 11 makes the second place the one in play, which leaves the third not yet reached.
    DataCenter::Instance().CurrentBgSetId = 11;
    auto* go = GameObject::CreateUI("Item");
    auto* view = go->AddComponent<ArcItemView>();
    view->CountryTxt = go->AddComponent<Text>();
    // Four slots for three places, so the one left over has to be hidden.
    for (int i = 0; i < 4; ++i) {
        auto* photo = GameObject::CreateUI("Photo", go->GetTransform())->AddComponent<BadgePhoto>();
        photo->LvTxt = photo->GetGameObject()->AddComponent<Text>();
        photo->BgImg = GameObject::CreateUI("Bg", photo->GetTransform())->AddComponent<Image>();
        photo->BadgeImg = GameObject::CreateUI("Badge", photo->GetTransform())->AddComponent<Image>();
        photo->BadgeImg1 = GameObject::CreateUI("Badge1", photo->GetTransform())->AddComponent<Image>();
        photo->BgSuoObj = GameObject::CreateUI("Lock", photo->GetTransform());
        photo->BadgeSuoObj = GameObject::CreateUI("BadgeLock", photo->GetTransform());
        view->badgePhotos.push_back(photo);
    }
    view->Setup(1);
    EXPECT_EQ(view->CountryTxt->GetText(), "- Canada -");
    EXPECT_EQ(view->badgePhotos[2]->Data().id, 12);
    EXPECT_EQ(view->badgePhotos[2]->LvTxt->GetText(), "Lv.201~Lv.300");
    EXPECT_FALSE(view->badgePhotos[3]->GetGameObject()->ActiveSelf()) << "no fourth place: its slot is hidden";

    struct Expect {
        bool badgeLock, unlock, badgeShown, inPlayMarks, lockMarks;
        engine::UIMaterial material;
    };
    // Rows are won, in play and not reached. IsBadgeLock holds for the first two, IsUnlock just
    // for the one in play, and the grey material with the lock mark belongs to the place not
    // reached.
    const Expect expected[] = {{true, false, true, false, false, engine::UIMaterial::Default},
                               {true, true, true, true, false, engine::UIMaterial::Default},
                               {false, false, false, false, true, engine::UIMaterial::Grey}};
    for (int i = 0; i < 3; ++i) {
        const auto* photo = view->badgePhotos[static_cast<std::size_t>(i)];
        const auto& e = expected[i];
        EXPECT_EQ(photo->IsBadgeLock(), e.badgeLock) << i;
        EXPECT_EQ(photo->IsUnlock(), e.unlock) << i;
        EXPECT_EQ(photo->BadgeImg->GetGameObject()->ActiveSelf(), e.badgeShown) << i;
        EXPECT_EQ(photo->BadgeImg1->GetGameObject()->ActiveSelf(), e.inPlayMarks) << i;
        EXPECT_EQ(photo->BadgeSuoObj->ActiveSelf(), e.inPlayMarks) << i;
        EXPECT_EQ(photo->BgSuoObj->ActiveSelf(), e.lockMarks) << i;
        EXPECT_EQ(photo->BgImg->GetMaterial(), e.material) << i;
    }

    // Past the last place nothing is in play: the place in play is saved as won.
    view->badgePhotos[1]->SetData(country.badges[1], 11, true);
    // The id passed still matches this place and its data is not marked as won, so it is the last
    // argument, true, that takes away the in-play state.
    EXPECT_FALSE(view->badgePhotos[1]->IsUnlock());
    EXPECT_FALSE(view->badgePhotos[1]->BadgeSuoObj->ActiveSelf());
    Frames(3);  // the pictures' loads end
}

}  // namespace

namespace {

class ButtonAnimatorTest : public qmtest::PlayerTest {
protected:
    void TearDown() override {
        // The audio manager is a singleton too, so whatever a click started in it ends with the
        // test.
        AudioManager::Instance().Deinit();
        PlayerTest::TearDown();
    }
};

TEST_F(ButtonAnimatorTest, ClicksOnlyWhileInteractableAndAMissingAnimatorIsLogged) {
    // The capture is made first because the message about the missing animator is logged while the
    // component is being added. The button goes on working without one, as the click below shows.
    qmtest::LogCapture log;
    auto* go = GameObject::CreateUI("btn");
    auto* button = go->AddComponent<ButtonAnimator>();
    EXPECT_TRUE(log.Contains("Animator component is missing on the button."));
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    PointerEventData data;
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    button->OnPointerClick(data);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

class SmallWidgetsTest : public qmtest::PlayerTest {};

TEST_F(SmallWidgetsTest, VectorShadowFollowsItsTargetAfterEachFrame) {
    auto* parent = GameObject::CreateUI("Parent");
    auto* target = GameObject::CreateUI("Target", parent->GetTransform());
    auto* shadowObject = GameObject::CreateUI("Shadow", parent->GetTransform());
    auto* shadow = shadowObject->AddComponent<UITools::VectorShadow>();
    shadow->Target = target->GetTransform();
    target->GetTransform()->SetLocalPosition({5, 5, 0});
    target->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    Step();
    Vector3 p = shadowObject->GetTransform()->LocalPosition();
    // The shadow sits at the target's position plus (11, -11): 5 + 11 = 16 and 5 - 11 = -6. The
    // offset is not turned by the target's 30 degrees, though the shadow takes over that rotation.
    EXPECT_NEAR(p.x, 16, 1e-4);
    EXPECT_NEAR(p.y, -6, 1e-4);
    EXPECT_NEAR(shadowObject->GetTransform()->LocalEulerAngles().z, 30, 1e-3);
}

TEST_F(SmallWidgetsTest, CustomInputFieldReportsTapsAndLostFocus) {
    auto* go = GameObject::CreateUI("Field");
    auto* field = go->AddComponent<CuntomInputField>();
    int selects = 0, deselects = 0;
    field->OnSelectAction = [&] { ++selects; };
    field->OnDeselectAction = [&] { ++deselects; };
    PointerEventData up;
    BaseEventData base;
    field->OnPointerUp(up);
    field->OnDeselect(base);
    field->OnDeselect(base);
    EXPECT_EQ(selects, 1);
    // Each loss of focus is reported as it comes. The second call counts although no tap came
    // between the two.
    EXPECT_EQ(deselects, 2);
}

}  // namespace
