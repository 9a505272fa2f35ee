#include "engine/ui/BuiltInComponents.h"

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentRegistry.h"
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

}  // namespace

void RegisterBuiltInComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera", ReadCamera);
    registry.Register<Canvas>("Canvas", ReadCanvas);
    registry.Register<CanvasScaler>("CanvasScaler", ReadCanvasScaler);
    registry.Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
}

}  // namespace engine
