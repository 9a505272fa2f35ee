/*
 * Fills engine components from a template's JSON properties and registers each type under the name
 * templates use. A reader gets the component and its TemplateProps, takes the keys it knows and
 * leaves the component's own value where a key is absent. Readers of derived types first call the
 * reader of their base, so an Image also accepts what a Graphic does. Links to other objects are
 * given as paths and passed to ResolvePath with a callback that stores the object found.
 */
#include "engine/ui/BuiltInComponents.h"

#include "engine/assets/TemplateSprite.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/AnimationComponents.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VirtualList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/text/FontRegistry.h"
#include "engine/ui/TemplateProps.h"

namespace engine {

namespace {

// Reads an optional property straight into a setter.
template <class V, class C>
void Set(TemplateProps& p, std::string_view key, C& c, void (C::*setter)(V)) {
    // V is the setter's parameter type; const and reference are stripped so that a setter taking a
    // const string reference reads into a plain string. The zero-initialised value reaches the
    // setter only after a successful read. C is deduced from both the object and the setter, so
    // the two must name the same class.
    std::remove_cvref_t<V> v{};
    if (p.Read(key, v)) (c.*setter)(v);
}

void ReadCamera(Camera& c, TemplateProps& p) {
    Set(p, "orthographic", c, &Camera::SetOrthographic);
    Set(p, "orthographicSize", c, &Camera::SetOrthographicSize);
    Set(p, "fieldOfView", c, &Camera::SetFieldOfView);
    Set(p, "nearClipPlane", c, &Camera::SetNearClipPlane);
    Set(p, "farClipPlane", c, &Camera::SetFarClipPlane);
}

void ReadCanvas(Canvas& c, TemplateProps& p) {
    // On a nested canvas this is the root's mode, not its own. That does no harm as a starting
    // value, because the mode is stored only when the key was read. The other enum properties
    // follow the same pattern of current value, read, then store.
    RenderMode mode = c.GetRenderMode();
    if (p.ReadEnum(
            "renderMode", mode,
            {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}})) {
        c.SetRenderMode(mode);
    }
    std::string camera;
    if (p.Read("camera", camera)) {
        // The callback holds the component and none of this function's locals, so it stays valid
        // if it runs after the reader has returned, as long as the component still exists. The
        // other path properties rely on the same thing.
        p.ResolvePath<Camera>(camera, [&c](Camera* cam) { c.SetWorldCamera(cam); }, "camera");
    }
    Set(p, "planeDistance", c, &Canvas::SetPlaneDistance);
    Set(p, "overrideSorting", c, &Canvas::SetOverrideSorting);
    Set(p, "sortingOrder", c, &Canvas::SetSortingOrder);
    // SetScaleFactor throws std::invalid_argument for zero or a negative number.
    Set(p, "scaleFactor", c, &Canvas::SetScaleFactor);
}

void ReadCanvasScaler(CanvasScaler& s, TemplateProps& p) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    Mode mode = s.UiScaleMode();
    if (p.ReadEnum("uiScaleMode", mode,
                   {{"ConstantPixelSize", Mode::ConstantPixelSize}, {"ScaleWithScreenSize", Mode::ScaleWithScreenSize}})) {
        s.SetUiScaleMode(mode);
    }
    Match match = s.GetScreenMatchMode();
    if (p.ReadEnum("screenMatchMode", match,
                   {{"MatchWidthOrHeight", Match::MatchWidthOrHeight}, {"Expand", Match::Expand}, {"Shrink", Match::Shrink}})) {
        s.SetScreenMatchMode(match);
    }
    Set(p, "referenceResolution", s, &CanvasScaler::SetReferenceResolution);
    Set(p, "matchWidthOrHeight", s, &CanvasScaler::SetMatchWidthOrHeight);
    // Has the same key as a property of Canvas but is a separate value: a root canvas with an
    // enabled scaler takes its factor from the scaler and ignores its own.
    Set(p, "scaleFactor", s, &CanvasScaler::SetScaleFactor);
    Set(p, "referencePixelsPerUnit", s, &CanvasScaler::SetReferencePixelsPerUnit);
}

