#include "engine/ui/BuiltInComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/text/FontRegistry.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TemplateProps.h"

namespace engine {

namespace {

// Reads an optional property straight into a setter.
template <class V, class C>
void Set(TemplateProps& p, std::string_view key, C& c, void (C::*setter)(V)) {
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
    RenderMode mode = c.GetRenderMode();
    if (p.ReadEnum(
            "renderMode", mode,
            {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}})) {
        c.SetRenderMode(mode);
    }
    std::string camera;
    if (p.Read("camera", camera)) {
        p.ResolvePath<Camera>(camera, [&c](Camera* cam) { c.SetWorldCamera(cam); }, "camera");
    }
    Set(p, "planeDistance", c, &Canvas::SetPlaneDistance);
    Set(p, "overrideSorting", c, &Canvas::SetOverrideSorting);
    Set(p, "sortingOrder", c, &Canvas::SetSortingOrder);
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
    Set(p, "scaleFactor", s, &CanvasScaler::SetScaleFactor);
    Set(p, "referencePixelsPerUnit", s, &CanvasScaler::SetReferencePixelsPerUnit);
}

void ReadCanvasGroup(CanvasGroup& g, TemplateProps& p) {
    Set(p, "alpha", g, &CanvasGroup::SetAlpha);
    Set(p, "interactable", g, &CanvasGroup::SetInteractable);
    Set(p, "blocksRaycasts", g, &CanvasGroup::SetBlocksRaycasts);
    Set(p, "ignoreParentGroups", g, &CanvasGroup::SetIgnoreParentGroups);
}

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

void ReadRawImage(RawImage& i, TemplateProps& p) {
    ReadGraphic(i, p);
    Set(p, "uvRect", i, &RawImage::SetUvRect);
}

void ReadText(Text& t, TemplateProps& p) {
    ReadGraphic(t, p);
    Set(p, "text", t, &Text::SetText);
    std::string font;
    if (p.Read("font", font)) {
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
    if (p.ReadEnum("alignment", anchor,
                   {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                    {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                    {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                    {"LowerRight", TextAnchor::LowerRight}})) {
        t.SetAlignment(anchor);
    }
    Set(p, "lineSpacing", t, &Text::SetLineSpacing);
    Set(p, "richText", t, &Text::SetSupportRichText);
    HorizontalWrapMode h = t.HorizontalOverflow();
    if (p.ReadEnum("horizontalOverflow", h, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})) {
        t.SetHorizontalOverflow(h);
    }
    VerticalWrapMode v = t.VerticalOverflow();
    if (p.ReadEnum("verticalOverflow", v, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})) {
        t.SetVerticalOverflow(v);
    }
    Set(p, "bestFit", t, &Text::SetResizeTextForBestFit);
    Set(p, "minSize", t, &Text::SetResizeTextMinSize);
    Set(p, "maxSize", t, &Text::SetResizeTextMaxSize);
}

// The keys of `p` among `keys`, as one object, each marked read.
nlohmann::json Take(TemplateProps& p, std::initializer_list<const char*> keys) {
    nlohmann::json out = nlohmann::json::object();
    for (const char* k : keys) {
        if (p.Has(k)) {
            out[k] = p.Json().at(k);
            p.MarkRead(k);
        }
    }
    return out;
}

void ReadAnimator(Animator& a, TemplateProps& p) {
    Animator::UpdateMode mode = a.GetUpdateMode();
    if (p.ReadEnum("updateMode", mode,
                   {{"Normal", Animator::UpdateMode::Normal}, {"UnscaledTime", Animator::UpdateMode::UnscaledTime}})) {
        a.SetUpdateMode(mode);
    }
    Set(p, "speed", a, &Animator::SetSpeed);
    a.SetController(AnimatorController::FromJson(Take(p, {"parameters", "clips", "layers", "states", "defaultState"})));
}

void ReadAnimation(Animation& a, TemplateProps& p) {
    nlohmann::json clips;
    if (p.Has("clips")) {
        clips = p.Json().at("clips");
        p.MarkRead("clips");
        if (!clips.is_array()) p.Fail("property \"clips\": expected an array of clips");
        for (const auto& c : clips) a.AddClip(AnimationClip::FromJson(c));
    }
    std::string def;
    if (p.Read("clip", def)) {
        if (!a.GetClip(def)) p.Fail("property \"clip\": no clip \"" + def + "\"");
        a.SetDefaultClip(def);
    }
    Set(p, "playAutomatically", a, &Animation::SetPlayAutomatically);
}

void ReadParticleSystem(ParticleSystem& ps, TemplateProps& p) {
    ParticleSystem::Settings s = ps.GetSettings();
    p.Read("duration", s.duration);
    p.Read("looping", s.looping);
    p.Read("playOnAwake", s.playOnAwake);
    p.Read("startDelay", s.startDelay);
    p.Read("startLifetime", s.startLifetime);
    p.Read("startSpeed", s.startSpeed);
    p.Read("startSize", s.startSize);
    p.Read("endSize", s.endSize);
    p.Read("startColor", s.startColor);
    p.Read("endAlpha", s.endAlpha);
    p.Read("gravity", s.gravity);
    p.Read("rateOverTime", s.rateOverTime);
    p.Read("direction", s.direction);
    p.Read("spread", s.spread);
    p.Read("radius", s.radius);
    p.Read("maxParticles", s.maxParticles);
    p.Read("seed", s.seed);
    if (p.Has("bursts")) {
        const auto& j = p.Json().at("bursts");
        p.MarkRead("bursts");
        if (!j.is_array()) p.Fail("property \"bursts\": expected an array of [time, count]");
        s.bursts.clear();
        for (const auto& b : j) {
            if (!b.is_array() || b.size() != 2 || !b[0].is_number() || !b[1].is_number_integer() || b[1].get<int>() < 0) {
                p.Fail("property \"bursts\": expected [time, count], got " + b.dump());
            }
            s.bursts.push_back({b[0].get<float>(), b[1].get<int>()});
        }
    }
    Color tint = ps.GetColor();
    if (p.Read("color", tint)) ps.SetColor(tint);
    ps.SetSettings(s);
}

}  // namespace

void RegisterBuiltInComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera", ReadCamera);
    registry.Register<Canvas>("Canvas", ReadCanvas);
    registry.Register<CanvasScaler>("CanvasScaler", ReadCanvasScaler);
    registry.Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
    registry.Register<Graphic>("Graphic", ReadGraphic);
    registry.Register<Image>("Image", ReadImage);
    registry.Register<RawImage>("RawImage", ReadRawImage);
    registry.Register<Text>("Text", ReadText);
    registry.Register<Animator>("Animator", ReadAnimator);
    registry.Register<Animation>("Animation", ReadAnimation);
    registry.Register<ParticleSystem>("ParticleSystem", ReadParticleSystem);
}

}  // namespace engine
