/*
 * Makes the debug box's widgets and keeps the engine components behind them in step with their
 * plain fields. The factory functions create an object with a DebugWidget and set its fields;
 * Dress adds the components for its kind once, and Sync copies the fields into them each time
 * Present runs, from the outermost widget down. Input goes the other way: an engine Button calls
 * Click and an input field hands over its typed text, and either can end in SetValue, which tells
 * the listeners. List rows come from a VirtualList, which learns of a new itemCount through
 * Refresh.
 */
#include "debugbox/UIFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "debugbox/DebugGui.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Number.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"

namespace Pryglass::Box {

namespace {

// The box's pictures, loaded once; none where the catalogue lacks them
// (tests without assets), so a widget then shows its text only.
engine::SpritePtr LoadPicture(const std::string& address) {
    // A missing or failed picture is stored as null too, so Sync, which asks for pictures on every
    // pass, does not repeat the lookup.
    static std::map<std::string, engine::SpritePtr> cache;
    auto it = cache.find(address);
    if (it != cache.end()) return it->second;
    engine::SpritePtr sprite;
    auto& catalog = engine::AssetCatalog::Instance();
    if (catalog.IsInitialized()) {
        if (auto location = catalog.Find(address)) {
            try {
                auto handle = catalog.Load<engine::Sprite>(*location);
                sprite = handle.WaitForCompletion();
            } catch (...) {
                sprite = nullptr;
            }
        }
    }
    cache[address] = sprite;
    return sprite;
}

const engine::Color kInk{0.18f, 0.2f, 0.24f, 1};  // text on the white field faces

// Fills the parent, with `inset` taken off the left and right only: in a parent 100 wide, an inset
// of 8 leaves 84, at full height.
engine::RectTransform* Stretch(engine::GameObject* object, float inset) {
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({inset, 0});
    rect->SetOffsetMax({-inset, 0});
    return rect;
}

// Finds the named child or makes it, so asking twice for the same name gives the same object.
// Dress relies on that for a button's "_Text".
engine::GameObject* Part(engine::GameObject* owner, const char* name) {
    auto* found = owner->GetTransform()->Find(name);
    if (found) return found->GetGameObject();
    auto* part = engine::GameObject::CreateUI(name);
    part->GetTransform()->SetParent(owner->GetTransform(), false);
    return part;
}

// The text takes no raycasts, so a tap on a caption reaches the button or field face behind it.
engine::Text* AddText(engine::GameObject* object) {
    auto* text = object->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return text;
}

// The colour is a parameter of its own because an enum field's text is drawn in kInk and not in
// the widget's colour.
void StyleText(engine::Text* text, const DebugWidget& w, const std::string& content, engine::Color color) {
    text->SetText(content);
    text->SetFontSize(w.fontSize);
    text->SetFontStyle(w.bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    text->SetAlignment(w.alignment);
    text->SetColor(color);
}

// The kinds made of a label and an input side by side. IsEntry below leaves out EnumField, which
// is tapped through its choices and not typed into.
bool IsField(DebugWidget::Kind kind) {
    return kind == DebugWidget::Kind::TextField || kind == DebugWidget::Kind::IntegerField ||
           kind == DebugWidget::Kind::FloatField || kind == DebugWidget::Kind::EnumField;
}

// Taps and scripted clicks reach a widget through an engine Button on it.
void AddButton(DebugWidget* widget) {
    auto* button = widget->GetGameObject()->AddComponent<engine::Button>();
    // The button sits on the widget's own object, so the plain pointer is good for as long as the
    // button can fire.
    button->onClick.AddListener([widget] { widget->Click(); });
}

}  // namespace

namespace {

constexpr const char* kContentName = "Content";
// The leading underscore matters: Clear keeps children whose names start with one, so these parts
// outlive the content drawn over them.
constexpr const char* kBackgroundName = "_Background";
constexpr const char* kRuleName = "_Rule";
// A list without a height of its own shows at most this much before it
// scrolls, so a long list never makes a page as tall as all its rows.
constexpr float kListMaxHeight = 400;

// What faces and frames are drawn with: the art kit's white rounded frame,
// tinted.
constexpr const char* kFramePicture = "Panels/Photo.png";
// The box's glass lightened: opaque, as the glass under it is, so a frame
// copies its face rather than blending it.
const engine::Color kBorderBoxTint{0.27f, 0.38f, 0.33f, 1};
const engine::Color kDividerTint{1, 1, 1, 0.35f};
const engine::Color kSelectedRowTint{0.55f, 0.8f, 1, 0.35f};

// The kinds whose children hang under a separate Content object and not directly under the widget.
bool IsScroll(DebugWidget::Kind kind) {
    return kind == DebugWidget::Kind::ScrollView || kind == DebugWidget::Kind::ListView;
}

bool IsEntry(DebugWidget::Kind kind) {
    return kind == DebugWidget::Kind::TextField || kind == DebugWidget::Kind::IntegerField ||
           kind == DebugWidget::Kind::FloatField;
}

// A picture behind the widget's children, outside their layout; made on
// first need, first among the children so it draws below them.
engine::Image* Backdrop(engine::GameObject* owner, const char* name, bool raycast) {
    auto* part = owner->GetTransform()->Find(name);
    engine::GameObject* object = part ? part->GetGameObject() : nullptr;
    if (!object) {
        object = engine::GameObject::CreateUI(name);
        object->GetTransform()->SetParent(owner->GetTransform(), false);
        object->GetTransform()->SetSiblingIndex(0);
        // Without this the picture would take a slot of its own in the owner's row or column.
        object->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
        auto* image = object->AddComponent<engine::Image>();
        image->SetType(engine::Image::Type::Sliced);
        image->SetSprite(LoadPicture(kFramePicture));
        Stretch(object, 0);
    }
    auto* image = object->GetComponent<engine::Image>();
    // Applied on each call, not just when the part is made, so the latest caller decides whether
    // the picture catches taps.
    image->SetRaycastTarget(raycast);
    return image;
}

// Whether `object`'s parent lays its children out in a column.
bool InColumn(const engine::GameObject* object) {
    auto* parent = object->Parent();
    return parent && parent->GetComponent<engine::VerticalLayoutGroup>() != nullptr;
}

}  // namespace

engine::SpritePtr UIFactory::Picture(const std::string& address) { return LoadPicture(address); }

void DebugWidget::LateUpdate() {
    // The outermost widget brings its whole tree in step.
    auto* parent = GetTransform()->Parent();
    // The walk goes all the way up and does not stop at the direct parent, because a scroll view's
    // children hang under a Content object that has no DebugWidget of its own.
    for (auto* at = parent; at; at = at->Parent()) {
        if (at->GetGameObject()->GetComponent<DebugWidget>()) return;
    }
    Present();
}

// Scripts can call this directly, past the engine button, so the enabled and visible tests are
// repeated here. The value changes before `clicked` fires, so click handlers already see the new
// one.
void DebugWidget::Click() {
    if (!enabled || !visible) return;
    if (kind == Kind::Toggle) {
        SetValue(IsOn() ? "False" : "True");
    } else if (kind == Kind::EnumField && !choices.empty()) {
        // Moves on to the next choice and wraps around: with A, B, C, a value of B gives C and C
        // gives A. No value, or one that is not among the choices, gives A.
        auto at = value ? std::find(choices.begin(), choices.end(), *value) : choices.end();
        SetValue(at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1));
    }
    clicked.Invoke();
}

// Adds `steps` increments to a whole-number value: "7" with an increment of 5 and -2 steps becomes
// "-3". Text holding anything but digits and minus signs, such as "1.5", is left as it is.
void DebugWidget::Step(int steps) {
    if (!enabled || !visible || !value) return;
    int current = 0;
    if (!engine::TryParseInt(*value, current) || value->find_first_not_of("-0123456789") != std::string::npos) return;
    const double next = static_cast<double>(current) + increment * steps;
    // Tested as a double before the cast, so a step past the range of int leaves the value
    // unchanged and does not wrap.
    if (!std::isfinite(next) || next < std::numeric_limits<int>::min() || next > std::numeric_limits<int>::max()) {
        return;
    }
    SetValue(std::to_string(static_cast<int>(std::llround(next))));
}

// Dress has to come first, since Sync only adjusts components that are already there. Children
// follow their parent, so one call brings the whole subtree up to date.
void DebugWidget::Present() {
    if (!dressed_) Dress();
    Sync();
    if (kind == Kind::ListView) {
        // The list shows and hides its rows itself.
        for (auto* row : Rows()) row->Present();
        return;
    }
    for (auto* child : Children()) {
        // The parent applies `visible`, because a hidden child's object is inactive and could not
        // switch itself on again. On the outermost widget the flag therefore does not hide the
        // object.
        child->GetGameObject()->SetActive(child->visible);
        if (child->visible) child->Present();
    }
}

// Builds the view, its Content object and the scrolling between them. A list then gets a
// VirtualList that handles its rows, while a scroll view gets a layout group and a fitter that
// sizes the content to its children.
void DebugWidget::DressScroll() {
    auto* object = GetGameObject();
    object->AddComponent<engine::RectMask2D>();
    // Clear, but it takes the drags that scroll, and taps between the rows.
    object->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    auto* content = engine::GameObject::CreateUI(kContentName);
    content->GetTransform()->SetParent(object->GetTransform(), false);
    content_ = content;
    auto* rect = content->GetRectTransform();
    auto* scroll = object->AddComponent<engine::ScrollRect>();
    scroll->SetContent(rect);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // True only for sideways scrolling alone. A view that scrolls both ways is laid out as a
    // column, like a vertical one.
    const bool horizontal = kind == Kind::ScrollView && horizontalScroll && !verticalScroll;
    scroll->SetHorizontal(kind == Kind::ScrollView && horizontalScroll);
    scroll->SetVertical(kind == Kind::ListView || verticalScroll);
    // The content is pinned to the edge where scrolling starts, left or top, and stretched across
    // the other axis, so it grows to the right or downwards.
    if (horizontal) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 0.5f});
    } else {
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
    }
    // Only x is reset. In a vertical view this makes the content exactly as wide as the view, and
    // a scroll view's height comes from the fitter below.
    rect->SetOffsetMin({0, rect->OffsetMin().y});
    rect->SetOffsetMax({0, rect->OffsetMax().y});
    if (kind == Kind::ListView) {
        auto* list = object->AddComponent<engine::VirtualList>();
        list->SetScrollRect(scroll);
        // Refresh and ScrollPages use the same fallback of 40. The three must agree, or paging
        // would count rows of a different height from those shown.
        list->SetItemSize(fixedItemHeight > 0 ? fixedItemHeight : 40);
        list->SetPadding(paddingTop, paddingBottom);
        // Makes one row through the caller's makeItem. Null comes back when there is no maker or
        // it makes nothing.
        list->MakeRow = [this](engine::RectTransform* parent) -> engine::GameObject* {
            if (!makeItem) return nullptr;
            auto* row = makeItem();
            if (!row) return nullptr;
            auto* rowObject = row->GetGameObject();
            rowObject->GetTransform()->SetParent(parent, false);
            auto* rowRect = rowObject->GetRectTransform();
            rowRect->SetAnchorMin({0, 1});
            rowRect->SetAnchorMax({1, 1});
            // The list's side padding is applied to each row here, once, as it is made. A later
            // change to paddingLeft or paddingRight does not reach existing rows.
            rowRect->SetOffsetMin({paddingLeft, rowRect->OffsetMin().y});
            rowRect->SetOffsetMax({-paddingRight, rowRect->OffsetMax().y});
            // A tap on a row selects it; rows that are plain text stay untouchable.
            if (!rowObject->GetComponent<engine::Text>() && !rowObject->GetComponent<engine::Button>()) {
                // Fully transparent, but it takes raycasts, which gives the row's button an area
                // to be tapped.
                Backdrop(rowObject, kBackgroundName, true)->SetColor({0, 0, 0, 0});
                auto* button = rowObject->AddComponent<engine::Button>();
                engine::Ref<engine::GameObject> weakRow = rowObject;
                // The index is looked up at the tap and not captured, because OnItemUpdate can
                // give the same row object another index later.
                button->onClick.AddListener([this, weakRow] {
                    if (auto* r = weakRow.Get()) Select(IndexOf(r->GetComponent<DebugWidget>()));
                });
            }
            return rowObject;
        };
        // Binds a row to its item, marks it if it is the selected one, and presents it at once, so
        // the row shows its new content without waiting for the next LateUpdate.
        list->OnItemUpdate = [this](engine::GameObject* rowObject, int index) {
            auto* row = rowObject->GetComponent<DebugWidget>();
            if (!row) return;
            if (bindItem) bindItem(row, index);
            if (auto* back = rowObject->GetTransform()->Find(kBackgroundName)) {
                back->GetGameObject()->GetComponent<engine::Image>()->SetColor(
                    index == selectedIndex ? kSelectedRowTint : engine::Color{0, 0, 0, 0});
            }
            row->Present();
        };
        // A list's content gets no layout group or fitter; those are for scroll views, whose
        // children are ordinary widgets.
        return;
    }
    engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (horizontal) {
        group = content->AddComponent<engine::HorizontalLayoutGroup>();
        // Spare room is not shared out evenly among the children: a child grows only by the
        // flexible size that Sync gives it.
        group->SetChildForceExpandWidth(false);
    } else {
        group = content->AddComponent<engine::VerticalLayoutGroup>();
        group->SetChildForceExpandHeight(false);
    }
    group->SetSpacing(8);
    group->SetChildAlignment(childAlignment);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    (horizontal ? fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize)
                : fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize));
    // SyncScroll finds this element later and sets its minimum to the size of the view.
    content->AddComponent<engine::LayoutElement>();
}

