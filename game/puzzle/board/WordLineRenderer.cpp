/*
 * Draws a line as a sliced image inside a zero-size root. The root sits on the start cell's centre
 * and carries the rotation, while the child image carries the length, so angle and width can
 * change independently. Begin resets a pooled line, SetRotation and SetWidth follow the drawing,
 * then Complete keeps the line or Shorten draws it in, and Release readies it for reuse.
 */
#include "game/puzzle/board/WordLineRenderer.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/puzzle/board/WordBoardParts.h"

WordLineRenderer* WordLineRenderer::Create(engine::RectTransform* parent) {
    auto* root = engine::GameObject::CreateUI("WordLine", parent);
    root->SetActive(false);
    auto* line = root->AddComponent<WordLineRenderer>();
    auto* rt = root->GetRectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});

    auto* image = engine::GameObject::CreateUI("LineImage", root->GetTransform());
    line->_imageRect = image->GetRectTransform();
    line->_imageRect->SetAnchorMin({0.5f, 0.5f});
    line->_imageRect->SetAnchorMax({0.5f, 0.5f});
    // With the pivot on the left edge, a wider image grows only forward, away from the start cell.
    line->_imageRect->SetPivot({0, 0.5f});
    line->_image = image->AddComponent<engine::Image>();
    line->_image->SetType(engine::Image::Type::Sliced);
    line->_image->SetRaycastTarget(false);
    line->_animation = WordBoardParts::AddAnimation(image, {"wordboard_finish"});
    return line;
}

engine::RectTransform* WordLineRenderer::lineTransform() const { return GetRectTransform(); }

void WordLineRenderer::Begin(engine::Vector2 pivot, float thickness, engine::Color color) {
    // A tween left from the last use would go on writing the image's position and size over the
    // new line.
    _shortenTween.Kill();
    _animation->Stop();
    _pivot = pivot;
    _thickness = thickness;
    auto* rt = GetRectTransform();
    // A pooled line may come back from a borrower (a tutorial's hole) with
    // other anchors: each use places it from scratch.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(pivot);
    rt->SetLocalScale({1, 1, 1});
    _imageRect->SetLocalScale({1, 1, 1});
    _image->SetSprite(WordBoardParts::CapsuleSprite(thickness / 2));
    _image->SetColor(color);
    SetRotation(0);
    // A width of one thickness makes a dot centred on the start cell: at thickness 100 the image
    // runs from -50 to 50. _thickness must be set before this call, as SetWidth reads it.
    SetWidth(thickness);
    GetGameObject()->SetActive(true);
}

void WordLineRenderer::SetWidth(float width) {
    _width = width;
    // The back cap reaches half a hotspot behind the start cell's centre.
    _imageRect->SetAnchoredPosition({-_thickness / 2, 0});
    _imageRect->SetSizeDelta({width, _thickness});
}

void WordLineRenderer::SetRotation(float degrees) {
    _rotation = degrees;
    GetRectTransform()->SetLocalEulerAngles({0, 0, degrees});
}

engine::Color WordLineRenderer::GetColor() const { return _image->GetColor(); }
void WordLineRenderer::SetColor(engine::Color color) { _image->SetColor(color); }

void WordLineRenderer::Complete(engine::Color color, bool anim) {
    SetColor(color);
    // The colour applies in either case; the clip plays only on a line that is active in the
    // hierarchy.
    if (anim && GetGameObject()->ActiveInHierarchy()) _animation->Play("wordboard_finish");
}

// Shrinks the line to a dot around `towardLocal`. With thickness 100, width 400 and a target of
// 300, the back moves from -50 to 250 and the width falls to 100, so the front stays at 350. The
// line remains active afterwards, until Release.
engine::Tween WordLineRenderer::Shorten(float towardLocal, float duration) {
    _shortenTween.Kill();
    const float startX = -_thickness / 2;
    const float startWidth = _width;
    // Both ends meet at `towardLocal`: the back end moves forward, the
    // width shrinks to the cap's.
    engine::Ref<WordLineRenderer> self(this);
    _shortenTween = engine::Tweens::Float(0, 1, duration, [self, startX, startWidth, towardLocal](float t) {
        // The tween holds a Ref, not a bare pointer, so a step that comes after the line is
        // destroyed does nothing.
        auto* line = self.Get();
        if (!line) return;
        const float endThickness = line->_thickness;
        const float targetX = towardLocal - endThickness / 2;
        line->_width = startWidth + (endThickness - startWidth) * t;
        line->_imageRect->SetAnchoredPosition({startX + (targetX - startX) * t, 0});
        line->_imageRect->SetSizeDelta({line->_width, endThickness});
    });
    _shortenTween.SetTarget(this);
    return _shortenTween;
}

void WordLineRenderer::Release() {
    _shortenTween.Kill();
    _animation->Stop();
    _imageRect->SetLocalScale({1, 1, 1});
    GetGameObject()->SetActive(false);
}
