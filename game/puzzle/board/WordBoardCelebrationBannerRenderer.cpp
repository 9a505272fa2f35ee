#include "game/puzzle/board/WordBoardCelebrationBannerRenderer.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/puzzle/board/WordBoardParts.h"

WordBoardCelebrationBannerRenderer* WordBoardCelebrationBannerRenderer::Create(engine::RectTransform* parent) {
    auto* root = engine::GameObject::CreateUI("CelebrationBanner", parent);
    auto* banner = root->AddComponent<WordBoardCelebrationBannerRenderer>();
    auto* rt = root->GetRectTransform();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta({900, 200});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    banner->_text = root->AddComponent<engine::Text>();
    banner->_text->SetAlignment(engine::TextAnchor::MiddleCenter);
    banner->_text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    banner->_text->SetFontSize(130);
    banner->_text->SetFontStyle(engine::FontStyle::Bold);
    banner->_text->SetColor(engine::Color(1.0f, 0.85f, 0.2f, 1));
    banner->_text->SetRaycastTarget(false);
    banner->_animation = WordBoardParts::AddAnimation(root, {"wordboard_celebration"});
    root->SetActive(false);
    return banner;
}

void WordBoardCelebrationBannerRenderer::Play(const std::string& word) {
    _word = word;
    _text->SetText(word);
    GetGameObject()->SetActive(true);
    GetTransform()->SetAsLastSibling();
    if (GetGameObject()->ActiveInHierarchy()) _animation->Play("wordboard_celebration");
}

void WordBoardCelebrationBannerRenderer::Stop() {
    _animation->Stop();
    GetGameObject()->SetActive(false);
}

void WordBoardCelebrationBannerRenderer::Update() {
    if (!_animation->IsPlaying()) GetGameObject()->SetActive(false);
}