void ReadCanvasGroup(CanvasGroup& g, TemplateProps& p) {
    Set(p, "alpha", g, &CanvasGroup::SetAlpha);
    Set(p, "interactable", g, &CanvasGroup::SetInteractable);
    Set(p, "blocksRaycasts", g, &CanvasGroup::SetBlocksRaycasts);
    Set(p, "ignoreParentGroups", g, &CanvasGroup::SetIgnoreParentGroups);
}

// Shared by text alignment and layout child alignment, so both accept the same nine names. The
// result tells whether the key was read; callers store the anchor only then.
bool ReadAnchor(TemplateProps& p, std::string_view key, TextAnchor& anchor) {
    return p.ReadEnum(key, anchor,
                      {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                       {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                       {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                       {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                       {"LowerRight", TextAnchor::LowerRight}});
}

// The common part of the Image, RawImage, Text and SoftMask readers, and also the whole reader of
// a plain Graphic. A key added here becomes available to all of them.
void ReadGraphic(Graphic& g, TemplateProps& p) {
    Set(p, "color", g, &Graphic::SetColor);
    Set(p, "raycastTarget", g, &Graphic::SetRaycastTarget);
    UIMaterial material = g.GetMaterial();
    if (p.ReadEnum("material", material, {{"Default", UIMaterial::Default}, {"Grey", UIMaterial::Grey}})) {
        g.SetMaterial(material);
    }
}

void ReadImage(Image& i, TemplateProps& p) {
    ReadGraphic(i, p);
    // A picture of the catalogue by its address; a missing one is logged
    // and leaves the image without a picture rather than failing the view.
    std::string sprite;
    if (p.Read("sprite", sprite)) i.SetSprite(LoadTemplateSprite(sprite));
    Image::Type type = i.GetType();
    if (p.ReadEnum("imageType", type,
                   {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}})) {
        i.SetType(type);
    }
    using M = Image::FillMethod;
    M method = i.GetFillMethod();
    if (p.ReadEnum("fillMethod", method,
                   {{"Horizontal", M::Horizontal},
                    {"Vertical", M::Vertical},
                    {"Radial90", M::Radial90},
                    {"Radial180", M::Radial180},
                    {"Radial360", M::Radial360}})) {
        i.SetFillMethod(method);
    }
    Set(p, "fillOrigin", i, &Image::SetFillOrigin);
    Set(p, "fillAmount", i, &Image::SetFillAmount);
    Set(p, "fillClockwise", i, &Image::SetFillClockwise);
    Set(p, "fillCenter", i, &Image::SetFillCenter);
    Set(p, "preserveAspect", i, &Image::SetPreserveAspect);
}

// Takes no picture key: beyond the Graphic properties a template can set only the UV rectangle.
void ReadRawImage(RawImage& i, TemplateProps& p) {
    ReadGraphic(i, p);
    Set(p, "uvRect", i, &RawImage::SetUvRect);
}

void ReadText(Text& t, TemplateProps& p) {
    ReadGraphic(t, p);
    Set(p, "text", t, &Text::SetText);
    std::string font;
    if (p.Read("font", font)) {
        // The name must already be in the registry when the template is read. An unknown font is
        // reported through Fail, whereas a missing sprite on an Image only leaves it without a
        // picture.
        const Font* f = FontRegistry::Instance().Find(font);
        if (!f) p.Fail("property \"font\": unknown font \"" + font + "\"");
        t.SetFont(f);
    }
    Set(p, "fontSize", t, &Text::SetFontSize);
    FontStyle style = t.GetFontStyle();
    if (p.ReadEnum("fontStyle", style,
                   {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic},
                    {"BoldAndItalic", FontStyle::BoldAndItalic}})) {
        t.SetFontStyle(style);
    }
    TextAnchor anchor = t.Alignment();
    if (ReadAnchor(p, "alignment", anchor)) t.SetAlignment(anchor);
    Set(p, "lineSpacing", t, &Text::SetLineSpacing);
    Set(p, "richText", t, &Text::SetSupportRichText);
    HorizontalWrapMode h = t.HorizontalOverflow();
    if (p.ReadEnum("horizontalOverflow", h, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})) {
        t.SetHorizontalOverflow(h);
    }
    // The two overflow keys share the value "Overflow" but differ in the other one: "Wrap" is
    // valid only horizontally and "Truncate" only vertically.
    VerticalWrapMode v = t.VerticalOverflow();
    if (p.ReadEnum("verticalOverflow", v, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})) {
        t.SetVerticalOverflow(v);
    }
    // The next two keys go to the best-fit setters; they are not layout sizes like the minWidth of
    // a LayoutElement.
    Set(p, "bestFit", t, &Text::SetResizeTextForBestFit);
    Set(p, "minSize", t, &Text::SetResizeTextMinSize);
    Set(p, "maxSize", t, &Text::SetResizeTextMaxSize);
}

