#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/text/TextAnchor.h"

namespace engine {
class RectTransform;
}

namespace Pryglass::Box {

// One widget of the box's retained-mode UI: a UI object carrying this
// component, which keeps what the widget shows (text, style, value) and what
// it does (click, change). Present() gives it its look (pictures, text, an
// engine Button or InputField) from its kind and style and keeps that in step
// once a frame, so panels drive widgets only through these fields.
class DebugWidget : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;  // handlers belong to their panel

    enum class Kind {
        Element, ScrollView, Label, Button, EnumField, IntegerField, FloatField, TextField, ListView, Toggle
    };

    Kind kind = Kind::Element;
    std::string text;                  // a label's or button's text, a field's label
    std::optional<std::string> value;  // a field's value as text; none: no text at all
    std::vector<std::string> choices;  // an enumeration field's names, by value
    bool enabled = true;
    bool visible = true;  // a hidden widget takes no room and cannot be pressed
    bool selected = false;  // a tab's page is the one shown
    double increment = 1;   // what one Step adds to an integer field
    std::any userData;    // what the owner bound to this widget (a list row's item)

    // Looks.
    int fontSize = 24;
    engine::Color color{1, 1, 1, 1};
    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft;
    bool bold = false;
    engine::Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    bool wrap = false;  // a label's text wraps at white space
    bool richText = true;  // a label reads <b>, <color=...> as markup
    // A label's text is cut, with "…", past this many characters (a list
    // row's one line, a 1 MB message); 0: never.
    int ellipsis = 0;
    std::string styleClass;
    std::string picture;  // a button's own picture (a catalogue address) in place of its style's
    float maxHeight = -1;        // none
    float minHeight = -1;        // none
    float height = -1;           // a fixed height; none
    float minWidth = -1;         // none
    float labelMinWidth = -1;    // none
    float labelMarginLeft = 0;
    float borderTopWidth = 0;
    engine::Color borderTopColor{0, 0, 0, 0};
    // Layout, as the box's flexible rows and columns read it.
    bool row = false;
    std::string justifyContent = "flex-start";  // or "space-between"
    float flexGrow = 0, flexShrink = 1;
    float marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;
    float paddingLeft = 0, paddingBottom = 0, paddingTop = 0, paddingRight = 0;
    engine::TextAnchor childAlignment = engine::TextAnchor::UpperLeft;  // a row or column's items
    // Which ways a scroll view scrolls; a scroll view clips what it holds.
    bool horizontalScroll = false, verticalScroll = true;
    engine::Color backgroundColor{0, 0, 0, 0};
    float borderRadius = 0;
    float opacity = 1;
    // Placed at these offsets from its parent's top right corner instead of
    // in the flow; none (-1) keeps it in the flow.
    float top = -1, right = -1;

    engine::Event<> clicked;
    engine::Event<const std::optional<std::string>&> changed;

    // A list view of itemCount items, each fixedItemHeight high. Only the
    // rows in view exist: made by makeItem as the view needs them, and filled
    // by bindItem with the item's index whenever a row shows another item.
    // Refresh takes a new itemCount and binds the rows in view again.
    float fixedItemHeight = -1;
    std::function<DebugWidget*()> makeItem;
    std::function<void(DebugWidget* row, int index)> bindItem;
    int itemCount = 0;
    void Refresh();
    // The rows in view, in item order.
    std::vector<DebugWidget*> Rows() const;
    // The item a row of this list shows; -1 for none.
    int IndexOf(const DebugWidget* row) const;
    // Rows made so far, in view or kept for reuse.
    int CreatedRows() const;
    // A tap on a row selects its item; an index outside the items clears
    // the selection (-1). Raised with the new selection.
    int selectedIndex = -1;
    engine::Event<int> selectionChanged;
    void Select(int index);
    // Scrolls so the item is in view (first, or last for ScrollToEnd).
    void ScrollToIndex(int index);
    void ScrollToEnd();
    // Scrolls a list or scroll view by whole views (negative: up).
    void ScrollPages(int pages);
    // The first item in view; 0 when none.
    int FirstVisibleIndex() const;

