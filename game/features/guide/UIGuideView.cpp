/*
 * Collects the guide steps from the window's object tree and shows them one at a time, with fades,
 * analytics and a timer for each step. ShowId and Step together pick the current step, the timer
 * key and the report name, so changes to Step must be ordered around the reports. ShowGuide opens
 * the first step and JudgeNextStep moves on or closes the guide. Both are coroutines that OnClose
 * stops through _life, while _fade holds the running fade so that closing can finish it.
 */
#include "game/features/guide/UIGuideView.h"

#include <array>

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/HandCtrl.h"
#include "game/features/guide/Hole.h"
#include "game/features/guide/IGuideTargets.h"
#include "game/common/Wired.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/BiReport.h"
#include "game/ui/window/UIManager.h"

namespace {

// Analytics names by guide id; none for the unused ids and the late ones.
constexpr std::array<const char*, 23> kGuideNames{
    "",  // guide 0 goes by step
    "rotate_guide", "hint_guide", "hidden_words_guide", "opposites_guide", "synonyms_guide", "rhymes_guide",
    "bonus_words_guide", "daily_gaming_guide", "daily_gaming_guide", "hidden_words_guide", "", "", "",
    "daily_rule_guide", "home_streak_guide", "meta_rule_guide", "meta_gaming_guide", "fan_guide", "blast_guide",
    "", "", ""};
// Guide 0's names by step; GetBiReportValue's bound of 3 must match this length.
constexpr std::array<const char*, 3> kFirstGuideNames{"play_guide_first", "play_guide_second", "play_guide_third"};

void SetInput(bool on) {
    if (auto* targets = Wired<IGuideTargets>::Get()) targets->EnableLevelInput(on);
    if (auto* ui = UI::UIManager::Instance()) ui->EnableInput(on);
}

bool LevelFinished() {
    auto* level = LevelManager::Instance();
    return level && level->LevelStatus() == LevelStatus::Finish;
}

}  // namespace

void UIGuideView::OnBind() {
    // Cleared first so that binding again does not append a second set. Without a "Guides" child
    // the table stays empty, StepCount gives 0 and ShowGuide closes the guide.
    GuideObjectData.clear();
    Group = GetGameObject()->GetComponent<engine::CanvasGroup>();
    auto* guides = GetTransform()->Find("Guides");
    if (!guides) return;
    // A guide's id is its place among the children of "Guides", and a step's number its place
    // within the guide, so reordering these objects renumbers them.
    for (int i = 0; i < guides->ChildCount(); ++i) {
        SetpsData data;
        auto* guide = guides->GetChild(i);
        for (int j = 0; j < guide->ChildCount(); ++j) {
            auto* step = guide->GetChild(j)->GetGameObject();
            // Steps start hidden; ShowGuide and JudgeNextStep switch on just the current one.
            step->SetActive(false);
            data.Setps.push_back(step);
        }
        GuideObjectData.push_back(std::move(data));
    }
}

void UIGuideView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "btn_Mask" || buttonName == "btn_Next") GuideMgr::Instance().NextOrCloseGuide();
}

UIGuideView::UIGuide::~UIGuide() { _life.Cancel(); }

void UIGuideView::UIGuide::SetData(int showId, int setp) {
    ShowId = showId;
    Step = setp;
}

int UIGuideView::UIGuide::StepCount() const {
    auto* view = View();
    if (!view || ShowId < 0 || ShowId >= static_cast<int>(view->GuideObjectData.size())) return 0;
    return static_cast<int>(view->GuideObjectData[ShowId].Setps.size());
}

// A step in range implies a non-zero StepCount, which in turn implies a view, so View() needs no
// check of its own here.
engine::GameObject* UIGuideView::UIGuide::CurrentStep() const {
    if (Step < 0 || Step >= StepCount()) return nullptr;
    return View()->GuideObjectData[ShowId].Setps[Step];
}

std::string UIGuideView::UIGuide::TimerKey() const { return "guide" + std::to_string(ShowId) + std::to_string(Step); }

void UIGuideView::UIGuide::OnVisible() {
    IsShowGuide = false;
    ShowGuide().Forget();
}

void UIGuideView::UIGuide::OnClose() {
    // Cancelled before the fade is finished below: finishing it lets JudgeNextStep go on, and its
    // token check must already see the cancellation. The fresh source keeps a later opening from
    // starting out cancelled.
    _life.Cancel();
    _life = {};
    // A fade still awaited finishes now, so its step change ends with it.
    if (_fade.IsActive()) _fade.Kill(true);
    if (auto* step = CurrentStep()) CloseDT(step);
}

