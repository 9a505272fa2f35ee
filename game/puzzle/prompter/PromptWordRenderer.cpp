/*
 * Drives the look of one prompt word by writing to the background image, text, animation and
 * particles found under its root. The public state setters ignore a repeated state and record a
 * change, then leave the drawing to virtual Internal methods that variants override. Release sets
 * the state back to None and hides the element, so a renderer taken from the pool again accepts
 * its first state call whatever it showed before. The child lookups may come up empty, and the
 * methods then skip the missing part.
 */
#include "game/puzzle/prompter/PromptWordRenderer.h"

#include "engine/anim/Animation.h"
#include "engine/core/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Vector2;

namespace {

// Gives null when the root, the named child or the component is missing, so the constructor can
// fill its references without checks of its own.
template <class T>
T* ChildComponent(engine::GameObject* root, std::string_view name) {
    auto* t = root ? root->GetTransform()->Find(name) : nullptr;
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

PromptWordRenderer::PromptWordRenderer(engine::GameObject* root, IPromptWordRendererHandler* handler)
    : _root(root), _handler(handler) {
    _bg = ChildComponent<engine::Image>(root, "Bg");
    _text = ChildComponent<engine::Text>(root, "Text");
    if (auto* particle = root ? root->GetTransform()->Find("UIParticle") : nullptr) {
        _particleObj = particle->GetGameObject();
        for (auto* ps : particle->GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) _particleSystems.emplace_back(ps);
    }
    if (root) _animation = root->GetComponent<engine::Animation>();
}

engine::RectTransform* PromptWordRenderer::RootRect() const {
    auto* root = _root.Get();
    return root ? root->GetRectTransform() : nullptr;
}

// The font is set through a virtual call, so a variant picks its own font as soon as the type is
// known.
void PromptWordRenderer::SetPromptType(PromptType type) {
    _promptType = type;
    SetPromptWordFont();
}

void PromptWordRenderer::SetPromptWord(const std::string& text, int fontSize) {
    _word = text;
    if (auto* t = _text.Get()) t->SetText(text);
    SetPromptWordSize(fontSize);
}

void PromptWordRenderer::SetSize(Vector2 size) {
    if (auto* rt = RootRect()) rt->SetSizeDelta(size);
    SetBackgroundSize(size);
}

void PromptWordRenderer::SetPosition(Vector2 position) {
    if (auto* rt = RootRect()) rt->SetAnchoredPosition(position);
}

void PromptWordRenderer::SetVisible(bool visible) {
    if (auto* root = _root.Get()) root->SetActive(visible);
}

void PromptWordRenderer::SetEffectColor(Color color) {
    for (auto& ps : _particleSystems) {
        if (ps) ps->SetStartColor(color);
    }
}

// A repeated call changes nothing, not even OldState. The new state is recorded before the look is
// drawn, so an override that reads State() already sees it.
void PromptWordRenderer::SetNormalState() {
    if (_promptState == PromptState::Normal) return;
    _oldPromptState = _promptState;
    _promptState = PromptState::Normal;
    SetNormalStateInternal();
}

void PromptWordRenderer::SetHintState(Color bgColor, bool anim) {
    if (_promptState == PromptState::Hint) return;
    _oldPromptState = _promptState;
    _promptState = PromptState::Hint;
    SetHintStateInternal(bgColor, anim);
}

void PromptWordRenderer::SetFoundState(bool anim) {
    if (_promptState == PromptState::Found) return;
    _oldPromptState = _promptState;
    _promptState = PromptState::Found;
    SetFoundStateInternal(anim);
}

void PromptWordRenderer::PlayAnimation(const std::string& name) {
    auto* a = _animation.Get();
    if (!a) return;
    // A running clip is stopped first, so a request for the clip that is already playing starts it
    // over from a stopped component.
    if (a->IsPlaying()) a->Stop();
    a->Play(name);
}

void PromptWordRenderer::StopAnimation() {
    if (auto* a = _animation.Get()) a->Stop();
}

void PromptWordRenderer::SetPromptWordFont() {
    if (auto* t = _text.Get()) t->SetFont(_handler ? _handler->GetNonSentenceFont() : nullptr);
}

void PromptWordRenderer::SetPromptWordSize(int fontSize) {
    if (auto* t = _text.Get()) t->SetFontSize(fontSize);
}

void PromptWordRenderer::SetBackgroundSize(Vector2 size) {
    auto* bg = _bg.Get();
    if (!bg) return;
    // The picture keeps its proportions: it is scaled to the element's
    // height and stretched sideways by the padding around the word.
    float spriteWidth = bg->GetSprite() ? bg->GetSprite()->rect.width : size.y;
    // Both values end up in a division, the width here and the height through the scale, so zero
    // or less leaves the background as it was.
    if (spriteWidth <= 0 || size.y <= 0) return;
    // For an element of 200 by 50 and a sprite 100 wide, s is 0.5 and the size delta becomes
    // 475.34 by 100, which shows as 237.67 by 50. The padding therefore shrinks with the scale.
    // Without a sprite the scale comes out as 1.
    float s = size.y / spriteWidth;
    auto* rt = bg->GetRectTransform();
    rt->SetLocalScale({s, s, 1});
    rt->SetSizeDelta({size.x / s + PromptBgPadding, spriteWidth});
}

void PromptWordRenderer::SetNormalStateInternal() {
    // A clip left running could write over the colour and visibility set next.
    StopAnimation();
    SetTextColor(NormalColor);
    SetBackgroundVisible(false);
}

void PromptWordRenderer::SetHintStateInternal(Color bgColor, bool anim) {
    // White where it reads on the hint's colour; the light line colours take dark text.
    SetTextColor(engine::ReadableTextOn(bgColor, HintColor, NormalColor));
    SetBackgroundVisible(true);
    SetBackgroundColor(bgColor);
    if (anim) PlayAnimation(HintAnimation);
}

void PromptWordRenderer::SetFoundStateInternal(bool anim) {
    SetTextColor(FoundColor);
    SetBackgroundVisible(false);
    if (anim) PlayAnimation(FeedbackAnimation);
}

void PromptWordRenderer::Release() {
    StopAnimation();
    // Without this, a reused renderer that is put into the state it had last would return early
    // and keep its old look.
    _promptState = PromptState::None;
    if (auto* p = _particleObj.Get()) p->SetActive(false);
    // A clip stopped midway can leave the root scaled, and the pool's Get does not set the scale.
    if (auto* rt = RootRect()) rt->SetLocalScale({1, 1, 1});
    SetVisible(false);
}

void PromptWordRenderer::SetTextColor(Color color) {
    if (auto* t = _text.Get()) t->SetColor(color);
}

void PromptWordRenderer::SetBackgroundVisible(bool visible) {
    if (auto* bg = _bg.Get()) bg->GetGameObject()->SetActive(visible);
}

void PromptWordRenderer::SetBackgroundColor(Color color) {
    if (auto* bg = _bg.Get()) bg->SetColor(color);
}

// Anchors on opposite corners with a zero size delta make the text rectangle equal to its
// parent's, whatever size the parent takes later.
void PromptWordRenderer::StretchText() {
    auto* t = _text.Get();
    if (!t) return;
    auto* rt = t->GetRectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}