// Runs once per widget, so fields read here and not in Sync, such as row, childAlignment and
// labelMarginLeft, must be set before the first Present. For a scroll view or list the limit can
// come sooner, as ContentRect also dresses it.
void DebugWidget::Dress() {
    dressed_ = true;
    auto* object = GetGameObject();
    auto* layout = object->GetComponent<engine::LayoutElement>();
    if (!layout) layout = object->AddComponent<engine::LayoutElement>();
    switch (kind) {
        case Kind::ScrollView:
        case Kind::ListView: DressScroll(); break;
        case Kind::Element: {
            engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
            if (row) {
                group = object->AddComponent<engine::HorizontalLayoutGroup>();
                group->SetChildForceExpandWidth(false);
                // A row turns UpperLeft into MiddleLeft, so children of unequal height line up on
                // their middles. For the same reason a row cannot be given top-left alignment
                // through childAlignment.
                group->SetChildAlignment(childAlignment == engine::TextAnchor::UpperLeft ? engine::TextAnchor::MiddleLeft
                                                                                         : childAlignment);
            } else {
                group = object->AddComponent<engine::VerticalLayoutGroup>();
                group->SetChildForceExpandHeight(false);
                group->SetChildAlignment(childAlignment);
            }
            group->SetSpacing(8);
            break;
        }
        case Kind::Label: {
            auto* text = AddText(object);
            if (wrap) {
                text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
            } else {
                text->SetResizeTextForBestFit(true);  // a long name shrinks to its row
                text->SetResizeTextMinSize(12);
            }
            // Sync cuts the string to length with Ellipsize, so the text neither shrinks nor wraps
            // here; this overrides both branches above.
            if (ellipsis > 0) {
                text->SetResizeTextForBestFit(false);
                text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
            }
            break;
        }
        case Kind::Button:
        case Kind::Toggle: {
            auto* image = object->AddComponent<engine::Image>();
            // A widget's own picture is drawn whole in its proportions, while the shared button
            // frames are sliced to stretch. The choice is made here once, so `picture` has to be
            // set before dressing.
            image->SetType(picture.empty() ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
            image->SetPreserveAspect(!picture.empty());
            // AddButton ran when the widget was created, before it had an image, so the graphic is
            // connected now. A widget made with plain CreateElement has no Button, hence the test.
            if (auto* button = object->GetComponent<engine::Button>()) button->SetTargetGraphic(image);
            // The caption goes on a child because the object itself already carries the image. The
            // inset leaves 104 for the text of a button 120 wide.
            Stretch(Part(object, "_Text"), 8);
            auto* text = AddText(Part(object, "_Text"));
            // A long name in a narrow tab shrinks rather than breaking a word.
            text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
            text->SetResizeTextForBestFit(true);
            text->SetResizeTextMinSize(12);
            break;
        }
        // The text, integer, float and enum fields: a row with a label and an input that takes the
        // remaining width.
        default: {
            auto* group = object->AddComponent<engine::HorizontalLayoutGroup>();
            group->SetChildForceExpandWidth(false);
            group->SetSpacing(8);
            // Set here alone: Sync skips fields when it copies padding, as it would overwrite this
            // margin with the widget's general paddings.
            if (IsEntry(kind)) group->SetPadding({static_cast<int>(labelMarginLeft), 0, 0, 0});
            auto* label = Part(object, "_Label");
            AddText(label);
            label->AddComponent<engine::LayoutElement>();
            auto* input = Part(object, "_Input");
            // Kept as a reference because Sync renames this child after the widget, and from then
            // on a search for "_Input" would not find it.
            input_ = input;
            input->AddComponent<engine::LayoutElement>()->SetFlexibleWidth(1);
            auto* face = input->AddComponent<engine::Image>();
            face->SetType(engine::Image::Type::Sliced);
            auto* inside = Part(input, "_Text");
            Stretch(inside, 14);
            auto* text = AddText(inside);
            if (kind == Kind::EnumField) {
                // An enum field has no InputField. Its taps go through the Button to Click, which
                // advances the choice.
                if (auto* button = object->GetComponent<engine::Button>()) button->SetTargetGraphic(face);
            } else {
                text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
                auto* field = input->AddComponent<engine::InputField>();
                field->SetTextComponent(text);
                field->SetTargetGraphic(face);
                // Leaving the field without an edit does not fire `changed`, as the text still
                // equals the value. With no value set, even empty text is stored. Nothing is
                // checked against the kind here: an integer field can hold "abc", which IntValue
                // then reads as 0.
                field->OnEndEdit.Add([this](const std::string& typed) {
                    if (!value || typed != *value) SetValue(typed);
                });
            }
            break;
        }
    }
}

// Lists are left out, since their rows get the padding in DressScroll.
void DebugWidget::SyncScroll() {
    auto* content = Content();
    if (!content || kind == Kind::ListView) return;
    // The content fills the view at least, so what grows inside it has room.
    auto* fill = content->GetGameObject()->GetComponent<engine::LayoutElement>();
    auto* group = content->GetGameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    const auto view = GetRectTransform()->GetRect();
    const bool horizontal = horizontalScroll && !verticalScroll;
    // For example, children 300 high in a view of 500 get a content of 500, while children 700
    // high keep their 700 and scroll.
    if (fill) (horizontal ? fill->SetMinWidth(view.width) : fill->SetMinHeight(view.height));
    if (group) {
        group->SetPadding({static_cast<int>(paddingLeft), static_cast<int>(paddingRight), static_cast<int>(paddingTop),
                           static_cast<int>(paddingBottom)});
    }
}

// Copies the fields into the engine components and runs on every Present, so a component changed
// by hand is overwritten on the next pass. Changes belong in the widget's fields.
void DebugWidget::Sync() {
    auto* object = GetGameObject();
    if (auto* layout = object->GetComponent<engine::LayoutElement>()) {
        const bool control = kind == Kind::Button || kind == Kind::Toggle || IsField(kind);
        // A negative size means the element asks for nothing, which leaves the height to the
        // layout or to the text itself.
        float preferred = -1;
        float min = -1;
        if (kind == Kind::Label) {
            // A label of font size 24 gets 36.
            min = static_cast<float>(fontSize) + 12;
            preferred = wrap ? -1 : min;  // a wrapping label is as tall as its lines
        } else if (control) {
            preferred = min = 40;
        } else if (kind == Kind::ListView && fixedItemHeight > 0) {
            // As high as all its rows, up to a limit: 5 rows of 30 with paddings of 8 and 8 ask
            // for 166, while 20 such rows would need 616 and are held to kListMaxHeight unless
            // maxHeight is set. The minimum is one row, or less if the list itself asks for less.
            preferred = std::min(fixedItemHeight * static_cast<float>(std::max(0, itemCount)) + paddingTop +
                                     paddingBottom,
                                 maxHeight > 0 ? maxHeight : kListMaxHeight);
            min = std::min(preferred, fixedItemHeight);
        } else if (kind == Kind::ScrollView) {
            if (auto* content = Content()) {
                // Axis 1 is the vertical one. The view asks for the height of its content, and the
                // minimum of 0 below lets a tight layout shrink it so that it scrolls.
                preferred = engine::LayoutUtility::GetPreferredSize(content, 1);
                if (maxHeight > 0) preferred = std::min(preferred, maxHeight);
                min = 0;
            }
        }
        // The order settles conflicts: minHeight comes after maxHeight and wins over it, and a
        // fixed height beats both. A button with maxHeight 40 and minHeight 60 ends at 60; with
        // height 30 as well, it ends at 30.
        if (maxHeight > 0 && preferred > maxHeight) preferred = maxHeight;
        if (maxHeight > 0 && min > maxHeight) min = maxHeight;
        if (minHeight > 0) {
            min = std::max(min, minHeight);
            if (preferred >= 0) preferred = std::max(preferred, minHeight);
        }
        if (height > 0) preferred = min = height;
        layout->SetPreferredHeight(preferred);
        layout->SetMinHeight(min);
        if (minWidth > 0) layout->SetMinWidth(minWidth);
        // Tabs share their bar by their grow weights alone, not by the width
        // of their picture.
        if (styleClass == "TabBar" && flexGrow > 0) layout->SetPreferredWidth(0);
        // Growing runs along the parent's direction: down a column, across a row.
        const bool column = InColumn(object);
        // A flexGrow of 2 in a column gives a flexible height of 2, or 0 if the widget has a fixed
        // height. Under any other parent it gives a flexible width of 2 and no flexible height.
        const float grow = flexGrow > 0 ? flexGrow : -1;
        layout->SetFlexibleWidth(column ? -1 : grow);
        // Rows keep their own height unless they grow; the page's rest stays empty.
        layout->SetFlexibleHeight(column && height <= 0 && grow > 0 ? grow : 0);
    }
    // A scroll view has its layout group on the Content object, so its padding is handled in
    // SyncScroll and not here.
    if (auto* group = object->GetComponent<engine::HorizontalOrVerticalLayoutGroup>(); group && !IsField(kind)) {
        group->SetPadding({static_cast<int>(paddingLeft), static_cast<int>(paddingRight), static_cast<int>(paddingTop),
                           static_cast<int>(paddingBottom)});
    }
    if (IsScroll(kind)) SyncScroll();
    // The element looks: a framed box, a rule down the left, a plain face.
    if (kind == Kind::Element || IsScroll(kind) || IsEntry(kind)) {
        // BorderBox comes first, so a widget with that style ignores its backgroundColor.
        if (styleClass == "BorderBox") {
            Backdrop(object, kBackgroundName, false)->SetColor(kBorderBoxTint);
        } else if (backgroundColor.a > 0) {
            auto tint = backgroundColor;
            // Opacity fades this face only, not the text or children on it: a background alpha of
            // 0.5 at opacity 0.5 is drawn at 0.25.
            tint.a *= opacity;
            Backdrop(object, kBackgroundName, false)->SetColor(tint);
        }
        if (styleClass == "Divider") {
            auto* rule = Backdrop(object, kRuleName, false);
            rule->SetColor(kDividerTint);
            // Backdrop stretches a new part over the whole owner; this narrows it to a strip 3
            // wide along the left edge, at full height.
            auto* rect = rule->GetRectTransform();
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({0, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({3, 0});
        }
    }
    auto* button = object->GetComponent<engine::Button>();
    if (button) button->SetInteractable(enabled);
    switch (kind) {
        case Kind::Label:
            if (auto* text = object->GetComponent<engine::Text>()) {
                // A label without text of its own shows its value, and nothing if it has neither.
                StyleText(text, *this, Ellipsize(this->text.empty() ? value.value_or("") : this->text, ellipsis), color);
                text->SetSupportRichText(richText);
                // Best fit may only shrink the text, from fontSize down to the minimum of 12 set
                // in Dress, and never enlarge it.
                text->SetResizeTextMaxSize(fontSize);
            }
            break;
        case Kind::Button:
        case Kind::Toggle: {
            // Each later test overrides the earlier ones. A disabled tab is first given the grey
            // picture and then the gold one, and a picture of the widget's own wins over every
            // state.
            const bool tab = styleClass == "TabBar";
            std::string picture = "Buttons/Primary.png";
            if (!enabled || (kind == Kind::Toggle && !IsOn())) picture = "Buttons/PrimaryGrey.png";
            // The selected tab: marked, or disabled as the box marks its own.
            if (tab && (selected || !enabled)) picture = "Buttons/Gold.png";
            if (!this->picture.empty()) picture = this->picture;
            if (auto* image = object->GetComponent<engine::Image>()) {
                // Assigned only when it differs, as this runs on every pass.
                if (image->GetSprite() != LoadPicture(picture)) image->SetSprite(LoadPicture(picture));
            }
            std::string shown = this->text;
            if (kind == Kind::Toggle) {
                // A toggle without text shows its state as a word; one with the text "Sound" shows
                // a ticked or empty box in front of it.
                shown = this->text.empty() ? (IsOn() ? "True" : "False") : (IsOn() ? "☑ " : "☐ ") + this->text;
            }
            if (auto* part = object->GetTransform()->Find("_Text")) {
                if (auto* text = part->GetGameObject()->GetComponent<engine::Text>()) {
                    StyleText(text, *this, shown, color);
                    text->SetResizeTextMaxSize(fontSize);
                }
            }
            break;
        }
        case Kind::Element:
        case Kind::ScrollView:
        case Kind::ListView: break;
        default: {
            auto* label = object->GetTransform()->Find("_Label");
            if (label) {
                // An empty label is switched off, so that it takes no width from the input.
                label->GetGameObject()->SetActive(!this->text.empty());
                if (auto* text = label->GetGameObject()->GetComponent<engine::Text>()) {
                    StyleText(text, *this, this->text, color);
                }
                if (auto* layout = label->GetGameObject()->GetComponent<engine::LayoutElement>()) {
                    // No minimum: as wide as its text.
                    float width = labelMinWidth > 0 ? labelMinWidth : 220;
                    // A labelMinWidth of 150 is used as it is, 0 measures the text and a negative
                    // one gives 220. The measuring has to follow StyleText above, or it would use
                    // the previous text and font size.
                    if (labelMinWidth == 0) {
                        if (auto* text = label->GetGameObject()->GetComponent<engine::Text>()) {
                            width = text->PreferredWidth();
                        }
                    }
                    layout->SetPreferredWidth(width);
                }
            }
            auto* inputObject = input_.Get();
            if (!inputObject) break;
            // Named as the widget, so a script types into it by that name.
            if (inputObject->Name() != object->Name()) inputObject->SetName(object->Name());
            auto* input = inputObject->GetTransform();
            auto* face = input->GetGameObject()->GetComponent<engine::Image>();
            if (IsEntry(kind)) {
                // The field's own face shows; the entry inside it is bare.
                if (face) face->SetColor({1, 1, 1, 0});
                // Used when the field has no background colour; otherwise the element looks above
                // have already drawn its face.
                if (backgroundColor.a <= 0) Backdrop(object, kBackgroundName, false)->SetColor({1, 1, 1, enabled ? 1.0f : 0.6f});
            } else {
                const std::string picture = enabled ? "Buttons/Secondary.png" : "Buttons/SecondaryGrey.png";
                if (face && face->GetSprite() != LoadPicture(picture)) face->SetSprite(LoadPicture(picture));
            }
            std::string shown = value.value_or("");
            // The triangle is added to the shown text only, so the stored value still matches its
            // entry in `choices`.
            if (kind == Kind::EnumField) shown += "  \u25BE";
            auto* field = input->GetGameObject()->GetComponent<engine::InputField>();
            if (field) {
                field->SetInteractable(enabled);
                // While the user is typing, the text is left alone, or each pass would put the old
                // value back. The silent setter keeps this copy from being reported as an edit.
                if (!field->IsFocused() && field->GetText() != shown) field->SetTextWithoutNotify(shown);
            }
            if (auto* part = input->Find("_Text")) {
                if (auto* text = part->GetGameObject()->GetComponent<engine::Text>()) {
                    // StyleText reads the alignment from a widget, so a copy carries the forced
                    // left alignment and the widget's own setting stays untouched.
                    auto align = *this;
                    align.alignment = engine::TextAnchor::MiddleLeft;
                    // The field's current text is styled, not the stored value, so unfinished
                    // typing stays on screen.
                    StyleText(text, align, field ? field->GetText() : shown, IsEntry(kind) ? color : kInk);
                }
            }
            break;
        }
    }
}

// Stores first and then notifies, even when the new value equals the old. Assigning `value`
// directly changes what is shown without telling the listeners.
void DebugWidget::SetValue(std::optional<std::string> newValue) {
    value = std::move(newValue);
    changed.Invoke(value);
}

// Missing and unreadable values both give 0, so the result cannot tell them from a real "0".
// FloatValue does the same.
int DebugWidget::IntValue() const {
    int result = 0;
    return value && engine::TryParseInt(*value, result) ? result : 0;
}

float DebugWidget::FloatValue() const {
    if (!value) return 0.0f;
    float result = 0.0f;
    return engine::TryParseFloat(*value, result) ? result : 0.0f;
}

// Call it after changing itemCount or fixedItemHeight. The order is fixed: present the tree, lay
// it out, and only then give the list its count, since the visible rows depend on the view's final
// height.
void DebugWidget::Refresh() {
    if (kind != Kind::ListView) return;
    // The view's size decides which rows exist: dress and lay out the tree
    // it sits in first, so a list filled before its first frame shows them.
    auto* top = this;
    // Does not stop at the first widget found, so `top` ends as the outermost one.
    for (auto* at = GetTransform()->Parent(); at; at = at->Parent()) {
        if (auto* widget = at->GetGameObject()->GetComponent<DebugWidget>()) top = widget;
    }
    top->Present();
    // Layout groups above the outermost widget can decide its size, so the rebuild starts from the
    // highest one in an unbroken chain of parents.
    auto* root = top->GetGameObject();
    while (root->Parent() && root->Parent()->GetComponent<engine::LayoutGroup>()) root = root->Parent();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetRectTransform());
    // A selection past the new end is dropped without firing selectionChanged: with row 4
    // selected, a count of 4 gives -1.
    if (selectedIndex >= itemCount) selectedIndex = -1;
    if (auto* list = GetGameObject()->GetComponent<engine::VirtualList>()) {
        list->SetItemSize(fixedItemHeight > 0 ? fixedItemHeight : 40);
        list->SetTotalCount(itemCount);
    }
}

// Holds only the rows the list currently shows, not one for each item. It is empty before the list
// is dressed.
std::vector<DebugWidget*> DebugWidget::Rows() const {
    std::vector<DebugWidget*> rows;
    auto* list = GetGameObject()->GetComponent<engine::VirtualList>();
    if (!list) return rows;
    for (int index : list->VisibleIndexes()) {
        if (auto* row = list->ItemAt(index)) {
            if (auto* widget = row->GetComponent<DebugWidget>()) rows.push_back(widget);
        }
    }
    return rows;
}

// Searches the visible rows only, so a row that is no longer shown gives -1.
int DebugWidget::IndexOf(const DebugWidget* row) const {
    auto* list = GetGameObject()->GetComponent<engine::VirtualList>();
    if (!list || !row) return -1;
    for (int index : list->VisibleIndexes()) {
        if (list->ItemAt(index) == row->GetGameObject()) return index;
    }
    return -1;
}

int DebugWidget::CreatedRows() const {
    auto* list = GetGameObject()->GetComponent<engine::VirtualList>();
    return list ? list->CreatedCount() : 0;
}

// An index out of range clears the selection. selectedIndex is set before the cells are refreshed,
// because OnItemUpdate compares against it to tint the row. Listeners are told even if the
// selection is the same as before.
void DebugWidget::Select(int index) {
    selectedIndex = index >= 0 && index < itemCount ? index : -1;
    if (auto* list = GetGameObject()->GetComponent<engine::VirtualList>()) list->RefreshCells();
    selectionChanged.Invoke(selectedIndex);
}

void DebugWidget::ScrollToIndex(int index) {
    if (auto* list = GetGameObject()->GetComponent<engine::VirtualList>()) list->ScrollToIndex(index);
}

// itemCount is one past the last row, the same upper limit that ScrollPages allows.
void DebugWidget::ScrollToEnd() { ScrollToIndex(itemCount); }

int DebugWidget::FirstVisibleIndex() const {
    auto* list = GetGameObject()->GetComponent<engine::VirtualList>();
    if (!list) return 0;
    auto shown = list->VisibleIndexes();
    return shown.empty() ? 0 : shown.front();
}

// Positive pages go towards the end. A list moves by whole rows, while a scroll view moves by its
// own height.
void DebugWidget::ScrollPages(int pages) {
    const float view = GetRectTransform()->GetRect().height;
    if (auto* list = GetGameObject()->GetComponent<engine::VirtualList>()) {
        const float pitch = fixedItemHeight > 0 ? fixedItemHeight : 40;
        // In a view 220 high with rows of 40 a page is 5 rows, so a row cut off at the bottom is
        // shown in full on the next page. At least one row keeps paging moving when the view is
        // lower than a row.
        const int perPage = std::max(1, static_cast<int>(view / pitch));
        list->ScrollToIndex(std::clamp(FirstVisibleIndex() + pages * perPage, 0, std::max(0, itemCount)));
        return;
    }
    auto* scroll = GetGameObject()->GetComponent<engine::ScrollRect>();
    if (!scroll || !scroll->Content()) return;
    const float room = scroll->ContentBounds().height - view;
    // The content fits the view, so there is nothing to scroll, and the division below would have
    // no valid divisor.
    if (room <= 0) return;
    // The position is 1 at the top and 0 at the bottom, hence the subtraction. With content of
    // 1000 in a view of 400, one page is 400/600, which moves from 1 to about 0.33.
    const float at = scroll->VerticalNormalizedPosition() - static_cast<float>(pages) * view / room;
    scroll->SetVerticalNormalizedPosition(std::clamp(at, 0.0f, 1.0f));
}

// Null also when an object of that name is found but carries no DebugWidget.
DebugWidget* DebugWidget::Find(const std::string& name) const {
    auto* found = GetTransform()->FindDeep(name);
    return found ? found->GetComponent<DebugWidget>() : nullptr;
}

engine::RectTransform* DebugWidget::Content() const {
    auto* content = content_.Get();
    return content ? content->GetRectTransform() : nullptr;
}

// Where children belong: the Content object of a scroll view or list, the widget's own rect
// otherwise.
engine::RectTransform* DebugWidget::ContentRect() const {
    if (IsScroll(kind)) {
        // Content exists only after dressing, so it is made here on demand, which lets a caller
        // fill a scroll view before its first frame. Scroll directions and a list's paddings must
        // be set before this call.
        if (!dressed_) const_cast<DebugWidget*>(this)->Dress();
        if (auto* content = Content()) return content;
    }
    return GetRectTransform();
}

// Direct children only, and only those with a DebugWidget, so parts such as "_Background" and
// "_Text" are passed over.
std::vector<DebugWidget*> DebugWidget::Children() const {
    std::vector<DebugWidget*> children;
    auto* object = ContentRect()->GetGameObject();
    for (int i = 0; i < object->ChildCount(); ++i) {
        if (auto* widget = object->GetChild(i)->GetComponent<DebugWidget>()) children.push_back(widget);
    }
    return children;
}

void DebugWidget::Clear() {
    // A list is emptied through its count, and its rows are left to the VirtualList. The selection
    // is reset without firing selectionChanged.
    if (kind == Kind::ListView) {
        itemCount = 0;
        selectedIndex = -1;
        if (auto* list = GetGameObject()->GetComponent<engine::VirtualList>()) list->SetTotalCount(0);
        return;
    }
    auto* object = ContentRect()->GetGameObject();
    // Runs backwards because DestroyImmediate removes the child at once, which would shift the
    // ones after it under a rising index.
    for (int i = object->ChildCount() - 1; i >= 0; --i) {
        auto* child = object->GetChild(i);
        if (!child->Name().empty() && child->Name()[0] == '_') continue;  // the widget's own parts
        engine::Object::DestroyImmediate(child);
    }
}

// Adds no layout or graphics yet. Those wait for Dress, which gives the caller time to set fields.
DebugWidget* UIFactory::CreateElement(DebugWidget::Kind kind, std::string name) {
    auto* object = engine::GameObject::CreateUI(std::move(name));
    auto* widget = object->AddComponent<DebugWidget>();
    widget->kind = kind;
    return widget;
}

// The object stays inactive, and so unseen, until UIFactory::Add attaches it and switches it on.
DebugWidget* UIFactory::CreateAside(DebugWidget::Kind kind, std::string name) {
    auto* widget = CreateElement(kind, std::move(name));
    widget->GetGameObject()->SetActive(false);
    return widget;
}

namespace {

// The common button's look: at most 40 high, text centred, white, size 24.
DebugWidget* CommonButton(DebugWidget::Kind kind, std::string name) {
    auto* w = UIFactory::CreateElement(kind, std::move(name));
    w->maxHeight = 40;
    w->alignment = engine::TextAnchor::MiddleCenter;
    w->fontSize = 24;
    w->styleClass = "CommonButton";
    AddButton(w);
    return w;
}

}  // namespace

DebugWidget* UIFactory::CreateButton() { return CommonButton(DebugWidget::Kind::Button, "Button"); }

DebugWidget* UIFactory::CreateToggle() {
    auto* w = CommonButton(DebugWidget::Kind::Toggle, "Toggle");
    // Starts switched on. The direct assignment fires no `changed`.
    w->value = "True";
    return w;
}

DebugWidget* UIFactory::CreateTextField(DebugWidget::Kind kind) {
    // Any kind other than the two numeric ones, even one that is not a field, becomes a plain text
    // field.
    if (kind != DebugWidget::Kind::IntegerField && kind != DebugWidget::Kind::FloatField) {
        kind = DebugWidget::Kind::TextField;
    }
    auto* w = CreateElement(kind, "TextField");
    w->alignment = engine::TextAnchor::MiddleLeft;
    w->color = {0, 0, 0, 1};
    w->fontSize = 24;
    w->flexGrow = 1;
    w->backgroundColor = {1, 1, 1, 1};
    w->borderRadius = 12;
    // Zero makes the label as wide as its text.
    w->labelMinWidth = 0;
    w->labelMarginLeft = 6;
    return w;
}

DebugWidget* UIFactory::CreateTab() {
    auto* w = CreateElement(DebugWidget::Kind::Button, "Tab");
    w->alignment = engine::TextAnchor::MiddleCenter;
    w->fontSize = 26;
    w->bold = true;
    // Sync looks for this style: it gives the tab the gold picture when selected or disabled, and
    // lets growing tabs share their bar by weight.
    w->styleClass = "TabBar";
    AddButton(w);
    return w;
}

DebugWidget* UIFactory::CreateTitleLabel() {
    auto* w = CreateLabel();
    w->fontSize = 28;
    w->bold = true;
    w->outlineColor = {0, 0, 0, 1};
    w->outlineWidth = 0.5f;
    return w;
}

DebugWidget* UIFactory::CreateSubLabel() {
    auto* w = CreateLabel();
    w->color = {0.5f, 0.5f, 0.5f, 1};
    w->fontSize = 26;
    w->bold = true;
    return w;
}

// No value is set here. Until there is one the field shows only its triangle, and the first click
// picks the first name.
DebugWidget* UIFactory::CreateEnumField(std::vector<std::string> names) {
    auto* w = CreateElement(DebugWidget::Kind::EnumField, "EnumField");
    w->choices = std::move(names);
    w->labelMinWidth = 0;
    w->fontSize = 24;
    AddButton(w);
    return w;
}

DebugWidget* UIFactory::CreateLabel() {
    auto* w = CreateElement(DebugWidget::Kind::Label, "Label");
    w->alignment = engine::TextAnchor::MiddleLeft;
    w->fontSize = 24;
    return w;
}

DebugWidget* UIFactory::Add(engine::RectTransform* parent, DebugWidget* widget) {
    if (parent && widget) {
        // A parent that is a widget is replaced by its ContentRect, so children of a scroll view
        // land in the scrolled content. A rect without a widget, such as that Content itself, is
        // used as it is.
        if (auto* owner = parent->GetGameObject()->GetComponent<DebugWidget>()) parent = owner->ContentRect();
        widget->GetTransform()->SetParent(parent, false);
        widget->GetGameObject()->SetActive(true);
    }
    return widget;
}

// With a null parent the widget comes back unattached and its active state is unchanged.
DebugWidget* UIFactory::Add(DebugWidget* parent, DebugWidget* widget) {
    return Add(parent ? parent->GetRectTransform() : nullptr, widget);
}

}  // namespace Pryglass::Box