// The base reader for Button, Slider and InputField, which call it before reading their own keys.
void ReadSelectable(Selectable& s, TemplateProps& p) {
    Set(p, "interactable", s, &Selectable::SetInteractable);
    std::string target;
    if (p.Read("targetGraphic", target)) {
        p.ResolvePath<Graphic>(target, [&s](Graphic* g) { s.SetTargetGraphic(g); }, "targetGraphic");
    }
}

void ReadButton(Button& b, TemplateProps& p) {
    ReadSelectable(b, p);
    // Both strings are read straight into the button's public fields; the method name is kept as
    // text and not looked up here.
    p.Read("method", b.method);
    p.Read("argument", b.methodArgument);
}

void ReadSlider(Slider& s, TemplateProps& p) {
    ReadSelectable(s, p);
    using D = Slider::Direction;
    D d = s.GetDirection();
    if (p.ReadEnum("direction", d,
                   {{"LeftToRight", D::LeftToRight}, {"RightToLeft", D::RightToLeft}, {"BottomToTop", D::BottomToTop},
                    {"TopToBottom", D::TopToBottom}})) {
        s.SetDirection(d);
    }
    // The limits and whole-number mode go in before the value, so the value meets the template's
    // range and not the one the slider started with. With minValue 0, maxValue 10 and value 7, the
    // slider already runs to 10 when the 7 arrives.
    Set(p, "minValue", s, &Slider::SetMinValue);
    Set(p, "maxValue", s, &Slider::SetMaxValue);
    Set(p, "wholeNumbers", s, &Slider::SetWholeNumbers);
    float value = 0;
    if (p.Read("value", value)) s.SetValueWithoutNotify(value);
    std::string path;
    if (p.Read("fillRect", path)) {
        p.ResolvePath<RectTransform>(path, [&s](RectTransform* r) { s.SetFillRect(r); }, "fillRect");
    }
    // The path variable is reused, but each use sits behind its own successful read, so the fill
    // path cannot end up as the handle's.
    if (p.Read("handleRect", path)) {
        p.ResolvePath<RectTransform>(path, [&s](RectTransform* r) { s.SetHandleRect(r); }, "handleRect");
    }
}

