/*
 * Drives sliders, input fields and buttons the way a player would, with scripted pointer and
 * keyboard input, and checks their values, events and the parts they move. Input is queued first
 * and takes effect when Step or Frames runs, so a check has to come after one of them. Calls on a
 * control itself act at once. Further cases build controls from a JSON template and move a
 * button's click event out from under it.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Clipboard.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewTemplate.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class ControlsTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        // The base class sets up first, and the screen size is fixed before the canvas is made.
        // The canvas has no scaler, so one unit is one pixel.
        PlayerTest::SetUp();
        Screen::SetSize(1000, 2000);
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    }
    // An object of the given size with its centre at a screen point.
    GameObject* At(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        auto* go = GameObject::CreateUI(name, parent ? parent : canvas->GetTransform());
        auto* rt = go->GetRectTransform();
        // Anchoring to the canvas's bottom-left corner turns the anchored position into a screen
        // point. With a parent given, the default anchors stay and the centre is relative to that
        // parent.
        if (!parent) {
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
        }
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta(size);
        go->AddComponent<Image>();
        return go;
    }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, SliderValueClampsRoundsAndMovesItsFillAndHandle) {
    auto* go = At("Slider", {500, 500}, {400, 40});
    auto* slider = go->AddComponent<Slider>();
    auto* fill = GameObject::CreateUI("Fill", go->GetTransform())->GetRectTransform();
    auto* handle = GameObject::CreateUI("Handle", go->GetTransform())->GetRectTransform();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->OnValueChanged.Add([&](float v) { seen.push_back(v); });

    slider->SetValue(2.5f);
    // The range is 0 to 10, so 2.5 lies a quarter along; the fill's far edge and the handle share
    // that anchor.
    EXPECT_EQ(fill->AnchorMax().x, 0.25f);
    EXPECT_EQ(handle->AnchorMin().x, 0.25f);
    slider->SetValue(99);
    EXPECT_EQ(slider->Value(), 10.0f);
    slider->SetValue(10);  // unchanged: no event
    // Turning whole numbers on raises no event here because 10 is already whole. The 3.4 that
    // follows is rounded to 3 before listeners see it.
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    slider->SetValueWithoutNotify(7);
    // Four changes are missing on purpose: 99 arrives clamped as 10, the repeated 10 is no change,
    // and 7 was set without notice although it still moves the slider.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 3}));
    EXPECT_EQ(slider->NormalizedValue(), 0.7f);

    slider->SetDirection(Slider::Direction::RightToLeft);
    // The fill now hangs on the right edge and reaches back by the value: 1 - 0.7 = 0.3.
    EXPECT_NEAR(fill->AnchorMin().x, 0.3f, 1e-6f);
    EXPECT_EQ(fill->AnchorMax().x, 1.0f);

    auto* filled = fill->GetGameObject()->AddComponent<Image>();
    // A filled image shows the value by its fill amount. It is added after SetFillRect, so the
    // slider has to find it when the value next changes.
    filled->SetType(Image::Type::Filled);
    slider->SetValue(5);
    EXPECT_EQ(filled->FillAmount(), 0.5f);
}

TEST_F(ControlsTest, SliderFollowsThePointerWhileInteractable) {
    // The slider spans x from 300 to 700, so a pointer at 400 gives 100 / 400 = 0.25 and one at
    // 650 gives 350 / 400 = 0.875.
    auto* go = At("Slider", {500, 500}, {400, 40});
    auto* slider = go->AddComponent<Slider>();
    ScriptedInput::Press({400, 500});  // a quarter along
    Step();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5f);
    ScriptedInput::Move({650, 505});
    ScriptedInput::Release({650, 505});
    Frames(3);
    EXPECT_NEAR(slider->Value(), 0.875f, 1e-5f);

    slider->SetInteractable(false);
    // The left end would set the value to 0, so an unchanged value shows that the tap was ignored.
    ScriptedInput::Tap({300, 500});
    Frames(2);
    EXPECT_NEAR(slider->Value(), 0.875f, 1e-5f);
}

TEST_F(ControlsTest, InputFieldFocusesOnPressAndEndsOnAPressElsewhere) {
    auto* go = At("Field", {500, 500}, {400, 80});
    auto* field = go->AddComponent<InputField>();
    auto* label = GameObject::CreateUI("Label", go->GetTransform())->AddComponent<Text>();
    auto* hint = GameObject::CreateUI("Hint", go->GetTransform())->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(3);
    At("Elsewhere", {100, 100}, {50, 50});
    std::vector<bool> focus;
    std::vector<std::string> ended;
    field->OnFocusChanged.Add([&](bool f) { focus.push_back(f); });
    field->OnEndEdit.Add([&](const std::string& t) { ended.push_back(t); });

    field->InsertText("ignored");  // not focused
    EXPECT_EQ(field->GetText(), "");
    // The hint shows while the field is empty and goes away once it holds text.
    EXPECT_TRUE(hint->Enabled());
    ScriptedInput::Tap({500, 500});
    Frames(2);
    EXPECT_TRUE(field->IsFocused());
    // Four characters against a limit of three: the part that fits is kept instead of refusing the
    // whole text.
    field->InsertText("汉字ab");
    EXPECT_EQ(field->GetText(), "汉字a");  // three characters, not bytes
    EXPECT_EQ(label->GetText(), "汉字a");
    EXPECT_FALSE(hint->Enabled());
    // Removes one whole character, not its last byte, which would leave broken UTF-8 behind had
    // the last one been an ideograph.
    field->Backspace();
    EXPECT_EQ(field->GetText(), "汉字");

    ScriptedInput::Tap({100, 100});
    Frames(2);
    EXPECT_FALSE(field->IsFocused());
    // One entry each way: neither the typing nor the release of the pointer may raise the event
    // again.
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    EXPECT_EQ(ended, (std::vector<std::string>{"汉字"}));
}

TEST_F(ControlsTest, AFocusedFieldTakesTheKeyboardAtItsCaret) {
    auto* go = At("Field", {500, 500}, {600, 80});
    auto* field = go->AddComponent<InputField>();
    auto* label = GameObject::CreateUI("Label", go->GetTransform())->AddComponent<Text>();
    label->GetRectTransform()->SetAnchorMin({0, 0});
    label->GetRectTransform()->SetAnchorMax({1, 1});
    label->SetFontSize(40);
    field->SetTextComponent(label);
    std::vector<std::string> ended;
    field->OnEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    // Only queues the key; nothing reacts until the next Step.
    auto key = [](KeyCode k, bool ctrl = false) { Input::PushKey({k, ctrl, false}); };

    // Unfocused, the keyboard is the game's: keys and text are read as they came.
    key(KeyCode::LeftArrow);
    Input::PushText("q");
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_EQ(Input::InputString(), "q");
    EXPECT_FALSE(Input::TextInputActive());

    ScriptedInput::Tap({500, 500});
    Frames(2);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    Input::PushText("héllo");
    // Keys and text are handled in the order they were pushed, within one step. The caret stands
    // at 5 after "héllo", goes back to 3, and X goes in there.
    key(KeyCode::LeftArrow);
    key(KeyCode::LeftArrow);
    Input::PushText("X");
    Step();
    EXPECT_EQ(field->GetText(), "hélXlo");
    // The caret counts characters: the é is two bytes long, so a byte offset would be 5.
    EXPECT_EQ(field->CaretPosition(), 4);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow)) << "the field took it";
    EXPECT_EQ(Input::InputString(), "");
    ASSERT_NE(field->Caret(), nullptr);
    // Kept for comparison with the bar's place at the start of the text, further down.
    const float afterX = field->Caret()->AnchoredPosition().x;

    // Each step goes on from the text and caret the one before it left, so their order matters and
    // a step cannot be dropped or moved alone.
    const struct {
        const char* name;
        std::function<void()> keys;
        const char* text;
        int caret;
    } steps[] = {
        {"Home, then Backspace at the start does nothing", [&] { key(KeyCode::Home); key(KeyCode::Backspace); }, "hélXlo", 0},
        {"Delete takes the character after the caret", [&] { key(KeyCode::Delete); }, "élXlo", 0},
        {"Right over a two-byte letter", [&] { key(KeyCode::RightArrow); key(KeyCode::Backspace); }, "lXlo", 0},
        {"End, then Delete at the end does nothing", [&] { key(KeyCode::End); key(KeyCode::Delete); }, "lXlo", 4},
        {"PageUp and PageDown are the ends of one line", [&] { key(KeyCode::PageUp); Input::PushText("<"); key(KeyCode::PageDown); Input::PushText(">"); }, "<lXlo>", 6},
        {"Up and Down too", [&] { key(KeyCode::UpArrow); key(KeyCode::DownArrow); key(KeyCode::Backspace); }, "<lXlo", 5},
        {"controls and broken bytes are dropped, breaks and tabs are blanks", [&] { Input::PushText("a\r\nb\x01\tc\xff"); }, "<lXloa b c", 10},
        {"a plain letter key types nothing (its text does)", [&] { key(KeyCode::V); }, "<lXloa b c", 10},
    };
    // In the step with control characters, the carriage return and newline together become one
    // blank and the tab another, while \x01 and \xff vanish. That adds "a b c", five characters,
    // and takes the caret from 5 to 10.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.keys();
        Step();
        EXPECT_EQ(field->GetText(), s.text);
        EXPECT_EQ(field->CaretPosition(), s.caret);
    }
    key(KeyCode::Home);
    Step();
    EXPECT_LT(field->Caret()->AnchoredPosition().x, afterX) << "the caret bar moves with the caret";

    // The clipboard: Ctrl+C copies the whole text, Ctrl+V pastes at the caret.
    key(KeyCode::C, true);
    Step();
    EXPECT_EQ(Clipboard::GetText(), "<lXloa b c");
    // Pasted text is filtered like typed text, so its line break becomes a blank. The caret is
    // still at 0 from Home, which puts the paste in front.
    Clipboard::SetText("Z\nZ");
    key(KeyCode::V, true);
    Step();
    EXPECT_EQ(field->GetText(), "Z Z<lXloa b c");

    // The limit takes what fits, wherever the caret is.
    field->SetText("abc");
    field->SetCharacterLimit(5);
    field->SetCaretPosition(1);
    // Three of five characters are used, so X and Y go in after the "a" and the rest is dropped.
    // The caret moves from 1 to 3.
    Input::PushText("XYZW");
    Step();
    EXPECT_EQ(field->GetText(), "aXYbc");
    EXPECT_EQ(field->CaretPosition(), 3);

    // Enter and Escape end the edit and keep the text.
    for (KeyCode k : {KeyCode::Return, KeyCode::Escape}) {
        SCOPED_TRACE(KeyName(k));
        ended.clear();
        // The key of each round ends the edit, so the field has to be opened again, and the list
        // is cleared to count one event per round.
        field->ActivateInputField();
        key(k);
        Step();
        EXPECT_FALSE(field->IsFocused());
        EXPECT_FALSE(field->Caret()->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(Input::TextInputActive());
        // Ending the edit also gives up the selection, so later keys go back to the game.
        EXPECT_EQ(EventSystem::Instance().CurrentSelectedGameObject(), nullptr);
        EXPECT_EQ(ended, (std::vector<std::string>{"aXYbc"}));
        EXPECT_FALSE(Input::GetKeyDown(k)) << "the field took it";
    }
}

TEST_F(ControlsTest, TemplatesWireControlsToTheirParts) {
    // References to parts are paths below the root, such as "Volume/Fill". The slider and the
    // field name their own children, so the links can only be made once those children exist.
    nlohmann::json tree = nlohmann::json::parse(R"({
      "name": "Root", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "btn_Play", "rect": {"size": [200, 80]},
         "components": [{"type": "Image"}, {"type": "Button", "interactable": false, "targetGraphic": "btn_Play"}]},
        {"name": "Volume", "rect": {"size": [300, 30]},
         "components": [{"type": "Slider", "maxValue": 4, "value": 1, "wholeNumbers": true, "fillRect": "Volume/Fill"}],
         "children": [{"name": "Fill", "rect": {}}]},
        {"name": "Name", "rect": {"size": [300, 60]},
         "components": [{"type": "InputField", "characterLimit": 8, "text": "Bob", "textComponent": "Name/Text"}],
         "children": [{"name": "Text", "rect": {}, "components": [{"type": "Text"}]}]}
      ]})");
    GameObject* root = Instantiate(tree);
    auto* button = root->GetTransform()->Find("btn_Play")->GetGameObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Interactable());
    // The name in targetGraphic leads to the button's own object, and from there to its Image.
    EXPECT_EQ(button->TargetGraphic(), button->GetGameObject()->GetComponent<Image>());
    auto* slider = root->GetTransform()->Find("Volume")->GetGameObject()->GetComponent<Slider>();
    EXPECT_EQ(slider->Value(), 1.0f);
    // A value of 1 out of 4 reaches the fill, so the range and the link both took effect, whatever
    // order the template applied them in.
    EXPECT_EQ(slider->FillRect()->AnchorMax().x, 0.25f);
    auto* field = root->GetTransform()->Find("Name")->GetGameObject()->GetComponent<InputField>();
    EXPECT_EQ(field->TextComponent()->GetText(), "Bob");

    // A clone's button starts without the original's listeners.
    int clicks = 0;
    // The original needs a listener here, or a count of zero on the clone would prove nothing.
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* copy = Scene::Instance().Instantiate(button->GetGameObject(), canvas->GetTransform());
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.ListenerCount(), 0u);
}

TEST_F(ControlsTest, AButtonsClickEventCanBeTakenOverByAGate) {
    auto* button = At("btn_Hint", {500, 500}, {100, 100})->AddComponent<Button>();
    std::vector<std::string> handled;
    button->onClick.AddListener([&](const std::string& name) { handled.push_back(name); });
    // Moving the event out leaves the button with an empty one, ready for the gate as its only
    // listener. The first handler now lives in the moved event and runs only when the gate invokes
    // it.
    ButtonClickedEvent taken = std::move(button->onClick);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    bool open = false;
    // Holds references to the flag and the moved event, so both have to outlive every press of the
    // button.
    button->onClick.AddListener([&](const std::string& name) {
        if (open) taken.Invoke(name);
    });
    button->Press();
    open = true;
    button->Press();
    // Only the second press got through, and the handler received the name of the button's object.
    EXPECT_EQ(handled, (std::vector<std::string>{"btn_Hint"}));
}

}  // namespace
