#include "game/features/FeatureComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TemplateProps.h"
#include "game/features/UIBonusWordView.h"
#include "game/features/UIDailyView.h"
#include "game/features/UIPermissionView.h"
#include "game/features/UIWinningStreakView.h"
#include "engine/ui/Slider.h"
#include "game/features/WinStreakTitle.h"
#include "game/features/guide/JianTouCtrl.h"
#include "game/features/guide/TipAdapt.h"
#include "game/features/travel/AirplaneCtrl.h"
#include "game/features/travel/TravelCtrl.h"
#include "game/features/travel/UITravelRewardView.h"
#include "game/features/badge/UIBadgeNewView.h"
#include "game/features/badge/UINewBadgeView.h"
#include "game/features/dailytask/DailyTaskIconCtrl.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/features/mega/MegaSettleIcon.h"
#include "game/features/mega/UIMegaView.h"
#include "game/features/mega/MegaHomeIcon.h"
#include "game/features/mega/UIMegaLoginView.h"
#include "game/features/UIStreakView.h"
#include "game/puzzle/boosters/PlayButtonCtrl.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/features/wordbrain/WordBrainSettleIconCtrl.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/ViewRegistration.h"

void RegisterFeatureComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<JianTouCtrl>("JianTouCtrl", [](JianTouCtrl& c, engine::TemplateProps& p) {
        p.Read("StartPos", c.StartPos);
        p.Read("EndPos", c.EndPos);
        p.Read("Offest", c.Offest);
        p.Read("isAutoPlay", c.isAutoPlay);
    });
    registry.Register<TipAdapt>("TipAdapt", [](TipAdapt& c, engine::TemplateProps& p) {
        using Align = TipAdapt::TipAlign;
        using Type = TipAdapt::TipType;
        p.ReadEnum("Type", c.Type, {{"None", Type::None}, {"Shou", Type::Shou}, {"JianTou", Type::JianTou}});
        p.ReadEnum("Align", c.Align,
                   {{"Zero", Align::Zero}, {"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    });
    registry.Register<TravelCtrl>("TravelCtrl", [](TravelCtrl& c, engine::TemplateProps& p) {
        p.Read("_parentName", c._parentName);
        p.Reference("_Plan", c._Plan);
        p.Reference("_SkinParent", c._SkinParent);
        p.Reference("_Travel", c._Travel);
        p.Reference("_TitleTxt", c._TitleTxt);
        p.Reference("_BagObj", c._BagObj);
    });
    registry.Register<AirplaneCtrl>("AirplaneCtrl", [](AirplaneCtrl& c, engine::TemplateProps& p) {
        p.Reference("_fillImage", c._fillImage);
        p.Read("_radius", c._radius);
        p.Read("_isUp", c._isUp);
    });
    registry.Register<UITravelRewardView>("UITravelRewardView", [](UITravelRewardView& v, engine::TemplateProps& p) {
        p.Reference("DoubleObj", v.DoubleObj);
        p.Reference("ClaimObj", v.ClaimObj);
        p.Reference("GetCoinObj", v.GetCoinObj);
        p.Reference("AddCoinTxt", v.AddCoinTxt);
        p.Reference("DoubleCoinTxt", v.DoubleCoinTxt);
        p.Reference("ADBtn", v.ADBtn);
        p.Reference("Ani", v.Ani);
        p.Reference("CoinImageTrans", v.CoinImageTrans);
        p.Reference("RootAni", v.RootAni);
        p.Read("MinSecondsDelay", v.MinSecondsDelay);
    });
    registry.Register<WinStreakTitle>("WinStreakTitle", [](WinStreakTitle& c, engine::TemplateProps& p) {
        p.Reference("IsWinObj", c.IsWinObj);
        p.Reference("WeekTxt", c.WeekTxt);
    });
    registry.Register<UIBonusWordView>("UIBonusWordView", [](UIBonusWordView& v, engine::TemplateProps& p) {
        p.Read("MaxProgressImageWidth", v.MaxProgressImageWidth);
        p.Reference("ProgressImageTrans", v.ProgressImageTrans);
        p.Reference("ProgressText", v.ProgressText);
        p.Reference("ButtonPanelObj", v.ButtonPanelObj);
        p.Reference("AdDoubleBonusCoinText", v.AdDoubleBonusCoinText);
        p.Reference("BonusCoinText", v.BonusCoinText);
        p.Reference("BonusWordText", v.BonusWordText);
        p.Reference("NoBonusWordText", v.NoBonusWordText);
        p.Reference("ContentPanelTrans", v.ContentPanelTrans);
        p.Reference("ScrollArea", v.ScrollArea);
        p.Reference("Ani", v.Ani);
        p.Reference("CoinImageTrans", v.CoinImageTrans);
        p.Reference("BonusWordTitleText", v.BonusWordTitleText);
        p.Reference("BonusWordRewardTipsText", v.BonusWordRewardTipsText);
        p.Reference("CloseEventMask", v.CloseEventMask);
    });
    RegisterViewComponent<UIDailyView>("UIDailyView");
    registry.Register<UIPermissionView>("UIPermissionView",
                                        [](UIPermissionView& v, engine::TemplateProps& p) { p.Reference("Ani", v.Ani); });
    registry.Register<UIWinningStreakView>("UIWinningStreakView", [](UIWinningStreakView& v, engine::TemplateProps& p) {
        p.Reference("GuideTxtObj", v.GuideTxtObj);
        p.Reference("OldWSCount", v.OldWSCount);
        p.Reference("NewWSCount", v.NewWSCount);
        p.Read("LockColor", v.LockColor);
        p.Read("UnLockColor", v.UnLockColor);
        p.References("WinStreakTitles", v.WinStreakTitles);
        p.Reference("Slider", v.Slider);
        p.Reference("BigBoxShadow", v.BigBoxShadow);
        p.Reference("NormalObj", v.NormalObj);
        p.Reference("BigObj", v.BigObj);
        p.Reference("NextWSCount", v.NextWSCount);
        p.Reference("TipTxt", v.TipTxt);
        p.Reference("RewardTxt", v.RewardTxt);
        p.Reference("RewardBigTxt", v.RewardBigTxt);
        p.Reference("RewardHintTxt", v.RewardHintTxt);
        p.Reference("ContinueBtnTxt", v.ContinueBtnTxt);
        p.Reference("RewardHingTagetPos", v.RewardHingTagetPos);
        p.Reference("RewardHintRct", v.RewardHintRct);
        p.Reference("RewardStartRct", v.RewardStartRct);
        p.Reference("RewardBigStartRct", v.RewardBigStartRct);
        p.Reference("CoinObj", v.CoinObj);
        p.Reference("Ani", v.Ani);
        p.Reference("FireAni", v.FireAni);
        p.Read("SliderValueTime", v.SliderValueTime);
        p.Read("SliderValueTimeBig", v.SliderValueTimeBig);
        p.Read("GouScaleDelay", v.GouScaleDelay);
        p.Read("GouScaleTime", v.GouScaleTime);
        p.Read("GouScaleDurtion", v.GouScaleDurtion);
        p.Read("HintDelay", v.HintDelay);
        p.Read("HintScale", v.HintScale);
        p.Read("HintMoveTime", v.HintMoveTime);
    });
    registry.Register<MegaSettleIcon>("MegaSettleIcon");
    registry.Register<DailyTaskIconCtrl>("DailyTaskIconCtrl");
    registry.Register<WordBrainIconCtrl>("WordBrainIconCtrl");
    registry.Register<WordBrainSettleIconCtrl>("WordBrainSettleIconCtrl");
    registry.Register<UIBadgeNewView>("UIBadgeNewView",
                                      [](UIBadgeNewView& c, engine::TemplateProps& p) { p.Reference("CollectBtn", c.CollectBtn); });
    RegisterViewComponent<UIWordBrainView>("UIWordBrainView");
    RegisterViewComponent<UIDailyTaskView>("UIDailyTaskView");
    RegisterViewComponent<UIMegaView>("UIMegaView");
    RegisterViewComponent<UIMegaLoginView>("UIMegaLoginView");
    registry.Register<UIStreakView>("UIStreakView", [](UIStreakView& v, engine::TemplateProps& p) {
        p.Reference("HintLightImgObj", v.HintLightImgObj);
        p.Reference("HintDarkImgObj", v.HintDarkImgObj);
        p.Reference("HintStreakDaysTxt", v.HintStreakDaysTxt);
        p.Reference("HintNoStreakDaysTxt", v.HintNoStreakDaysTxt);
        p.Reference("HintTimeTxt", v.HintTimeTxt);
        p.Reference("HintTimeTxtRT", v.HintTimeTxtRT);
        p.Reference("CounterObj", v.CounterObj);
        p.Reference("UnstreakHintTipsTxt", v.UnstreakHintTipsTxt);
        p.Reference("StreakHintTipsTxt", v.StreakHintTipsTxt);
        p.Reference("HintGoBtnObj", v.HintGoBtnObj);
        p.Reference("LeftPageBtn", v.LeftPageBtn);
        p.Reference("RightPageBtn", v.RightPageBtn);
        p.Reference("CalendarMonthTxt", v.CalendarMonthTxt);
        p.Reference("LevelTxt", v.LevelTxt);
        p.Reference("LevelBtn", v.LevelBtn);
        p.Reference("PlayButtonCtrl", v.PlayButtonCtrl);
        p.Reference("RewardSlider", v.RewardSlider);
        p.Reference("RewardCountTxt", v.RewardCountTxt);
        p.Reference("RewardEncourageTipsTxt", v.RewardEncourageTipsTxt);
    });
    registry.Register<MegaHomeIcon>("MegaHomeIcon");
    RegisterViewComponent<UINewBadgeView>("UINewBadgeView");
    // The card shots (app shell) open the gallery-permission window.
    UI::UIManager::RegisterWindowClass<UIPermission>("UIPermission");
}