// Reads the mask's holes on top of the Graphic properties. Each hole is an object with a required
// target path and optional shape, cornerRadius, feather and padding. Without a "holes" key the
// mask keeps the holes it has.
void ReadSoftMask(SoftMask& m, TemplateProps& p) {
    ReadGraphic(m, p);
    if (!p.Has("holes")) return;
    p.MarkRead("holes");
    const nlohmann::json& holes = p.Json()["holes"];
    if (!holes.is_array()) p.Fail("property \"holes\": expected an array of holes, got " + holes.dump());
    // Sized once, before any path is resolved, so that the references taken in the loop stay valid
    // and index i exists whenever a callback runs. An empty array leaves the mask without holes.
    m.MutableHoles().resize(holes.size());
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const nlohmann::json& h = holes[i];
        // Names the entry in error messages by its zero-based index, so the third hole is
        // holes[2].
        const std::string label = "holes[" + std::to_string(i) + "]";
        // The order of the tests matters: h is const, and indexing a const JSON object by a key it
        // lacks is undefined behaviour, so contains must come before h["target"].
        if (!h.is_object() || !h.contains("target") || !h["target"].is_string()) {
            p.Fail("property \"" + label + "\": expected {\"target\": path, ...}, got " + h.dump());
        }
        SoftMask::Hole& hole = m.MutableHoles()[i];
        // Errors raised while reading a hole's fields do not say which hole they belong to. They
        // are caught here and reported again with the label: a key "fether" in the second hole
        // gives property "holes[1]": unknown key "fether".
        try {
            for (auto& [key, value] : h.items()) {
                // Handled after the loop; without this skip the required key would fall through to
                // the unknown-key error.
                if (key == "target") continue;
                if (key == "shape") {
                    std::string shape;
                    ReadTemplateValue(value, shape);
                    if (shape == "Rect") {
                        hole.shape = DrawHole::Shape::Rect;
                    } else if (shape == "Ellipse") {
                        hole.shape = DrawHole::Shape::Ellipse;
                    } else if (shape == "RoundedRect") {
                        hole.shape = DrawHole::Shape::RoundedRect;
                    } else {
                        throw std::invalid_argument("shape: expected one of Rect, Ellipse, RoundedRect, got " + value.dump());
                    }
                } else if (key == "cornerRadius") {
                    ReadTemplateValue(value, hole.cornerRadius);
                } else if (key == "feather") {
                    ReadTemplateValue(value, hole.feather);
                } else if (key == "padding") {
                    ReadTemplateValue(value, hole.padding);
                } else {
                    throw std::invalid_argument("unknown key \"" + key + "\"");
                }
            }
        } catch (const std::invalid_argument& e) {
            p.Fail("property \"" + label + "\": " + e.what());
        }
        // The callback keeps the index and looks the hole up again, since a reference to the
        // element would dangle if the vector were reallocated before the callback ran.
        p.ResolvePath<RectTransform>(h["target"].get<std::string>(),
                                     [&m, i](RectTransform* r) { m.MutableHoles()[i].target = r; }, label);
    }
}

// The common part of the linear and grid layout readers.
void ReadLayoutGroup(LayoutGroup& g, TemplateProps& p) {
    std::vector<int> padding;
    if (p.Read("padding", padding)) {
        // All four sides must be given, with the horizontal pair first: [10, 20, 5, 0] means left
        // 10, right 20, top 5 and bottom 0.
        if (padding.size() != 4) p.Fail("property \"padding\": expected [left, right, top, bottom]");
        g.SetPadding({padding[0], padding[1], padding[2], padding[3]});
    }
    TextAnchor anchor = g.ChildAlignment();
    if (ReadAnchor(p, "childAlignment", anchor)) g.SetChildAlignment(anchor);
}

// Serves both the horizontal and the vertical group. It takes their common base, which also
// declares the setters, so one function can be registered for both types.
void ReadLinearLayout(HorizontalOrVerticalLayoutGroup& g, TemplateProps& p) {
    ReadLayoutGroup(g, p);
    Set(p, "spacing", g, &HorizontalOrVerticalLayoutGroup::SetSpacing);
    Set(p, "childForceExpandWidth", g, &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth);
    Set(p, "childForceExpandHeight", g, &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight);
    Set(p, "childControlWidth", g, &HorizontalOrVerticalLayoutGroup::SetChildControlWidth);
    Set(p, "childControlHeight", g, &HorizontalOrVerticalLayoutGroup::SetChildControlHeight);
}

