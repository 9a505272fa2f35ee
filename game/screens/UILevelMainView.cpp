#include "game/screens/UILevelMainView.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/ui/audio/AudioManager.h"
#include "game/data/config/EffectManager.h"
#include "game/ui/window/UIManager.h"
#include "game/data/config/GameConfig.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"

WordBoardRenderer* UILevelMainView::Board() const {
    if (auto* board = dynamic_cast<WordBoardRenderer*>(BoardRenderer)) return board;
    return BoardRenderer ? BoardRenderer->GetComponent<WordBoardRenderer>() : nullptr;
}

WordPrompterRenderer* UILevelMainView::Prompter() const { return dynamic_cast<WordPrompterRenderer*>(PrompterRenderer); }

void UILevelMainView::OnBind() {
    auto* window = dynamic_cast<UILevelMain*>(Window());
    if (auto* board = Board()) board->Initialize(window);
    // The prompt area lies somewhere below the view; its own component is the renderer.
    if (!PrompterRenderer) PrompterRenderer = GetGameObject()->GetComponentInChildren<WordPrompterRenderer>(true);
    if (auto* prompter = Prompter()) prompter->Initialize(window);
}

void UILevelMainView::OnUnbind() {
    if (auto* board = Board()) board->DeInitialize();
    if (auto* prompter = Prompter()) prompter->DeInitialize();
}

void UILevelMainView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "btn_Twister") {
        if (auto* prompter = Prompter()) prompter->ShowTwisterGuide();
    }
}


UILevelMainView::UILevelMain::~UILevelMain() { UnsubscribeLevelEvents(); }

WordBoardRenderer* UILevelMainView::UILevelMain::Board() const { return View() ? View()->Board() : nullptr; }

WordPrompterRenderer* UILevelMainView::UILevelMain::Prompter() const { return View() ? View()->Prompter() : nullptr; }

void UILevelMainView::UILevelMain::RefreshForChangeLevel() {
    ++_refreshCount;
    _successAnimationFinished = false;
    lastAnswerWordAnimationDuration = 0.0f;
    SubscribeLevelEvents();
    auto* level = LevelManager::Instance();
    if (level && level->GetWordMap()) RefreshPrompter(*level);
    auto* board = Board();
    if (!level || !board || !level->GetWordMap()) return;
    board->SetWordMap(*level->GetWordMap());
    board->SetFoundAnswerWordLines(level->GetFoundAnswerLines());
    board->SetHintAnswerWordLines(level->GetHintAnswerLines());
    board->SetFanChars(level->GetFanCharIndexes());
    board->SetBoardReverse(level->IsWordBoardReversed());
}

// The prompter lays the level's words out before the next drawing, with
// what is already found or hinted.
void UILevelMainView::UILevelMain::RefreshPrompter(LevelManager& level) {
    auto* prompter = Prompter();
    if (!prompter) return;
    prompter->SetWordMap(*level.GetWordMap(), level.GetTravelKeyWords());
    if (auto found = level.GetFoundPromptWords()) prompter->SetFoundPromptWords(*found);
    auto [hintWords, hintColors] = level.GetHintPromptWords();
    if (hintWords && hintColors) prompter->SetHintPromptWords(*hintWords, *hintColors);
}

void UILevelMainView::UILevelMain::EnableInput(bool on) {
    _inputEnabled = on;
    EnableUIInput(on);
    if (auto* board = Board()) board->EnableSearch(on);
}

void UILevelMainView::UILevelMain::EnableUIInput(bool enabled) {
    if (enabled == _uiInputEnabled) return;
    _uiInputEnabled = enabled;
    if (View() && View()->PointerEventMask) View()->PointerEventMask->SetRaycastTarget(!enabled);
}

void UILevelMainView::UILevelMain::GetLineRendererInfos(std::vector<engine::Vector3>& positions, std::vector<engine::Color>& colors,
                                                        float& width) const {
    auto* board = Board();
    if (!board) {
        positions.clear();
        colors.clear();
        width = LineWidth;
        return;
    }
    board->GetLineRendererInfos(positions, colors, width);
    if (auto* container = View()->WordBoardContainer) width *= container->LocalScale().x;
}