engine::Task<> UIGuideView::UIGuide::ShowGuide() {
    // A template already loaded binds within the opening, before the opener
    // hands over the guide: the display waits for the frame loop.
    auto token = _life.Token();
    try {
        co_await engine::NextFrame(token);
    } catch (const engine::OperationCanceledException&) {
        co_return;
    }
    // Counted after the wait, since the view may have gone in the meantime; the count is then 0
    // and the guide closes.
    const int count = StepCount();
    if (count == 0 || Step < 0 || Step >= count) {
        engine::Debug::LogError("引用越界，退出引导 _showId == " + std::to_string(ShowId) + "  length == " + std::to_string(count));
        GuideMgr::Instance().CloseGuide(true);
        co_return;
    }
    ReportOpen();
    try {
        // These three guides wait 100 ms and fade in over half a second; the others appear at
        // once. The step is switched on and the alpha set to 0 with no wait between them, so it
        // does not flash up at full strength.
        if (ShowId == 4 || ShowId == 5 || ShowId == 6) {
            co_await engine::Delay(100, engine::DelayType::DeltaTime, token);
            CurrentStep()->SetActive(true);
            StopFade();  // the window's own fade-in would race this one
            if (auto* group = View() ? View()->Group : nullptr) group->SetAlpha(0);
            IsShowGuide = true;
            GlobalTimer::Instance().AddOrUpdateTimer(TimerKey());
            co_await Fade(1, 0.5f);
            co_return;
        }
        CurrentStep()->SetActive(true);
        IsShowGuide = true;
        GlobalTimer::Instance().AddOrUpdateTimer(TimerKey());
    } catch (const engine::OperationCanceledException&) {
    }
}

// Without a canvas group this finishes at once, so callers carry on with no fade. The tween holds
// a Ref because the group may be destroyed while it runs.
engine::Task<> UIGuideView::UIGuide::Fade(float alpha, float seconds) {
    auto* group = View() ? View()->Group : nullptr;
    if (!group) co_return;
    engine::Ref<engine::CanvasGroup> ref(group);
    _fade = engine::Tweens::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->SetAlpha(a);
                                    },
                                    alpha, seconds)
                     .SetTarget(group);
    auto done = _fade.Completion();
    co_await done;
}

engine::Task<> UIGuideView::UIGuide::JudgeNextStep() {
    if (auto* root = WindowObject()) root->GetTransform()->SetAsLastSibling();
    // Input stays off for the whole change of step. The line after the catch gives it back on
    // cancellation too, unless the level has finished meanwhile.
    SetInput(false);
    // Taken before the first wait, because OnClose replaces _life and a token fetched later would
    // belong to the new source.
    auto token = _life.Token();
    // The window may close during the fades; it stays alive till the end.
    auto self = std::static_pointer_cast<UIGuide>(shared_from_this());
    try {
        co_await Fade(0, 0.2f);
        token.ThrowIfCancellationRequested();
        if (auto* step = CurrentStep()) CloseDT(step);
        if (Step + 1 < StepCount()) {
            CurrentStep()->SetActive(false);
            // Must come before Step moves on, as the timer key and guide 0's name are built from
            // Step: leaving its step 0 reads timer "guide00" and reports play_guide_first.
            ReportClose(false);
            Step += 1;
            ReportOpen();
            // The window stays faded out during this second; guide 22 skips it. The timer starts
            // only afterwards, so the step's reported time leaves the wait out.
            if (ShowId != 22) co_await engine::Delay(1000, engine::DelayType::DeltaTime, token);
            CurrentStep()->SetActive(true);
            GlobalTimer::Instance().AddOrUpdateTimer(TimerKey());
            co_await Fade(1, 0.5f);
            token.ThrowIfCancellationRequested();
        } else {
            GuideMgr::Instance().CloseGuide(true);
        }
    } catch (const engine::OperationCanceledException&) {
    }
    if (!LevelFinished()) SetInput(true);
    (void)self;
}

// An empty name makes ReportOpen send nothing. Ids past the table and guide 0's steps beyond the
// third give one too.
std::string UIGuideView::UIGuide::GetBiReportValue() const {
    if (ShowId == 0) return Step >= 0 && Step < 3 ? kFirstGuideNames[Step] : "";
    if (ShowId < 0 || ShowId >= static_cast<int>(kGuideNames.size())) return {};
    return kGuideNames[ShowId];
}

void UIGuideView::UIGuide::ReportOpen() {
    auto& bi = BiReport::Instance();
    // Guides 7, 8 and 9 open through events of their own; their names in the table still serve
    // ReportClose.
    if (ShowId == 7) {
        bi.ReportBonusGuideShow("level " + std::to_string(DataCenter::Instance().GetNewestClassicLevelID()));
    } else if (ShowId == 8) {
        bi.ReportDailyGuideShow("classic_success");
    } else if (ShowId == 9) {
        bi.ReportDailyGuideShow("home");
    } else if (auto name = GetBiReportValue(); !name.empty()) {
        bi.ReportGuideShow(name);
    }
}

void UIGuideView::UIGuide::ReportClose(bool isQuit) {
    // Reading the time also removes the timer, so each start gives one reading.
    const double ms = GlobalTimer::Instance().GetAndDeleteDeltaTime(TimerKey()).TotalMilliseconds();
    BiReport::Instance().ReportGuideDismiss(GetBiReportValue(), ms, isQuit);
}

std::pair<engine::Vector2, engine::Vector2> UIGuideView::UIGuide::GetScreenPos() const {
    return {BigHole::LeftScreen, BigHole::RightScreen};
}

bool UIGuideView::UIGuide::HasDonk() const {
    auto* step = CurrentStep();
    return step && step->GetComponentInChildren<BigHole>(true) != nullptr;
}

// Stops every hand found under the step; a step without hands is left as it is.
void UIGuideView::UIGuide::CloseDT(engine::GameObject* root) {
    if (!root) return;
    for (auto* hand : root->GetComponentsInChildren<HandCtrl>(true)) hand->CloseShou();
}
