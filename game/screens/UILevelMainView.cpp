#include "game/screens/UILevelMainView.h"

#include "game/app/EffectManager.h"
#include "game/app/UIManager.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/WordPrompterRenderer.h"
#include "game/screens/ViewRegistration.h"

using Gridquest::LevelDataStructure::WordLine;

namespace {

engine::RectTransform* FindRect(engine::GameObject* root, std::string_view name) {
    auto* t = root ? root->GetTransform()->FindDeep(name) : nullptr;
    return t ? t->GetGameObject()->GetRectTransform() : nullptr;
}

}  // namespace

WordPrompterRenderer* UILevelMainView::Prompter() const { return static_cast<WordPrompterRenderer*>(PrompterRenderer); }

void UILevelMainView::OnBind() {
    if (!PrompterRenderer) PrompterRenderer = GetGameObject()->GetComponentInChildren<WordPrompterRenderer>(true);
    if (!CoinIcon) CoinIcon = FindRect(GetGameObject(), "CoinIcon");
    if (!TravelKeyIcon) TravelKeyIcon = FindRect(GetGameObject(), "TravelKeyIcon");
}

void UILevelMainView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "btn_Twister") {
        if (auto* prompter = Prompter()) prompter->ShowTwisterGuide();
    }
}

UILevelMainView::UILevelMain::UILevelMain() {
    WordPrompterRenderer::RegisterComponent();
    RegisterViewComponent<UILevelMainView>("UILevelMainView");
}

UILevelMainView::UILevelMain::~UILevelMain() { UnsubscribeLevelEvents(); }

void UILevelMainView::UILevelMain::OnViewBound() {
    auto* view = View();
    auto* prompter = view ? view->Prompter() : nullptr;
    if (prompter && !_prompterReady) {
        prompter->Initialize(this);
        _prompterReady = true;
    }
}

void UILevelMainView::UILevelMain::OnClose() {
    UnsubscribeLevelEvents();
    auto* view = View();
    if (auto* prompter = view ? view->Prompter() : nullptr) prompter->DeInitialize();
}

void UILevelMainView::UILevelMain::RefreshForChangeLevel() {
    ++_refreshCount;
    auto* level = LevelManager::Instance();
    auto* view = View();
    auto* prompter = view ? view->Prompter() : nullptr;
    auto* map = level ? level->GetWordMap() : nullptr;
    if (!prompter || !map) return;
    if (!_prompterReady) OnViewBound();
    prompter->SetWordMap(*map, level->GetTravelKeyWords());
    if (auto found = level->GetFoundPromptWords()) prompter->SetFoundPromptWords(*found);
    auto [hintWords, hintColors] = level->GetHintPromptWords();
    if (hintWords && hintColors) prompter->SetHintPromptWords(*hintWords, *hintColors);
    SubscribeLevelEvents();
}

// The prompter follows the judged swipes: a found answer takes its found
// look and resets the twister tip; a failed swipe counts towards it.
void UILevelMainView::UILevelMain::SubscribeLevelEvents() {
    UnsubscribeLevelEvents();
    auto* level = LevelManager::Instance();
    if (!level) return;
    auto prompter = [this]() -> WordPrompterRenderer* {
        auto* view = View();
        return view ? view->Prompter() : nullptr;
    };
    _answerHandle = level->SearchAnswerWordSucceedEvent.Add(
        [prompter](const WordLine&, const std::string&, const WordLine& answerLine, const std::string&, bool) {
            auto* p = prompter();
            auto* level = LevelManager::Instance();
            if (!p || !level) return;
            if (const std::string* word = level->GetPromptWordByAnswerLine(answerLine)) p->FoundPromptWord(*word);
            p->ResetFaileAndTime();
        });
    _bonusHandle = level->SearchBonusWordSucceedEvent.Add([prompter](const WordLine&, const std::string&) {
        if (auto* p = prompter()) p->ResetFaileAndTime();
    });
    _failHandle = level->SearchWordFailEvent.Add([prompter](const WordLine&, const std::string&, bool, bool) {
        if (auto* p = prompter()) {
            p->FailAdd();
            p->ResetTime();
        }
    });
}

void UILevelMainView::UILevelMain::UnsubscribeLevelEvents() {
    auto* level = LevelManager::Instance();
    if (level) {
        level->SearchAnswerWordSucceedEvent.Remove(_answerHandle);
        level->SearchBonusWordSucceedEvent.Remove(_bonusHandle);
        level->SearchWordFailEvent.Remove(_failHandle);
    }
    _answerHandle = _bonusHandle = _failHandle = 0;
}

void UILevelMainView::UILevelMain::PlayTravelKeyPreGuideAnimation() {
    auto* view = View();
    if (auto* prompter = view ? view->Prompter() : nullptr) prompter->PlayTravelKeyGuideAniBefore();
}

void UILevelMainView::UILevelMain::PlayTravelKeyGuideAnimation() {
    auto* view = View();
    if (auto* prompter = view ? view->Prompter() : nullptr) prompter->PlayTravelKeyGuideAnimation();
}

engine::Camera* UILevelMainView::UILevelMain::UICamera() const {
    auto* ui = UI::UIManager::Instance();
    return ui ? ui->UICamera() : nullptr;
}

engine::RectTransform* UILevelMainView::UILevelMain::CoinTransform() const {
    auto* view = View();
    return view ? view->CoinIcon : nullptr;
}

engine::RectTransform* UILevelMainView::UILevelMain::TravelKeyTransform() const {
    auto* view = View();
    return view ? view->TravelKeyIcon : nullptr;
}

std::optional<GameFramework::Config::PromptAreaSetRow> UILevelMainView::UILevelMain::GetCustomFontConfig() const {
    auto* level = LevelManager::Instance();
    return level ? level->GetRealCustomFontConfig() : std::nullopt;
}

// The skin's entry of the profile's colour list; the skins are not built
// yet, so the first skin's entry, else magenta as for a skin without one.
engine::Color UILevelMainView::UILevelMain::GetFoundEffectColor() const {
    const auto& colors = EffectManager::Instance().Profile().Prompter_FoundAnswerWordEffectColor;
    if (!colors.empty()) return colors.front();
    return {1, 0, 1, 1};
}