void UILevelMainView::UILevelMain::SubscribeLevelEvents() {
    auto* level = LevelManager::Instance();
    if (level == _subscribed) return;
    UnsubscribeLevelEvents();
    if (!level) return;
    _subscribed = level;
    // Each answer reaches the board before the hand-over returns.
    _answerHandle = level->SearchAnswerWordSucceedEvent.Add(
        [this](const WordLine& searchLine, const std::string& searchWord, const WordLine& answerLine, const std::string&, bool) {
            AudioManager::Instance().PlaySound("se_target_word");
            if (auto* board = Board()) board->FindAnswerWord(searchLine, searchWord);
            // The prompt takes its found look; the twister tip starts counting again.
            if (auto* prompter = Prompter()) {
                auto* session = LevelManager::Instance();
                if (const std::string* word = session ? session->GetPromptWordByAnswerLine(answerLine) : nullptr) {
                    prompter->FoundPromptWord(*word);
                }
                prompter->ResetFaileAndTime();
            }
        });
    _bonusHandle = level->SearchBonusWordSucceedEvent.Add([this](const WordLine& searchLine, const std::string& searchWord) {
        if (auto* board = Board()) board->FindBonusWord(searchLine, searchWord);
        if (auto* prompter = Prompter()) prompter->ResetFaileAndTime();
    });
    _failHandle = level->SearchWordFailEvent.Add([this](const WordLine& searchLine, const std::string& searchWord, bool, bool) {
        if (auto* board = Board()) board->SearchWordFail(searchLine, searchWord);
        if (auto* prompter = Prompter()) {
            prompter->FailAdd();
            prompter->ResetTime();
        }
    });
}

void UILevelMainView::UILevelMain::UnsubscribeLevelEvents() {
    // The session may be gone (or replaced) by now; only a live one is touched.
    if (_subscribed && _subscribed == LevelManager::Instance()) {
        _subscribed->SearchAnswerWordSucceedEvent.Remove(_answerHandle);
        _subscribed->SearchBonusWordSucceedEvent.Remove(_bonusHandle);
        _subscribed->SearchWordFailEvent.Remove(_failHandle);
    }
    _subscribed = nullptr;
    _answerHandle = _bonusHandle = _failHandle = 0;
}

void UILevelMainView::UILevelMain::OnClose() { UnsubscribeLevelEvents(); }

engine::Camera* UILevelMainView::UILevelMain::UICamera() const {
    auto* manager = UI::UIManager::Instance();
    return manager ? manager->UICamera() : nullptr;
}

engine::Color UILevelMainView::UILevelMain::GetHighlightColor() {
    auto* level = LevelManager::Instance();
    if (!level || !level->RuntimeData()) return engine::Color::White();
    const auto c = level->GetHighlightColor();
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

SwipeResult UILevelMainView::UILevelMain::FinishSearchWord(WordLine& searchLine, const std::string& searchWord) {
    auto* level = LevelManager::Instance();
    return level ? level->OnSearchWordFinishEvent(searchLine, searchWord).result : SwipeResult::None;
}

void UILevelMainView::UILevelMain::BeginDrawSearchLine() {
    if (auto* level = LevelManager::Instance()) level->BeginSearchLine();
    EnableUIInput(false);
}

void UILevelMainView::UILevelMain::FinishDrawSearchLine() { EnableUIInput(true); }

void UILevelMainView::UILevelMain::CancelDrawSearchLine() { EnableUIInput(true); }

void UILevelMainView::UILevelMain::SelectChar(int count) {
    const auto& sounds = GameConfig::SoundNameWhenSelectChar;
    const int last = static_cast<int>(sounds.size()) - 1;
    const int i = count < 1 ? 0 : std::min(count - 1, last);
    AudioManager::Instance().PlaySound(std::string(sounds[static_cast<std::size_t>(i)]));
    // The medium haptic pulse comes with the game's vibration manager.
}

void UILevelMainView::UILevelMain::PlayTravelKeyPreGuideAnimation() {
    if (auto* prompter = Prompter()) prompter->PlayTravelKeyGuideAniBefore();
}

void UILevelMainView::UILevelMain::PlayTravelKeyGuideAnimation() {
    if (auto* prompter = Prompter()) prompter->PlayTravelKeyGuideAnimation();
}

engine::RectTransform* UILevelMainView::UILevelMain::CoinTransform() const { return View() ? View()->CoinIcon : nullptr; }

engine::RectTransform* UILevelMainView::UILevelMain::TravelKeyTransform() const { return View() ? View()->TravelKeyIcon : nullptr; }

std::optional<GameFramework::Config::PromptAreaSetRow> UILevelMainView::UILevelMain::GetCustomFontConfig() const {
    auto* level = LevelManager::Instance();
    return level ? level->GetRealCustomFontConfig() : std::nullopt;
}

// The current skin's entry of the profile's colour list; until skins come,
// the first skin's, and magenta as for a skin without one.
engine::Color UILevelMainView::UILevelMain::GetFoundEffectColor() const {
    const auto& colors = EffectManager::Instance().Profile().Prompter_FoundAnswerWordEffectColor;
    if (!colors.empty()) return colors.front();
    return {1, 0, 1, 1};
}