void ReadGridLayout(GridLayoutGroup& g, TemplateProps& p) {
    using G = GridLayoutGroup;
    ReadLayoutGroup(g, p);
    Set(p, "cellSize", g, &G::SetCellSize);
    // Uses the same key as the linear groups but the grid's own setter, whose parameter type
    // decides which JSON value is accepted.
    Set(p, "spacing", g, &G::SetSpacing);
    G::Corner corner = g.StartCorner();
    if (p.ReadEnum("startCorner", corner,
                   {{"UpperLeft", G::Corner::UpperLeft}, {"UpperRight", G::Corner::UpperRight},
                    {"LowerLeft", G::Corner::LowerLeft}, {"LowerRight", G::Corner::LowerRight}})) {
        g.SetStartCorner(corner);
    }
    G::Axis axis = g.StartAxis();
    if (p.ReadEnum("startAxis", axis, {{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}})) {
        g.SetStartAxis(axis);
    }
    G::Constraint constraint = g.GetConstraint();
    if (p.ReadEnum("constraint", constraint,
                   {{"Flexible", G::Constraint::Flexible}, {"FixedColumnCount", G::Constraint::FixedColumnCount},
                    {"FixedRowCount", G::Constraint::FixedRowCount}})) {
        g.SetConstraint(constraint);
    }
    // Stored whatever the constraint is; FixedColumnCount and FixedRowCount decide whether the
    // number stands for columns or rows.
    Set(p, "constraintCount", g, &G::SetConstraintCount);
}

void ReadContentSizeFitter(ContentSizeFitter& f, TemplateProps& p) {
    using M = ContentSizeFitter::FitMode;
    // The list's backing array lives as long as this variable, so both reads below can share it.
    // It must not be returned or kept beyond this function.
    std::initializer_list<std::pair<std::string_view, M>> modes = {
        {"Unconstrained", M::Unconstrained}, {"MinSize", M::MinSize}, {"PreferredSize", M::PreferredSize}};
    M mode = f.HorizontalFit();
    if (p.ReadEnum("horizontalFit", mode, modes)) f.SetHorizontalFit(mode);
    // Loaded again so that the vertical read starts from the vertical fit and not from whatever
    // the horizontal read left behind.
    mode = f.VerticalFit();
    if (p.ReadEnum("verticalFit", mode, modes)) f.SetVerticalFit(mode);
}

// A size the template omits is not written at all, so the element keeps its own default there; an
// explicit 0 does reach the setter.
void ReadLayoutElement(LayoutElement& e, TemplateProps& p) {
    Set(p, "ignoreLayout", e, &LayoutElement::SetIgnoreLayout);
    Set(p, "minWidth", e, &LayoutElement::SetMinWidth);
    Set(p, "minHeight", e, &LayoutElement::SetMinHeight);
    Set(p, "preferredWidth", e, &LayoutElement::SetPreferredWidth);
    Set(p, "preferredHeight", e, &LayoutElement::SetPreferredHeight);
    Set(p, "flexibleWidth", e, &LayoutElement::SetFlexibleWidth);
    Set(p, "flexibleHeight", e, &LayoutElement::SetFlexibleHeight);
}

// Content and viewport are paths to other objects, resolved through callbacks, while the scrolling
// settings are written directly.
void ReadScrollRect(ScrollRect& s, TemplateProps& p) {
    std::string path;
    if (p.Read("content", path)) {
        p.ResolvePath<RectTransform>(path, [&s](RectTransform* r) { s.SetContent(r); }, "content");
    }
    if (p.Read("viewport", path)) {
        p.ResolvePath<RectTransform>(path, [&s](RectTransform* r) { s.SetViewport(r); }, "viewport");
    }
    Set(p, "horizontal", s, &ScrollRect::SetHorizontal);
    Set(p, "vertical", s, &ScrollRect::SetVertical);
    using M = ScrollRect::MovementType;
    M mode = s.GetMovementType();
    if (p.ReadEnum("movementType", mode,
                   {{"Unrestricted", M::Unrestricted}, {"Elastic", M::Elastic}, {"Clamped", M::Clamped}})) {
        s.SetMovementType(mode);
    }
    Set(p, "elasticity", s, &ScrollRect::SetElasticity);
    Set(p, "inertia", s, &ScrollRect::SetInertia);
    Set(p, "decelerationRate", s, &ScrollRect::SetDecelerationRate);
}