    // What the user does. A toggle's click flips its value ("True" /
    // "False") and raises changed; an enumeration field's moves to the next
    // choice.
    void Click();
    void SetValue(std::optional<std::string> newValue);
    // An integer field's value plus `steps` increments, raised as changed;
    // nothing when the value is not a whole number or the sum leaves int.
    void Step(int steps);
    bool IsOn() const { return value && *value == "True"; }

    // Builds this widget's look once, then brings it and everything under it
    // in step with the fields above. Runs by itself once a frame.
    void Present();

    // The field's value read as a number; 0 when it is not one.
    int IntValue() const;
    float FloatValue() const;

    // The first widget named `name` under this one, at any depth; none.
    DebugWidget* Find(const std::string& name) const;
    // The widgets directly under this one (a scroll view's or list's: under
    // its content), in order.
    std::vector<DebugWidget*> Children() const;
    // Where children go: a scroll view's or list's content, else itself.
    engine::RectTransform* ContentRect() const;
    // Removes and destroys everything under this one, at once.
    void Clear();

protected:
    void LateUpdate() override;

private:
    void Dress();
    void DressScroll();
    void Sync();
    void SyncScroll();
    engine::RectTransform* Content() const;
    bool dressed_ = false;
    engine::Ref<engine::GameObject> content_;  // a scroll view's or list's
    engine::Ref<engine::GameObject> input_;    // an entry field's, named as the widget
};

// Builders of the box's styled widgets. Each returns a new, unattached
// widget; the caller sets it up and adds it to its parent (Add).
class UIFactory {
public:
    // At most 40 high, text centred, white, size 24, style class "CommonButton".
    static DebugWidget* CreateButton();
    // A button for a tab bar: text centred, white, size 26, bold, style class "TabBar".
    static DebugWidget* CreateTab();
    // A heading: middle-left, white, size 28, bold, outlined in black 0.5 wide.
    static DebugWidget* CreateTitleLabel();
    // Secondary text: middle-left, grey (0.5, 0.5, 0.5), size 26, bold.
    static DebugWidget* CreateSubLabel();
    // A drop-down over `names`; its label has no minimum width, size 24, white.
    static DebugWidget* CreateEnumField(std::vector<std::string> names);
    // Middle-left, white, size 24.
    static DebugWidget* CreateLabel();
    // A True/False switch shown as a button: text centred, white, size 24,
    // at most 40 high, style class "CommonButton"; starts on ("True"). With a
    // text it shows "☑ text" or "☐ text", else its value.
    static DebugWidget* CreateToggle();
    // A one-line entry of `kind` (TextField, IntegerField, FloatField): black
    // text middle-left, size 24, growing to fill, on a white face rounded by
    // 12; its label 6 from the left edge, the entry itself bare.
    static DebugWidget* CreateTextField(DebugWidget::Kind kind = DebugWidget::Kind::TextField);

    // A picture of the box by catalogue address, loaded once; none when the
    // catalogue lacks it.
    static engine::SpritePtr Picture(const std::string& address);

    // Plain elements the builders above do not style. Style classes
    // "BorderBox" (a framed box) and "Divider" (a rule down the left side)
    // give an element its look.
    static DebugWidget* CreateElement(DebugWidget::Kind kind, std::string name);
    // An element a page builds ahead of its tab, kept aside inactive: not
    // laid out nor presented each frame until Add places it.
    static DebugWidget* CreateAside(DebugWidget::Kind kind, std::string name);
    // Puts `widget` last under `parent` (a null parent leaves it on its own);
    // under a scroll view or list, into its content. Placed, it is active.
    static DebugWidget* Add(engine::RectTransform* parent, DebugWidget* widget);
    static DebugWidget* Add(DebugWidget* parent, DebugWidget* widget);
};

}  // namespace Pryglass::Box
