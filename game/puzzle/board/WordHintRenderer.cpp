/*
 * Builds and drives a capsule bubble whose width follows its word. Show and SetWord keep it open
 * while the word changes; PlaySuccess and PlayFailure set the final word, start a clip and raise
 * _hideWhenDone. Update then waits for the clip to stop and deactivates the object. Show,
 * StopAnimation and Hide clear that flag, so old feedback cannot close a bubble that has been
 * opened again.
 */
#include "game/puzzle/board/WordHintRenderer.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzle/board/WordBoardParts.h"

namespace {
constexpr float kBubbleHeight = 110;
constexpr int kBubbleFontSize = 70;
}  // namespace

WordHintRenderer* WordHintRenderer::Create(engine::RectTransform* parent, float bottomY) {
    auto* root = engine::GameObject::CreateUI("WordHint", parent);
    auto* bubble = root->AddComponent<WordHintRenderer>();
    auto* rt = root->GetRectTransform();
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, bottomY});
    rt->SetSizeDelta({TextWidthPadding, kBubbleHeight});
    bubble->_group = root->AddComponent<engine::CanvasGroup>();
    // The bubble is display only: neither the group nor its graphics take raycasts, so touches
    // reach what lies beneath.
    bubble->_group->SetBlocksRaycasts(false);
    bubble->_group->SetInteractable(false);
    bubble->_background = root->AddComponent<engine::Image>();
    bubble->_background->SetType(engine::Image::Type::Sliced);
    // Half the height, 55, gives the sliced sprite round ends that keep their shape while the
    // width changes.
    bubble->_background->SetSprite(WordBoardParts::CapsuleSprite(kBubbleHeight / 2));
    bubble->_background->SetRaycastTarget(false);

    auto* text = engine::GameObject::CreateUI("Text", root->GetTransform());
    auto* trt = text->GetRectTransform();
    trt->SetAnchorMin({0, 0});
    trt->SetAnchorMax({1, 1});
    trt->SetSizeDelta({0, 0});
    bubble->_text = text->AddComponent<engine::Text>();
    bubble->_text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The text rect follows the bubble, so overflow keeps a word on one line even before SetWord
    // has widened the bubble.
    bubble->_text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    bubble->_text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    bubble->_text->SetFontSize(kBubbleFontSize);
    bubble->_text->SetFontStyle(engine::FontStyle::Bold);
    bubble->_text->SetSupportRichText(false);
    bubble->_text->SetColor(engine::Color::White());
    bubble->_text->SetRaycastTarget(false);

    bubble->_animation =
        WordBoardParts::AddAnimation(root, {"WordHintRenderer_Failure", "WordHintRenderer_Failure1", "WordHintRenderer_Success"});
    bubble->_failureLength = bubble->_animation->ClipLength("WordHintRenderer_Failure");
    bubble->_failure1Length = bubble->_animation->ClipLength("WordHintRenderer_Failure1");
    bubble->_successLength = bubble->_animation->ClipLength("WordHintRenderer_Success");
    root->SetActive(false);
    return bubble;
}

void WordHintRenderer::Show(engine::Color background) {
    _hideWhenDone = false;
    _background->SetColor(background);
    // A feedback clip may have been cut short, so alpha, scale and rotation are put back before
    // the bubble is seen.
    _group->SetAlpha(1);
    auto* rt = GetRectTransform();
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalEulerAngles({0, 0, 0});
    GetGameObject()->SetActive(true);
}

void WordHintRenderer::SetWord(const std::string& word) {
    _word = word;
    _text->SetText(word);
    auto* rt = GetRectTransform();
    // The text's own width plus the padding: a word 200 wide gives a bubble of 272. The height
    // stays as Create set it.
    rt->SetSizeDelta({_text->PreferredWidth() + TextWidthPadding, rt->SizeDelta().y});
}

void WordHintRenderer::Play(const char* clip) {
    if (!GetGameObject()->ActiveSelf()) {
        _group->SetAlpha(1);
        GetGameObject()->SetActive(true);
    }
    _hideWhenDone = true;
    // The object can be active itself and still sit under an inactive parent; then the clip is
    // only rewound, not played.
    if (GetGameObject()->ActiveInHierarchy()) {
        _animation->Play(clip);
    } else {
        _animation->Rewind(clip);
    }
}

void WordHintRenderer::PlaySuccess(const std::string& word) {
    SetWord(word);
    Play("WordHintRenderer_Success");
}

void WordHintRenderer::PlayFailure(const std::string& word) {
    SetWord(word);
    // An empty word takes the short clip too.
    Play(word.size() < 2 ? "WordHintRenderer_Failure1" : "WordHintRenderer_Failure");
}

void WordHintRenderer::StopAnimation() {
    // The flag has to go with the clip, or the next Update would find nothing playing and hide a
    // bubble that is meant to stay.
    _hideWhenDone = false;
    _animation->Stop();
}

void WordHintRenderer::Hide() {
    StopAnimation();
    GetGameObject()->SetActive(false);
}

bool WordHintRenderer::IsShown() const { return GetGameObject()->ActiveSelf(); }

const std::string& WordHintRenderer::CurrentAnimation() const { return _animation->CurrentClip(); }

void WordHintRenderer::Update() {
    if (_hideWhenDone && !_animation->IsPlaying()) {
        _hideWhenDone = false;
        GetGameObject()->SetActive(false);
    }
}
