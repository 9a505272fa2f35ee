/*
 * Builds a banner entirely in code and shows it for the length of one animation. Create makes the
 * root, plate and word and leaves them hidden; Play sets the word, fits the plate and starts the
 * animation; Update hides the banner once the animation has ended. Create has to come first,
 * because Play, Stop and Update use the parts it stores.
 */
#include "game/puzzle/board/WordBoardCelebrationBannerRenderer.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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
    // Touches pass through to the board beneath while the banner is showing.
    group->SetBlocksRaycasts(false);
    // The word sits on a dark plate: bright letters straight over the board's
    // light cells and black letters do not read.
    auto* plate = engine::GameObject::CreateUI("Plate", rt);
    auto* plateRect = plate->GetRectTransform();
    plateRect->SetAnchorMin({0.5f, 0.5f});
    plateRect->SetAnchorMax({0.5f, 0.5f});
    plateRect->SetSizeDelta({900, kPlateHeight});
    banner->_plate = plate->AddComponent<engine::Image>();
    banner->_plate->SetType(engine::Image::Type::Sliced);
    // A radius of half the height, 85 of 170, rounds the ends, and slicing keeps them round when
    // Play changes the width.
    banner->_plate->SetSprite(WordBoardParts::CapsuleSprite(kPlateHeight / 2));
    banner->_plate->SetColor(PlateColor);
    banner->_plate->SetRaycastTarget(false);
    auto* word = engine::GameObject::CreateUI("Word", rt);
    auto* wordRect = word->GetRectTransform();
    // Stretched over the root with no inset, so the word is centred on the plate.
    wordRect->SetAnchorMin({0, 0});
    wordRect->SetAnchorMax({1, 1});
    wordRect->SetSizeDelta({0, 0});
    banner->_text = word->AddComponent<engine::Text>();
    banner->_text->SetAlignment(engine::TextAnchor::MiddleCenter);
    banner->_text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    banner->_text->SetFontSize(130);
    banner->_text->SetFontStyle(engine::FontStyle::Bold);
    banner->_text->SetColor(TextColor);
    banner->_text->SetRaycastTarget(false);
    banner->_animation = WordBoardParts::AddAnimation(root, {"wordboard_celebration"});
    root->SetActive(false);
    return banner;
}

void WordBoardCelebrationBannerRenderer::Play(const std::string& word) {
    _word = word;
    _text->SetText(word);
    // The padding is shared by both sides: a word 500 wide gets a plate of 620, with 60 to its
    // left and right.
    if (_plate) _plate->GetRectTransform()->SetSizeDelta({_text->PreferredWidth() + kPlatePadding, kPlateHeight});
    GetGameObject()->SetActive(true);
    GetTransform()->SetAsLastSibling();
    // Under an inactive parent the animation is not started; the first Update after the parent
    // returns then finds nothing playing and hides the banner.
    if (GetGameObject()->ActiveInHierarchy()) _animation->Play("wordboard_celebration");
}

void WordBoardCelebrationBannerRenderer::Stop() {
    _animation->Stop();
    GetGameObject()->SetActive(false);
}

void WordBoardCelebrationBannerRenderer::Update() {
    if (!_animation->IsPlaying()) GetGameObject()->SetActive(false);
}