void ReadVirtualList(VirtualList& l, TemplateProps& p) {
    std::string path;
    if (p.Read("scrollRect", path)) {
        p.ResolvePath<ScrollRect>(path, [&l](ScrollRect* s) { l.SetScrollRect(s); }, "scrollRect");
    }
    // Resolves to a whole GameObject, not to one of its components, unlike the scroll rect above.
    if (p.Read("itemTemplate", path)) {
        p.ResolvePath<GameObject>(path, [&l](GameObject* go) { l.SetItemTemplate(go); }, "itemTemplate");
    }
    Set(p, "vertical", l, &VirtualList::SetVertical);
    Set(p, "itemSize", l, &VirtualList::SetItemSize);
    Set(p, "spacing", l, &VirtualList::SetSpacing);
    float start = 0, end = 0;
    // Each read has its own variable so that both always run. Joined as Read(...) || Read(...), a
    // present paddingStart would skip the second read, and paddingEnd would be lost.
    bool hasStart = p.Read("paddingStart", start), hasEnd = p.Read("paddingEnd", end);
    // SetPadding takes both ends together, so giving one key sets the other end to 0: paddingStart
    // 12 alone gives (12, 0).
    if (hasStart || hasEnd) l.SetPadding(start, end);
}

}  // namespace

// Kept outside the unnamed namespace because the header offers it to readers of derived types.
// Such a reader calls it first and then reads its own keys, as this one does with ReadSelectable.
void ReadInputField(InputField& f, TemplateProps& p) {
    ReadSelectable(f, p);
    Set(p, "characterLimit", f, &InputField::SetCharacterLimit);
    Set(p, "shouldHideMobileInput", f, &InputField::SetShouldHideMobileInput);
    std::string text;
    // Comes after characterLimit, so the text arrives when the template's limit is already in
    // place.
    if (p.Read("text", text)) f.SetTextWithoutNotify(text);
    std::string path;
    if (p.Read("textComponent", path)) {
        p.ResolvePath<Text>(path, [&f](Text* t) { f.SetTextComponent(t); }, "textComponent");
    }
    if (p.Read("placeholder", path)) {
        p.ResolvePath<Graphic>(path, [&f](Graphic* g) { f.SetPlaceholder(g); }, "placeholder");
    }
}

// The strings are the type names templates refer to, so renaming one breaks the templates that use
// it. A new type needs its line here and, if it has properties to set, a reader above that takes
// the type or one of its bases.
void RegisterBuiltInComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera", ReadCamera);
    registry.Register<Canvas>("Canvas", ReadCanvas);
    registry.Register<CanvasScaler>("CanvasScaler", ReadCanvasScaler);
    registry.Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
    // Adds the animation and particle types to the same registry, so their names must not clash
    // with the ones here.
    RegisterAnimationComponents(registry);
    registry.Register<Graphic>("Graphic", ReadGraphic);
    registry.Register<Image>("Image", ReadImage);
    registry.Register<RawImage>("RawImage", ReadRawImage);
    registry.Register<Text>("Text", ReadText);
    registry.Register<Button>("Button", ReadButton);
    // Registered without a reader, as the template sets no properties on it.
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<ScrollRect>("ScrollRect", ReadScrollRect);
    registry.Register<VirtualList>("VirtualList", ReadVirtualList);
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", ReadLinearLayout);
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup", ReadLinearLayout);
    registry.Register<GridLayoutGroup>("GridLayoutGroup", ReadGridLayout);
    registry.Register<ContentSizeFitter>("ContentSizeFitter", ReadContentSizeFitter);
    registry.Register<LayoutElement>("LayoutElement", ReadLayoutElement);
    registry.Register<SoftMask>("SoftMask", ReadSoftMask);
    registry.Register<Slider>("Slider", ReadSlider);
    registry.Register<InputField>("InputField", ReadInputField);
}

}  // namespace engine
