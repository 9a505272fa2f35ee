#include "game/features/FeatureComponents.h"

#include "engine/anim/Animation.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TemplateProps.h"
#include "game/features/UIBonusWordView.h"
#include "game/features/UIDailyView.h"
#include "game/features/UIPermissionView.h"
#include "game/features/UIWinningStreakView.h"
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
#include "game/features/wordbrain/UIWordBrainHelpView.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/features/wordbrain/WBDoubleCtrl.h"
#include "game/features/wordbrain/WBGuideButtonClick.h"
#include "game/features/wordbrain/WBPathsCtrl.h"
#include "game/features/wordbrain/WordBrainProp.h"
#include "game/features/wordbrain/WordBrainPropCtrl.h"
#include "game/features/wordbrain/WordBrainSettleIconCtrl.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/ViewRegistration.h"

namespace {

void ReadIcon(WordBrainIconCtrl& c, engine::TemplateProps& p) {
    p.Read("IconAniString", c.IconAniString);
    p.Reference("LockObj", c.LockObj);
    p.Reference("CountDownObj", c.CountDownObj);
    p.Reference("ClaimObj", c.ClaimObj);
    p.Reference("CompletedObj", c.CompletedObj);
    p.Reference("DoubleObj", c.DoubleObj);
    p.Reference("RedDotObj", c.RedDotObj);
    p.Reference("ProgressObj", c.ProgressObj);
    p.References("DianObjs", c.DianObjs);
    p.Reference("CountDownTxt", c.CountDownTxt);
    p.Reference("Ani", c.Ani);
    p.Reference("Icon", c.Icon);
    p.Reference("Progress", c.Progress);
}

void RegisterWordBrainComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<WordBrainIconCtrl>("WordBrainIconCtrl", ReadIcon);
    registry.Register<WordBrainSettleIconCtrl>("WordBrainSettleIconCtrl", [](WordBrainSettleIconCtrl& c, engine::TemplateProps& p) {
        ReadIcon(c, p);
        p.Reference("KeyObj", c.KeyObj);
        p.Reference("KeyTxt", c.KeyTxt);
        p.Reference("KeyTxt1", c.KeyTxt1);
        p.Reference("GunRct", c.GunRct);
        p.Read("MoveTimeDelay", c.MoveTimeDelay);
        p.Read("ScaleTime", c.ScaleTime);
        p.Read("GunTime", c.GunTime);
        p.Read("InterDelay", c.InterDelay);
        p.Read("MoveTime", c.MoveTime);
        p.Read("Height", c.Height);
        p.Read("Scale2Time", c.Scale2Time);
        p.Read("FlyTime", c.FlyTime);
    });
    registry.Register<WordBrainProp>("WordBrainProp", [](WordBrainProp& c, engine::TemplateProps& p) {
        p.Reference("BuyTagObj", c.BuyTagObj);
        p.Reference("UseTagObj", c.UseTagObj);
        p.Reference("DoubleObj", c.DoubleObj);
        p.Reference("Icon", c.Icon);
        p.Reference("CountTxt", c.CountTxt);
        p.Reference("TimeTxt", c.TimeTxt);
    });
    registry.Register<WordBrainPropCtrl>("WordBrainPropCtrl", [](WordBrainPropCtrl& c, engine::TemplateProps& p) {
        p.Reference("MaskObj", c.MaskObj);
        p.Reference("LingtObj", c.LingtObj);
        p.Reference("CompletedObj", c.CompletedObj);
        p.Reference("ProgressRct", c.ProgressRct);
        p.Reference("CompAni", c.CompAni);
        p.Reference("Prop", c.Prop);
        p.Reference("SaoEft", c.SaoEft);
        p.Read("IsBig", c.IsBig);
        p.Read("ProgressTime", c.ProgressTime);
        p.Read("DoubleMoveTime", c.DoubleMoveTime);
        p.Read("DoubleScaleTime", c.DoubleScaleTime);
        p.Read("SaoTime", c.SaoTime);
    });
    registry.Register<WBPathsCtrl>("WBPathsCtrl", [](WBPathsCtrl& c, engine::TemplateProps& p) { p.References("Rect", c.Rect); });
    registry.Register<WBDoubleCtrl>("WBDoubleCtrl", [](WBDoubleCtrl& c, engine::TemplateProps& p) {
        p.Reference("EffectObj", c.EffectObj);
        p.Reference("CountDownTxt", c.CountDownTxt);
    });
    registry.Register<WBGuideButtonClick>("WBGuideButtonClick");
    registry.Register<UIWordBrainView>("UIWordBrainView", [](UIWordBrainView& v, engine::TemplateProps& p) {
        p.Reference("DoubleObj", v.DoubleObj);
        p.Reference("UICoinCom", v.UICoinCom);
        p.Reference("DoublePos", v.DoublePos);
        p.Reference("TipTxt", v.TipTxt);
        p.Reference("TimeTxt", v.TimeTxt);
        p.Read("Icons", v.Icons);
        p.References("PropCtrls", v.PropCtrls);
        p.Reference("Ani", v.Ani);
        p.Reference("Animate", v.Animate);
        p.Reference("PathsCtrl", v.PathsCtrl);
        p.Read("AniDelay", v.AniDelay);
    });
    registry.Register<UIWordBrainHelpView>("UIWordBrainHelpView",
                                           [](UIWordBrainHelpView& v, engine::TemplateProps& p) { p.Reference("Ani", v.Ani); });
}

}  // namespace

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
    RegisterViewComponent<UIWinningStreakView>("UIWinningStreakView");
    registry.Register<MegaSettleIcon>("MegaSettleIcon");
    registry.Register<DailyTaskIconCtrl>("DailyTaskIconCtrl");
    RegisterWordBrainComponents();
    registry.Register<UIBadgeNewView>("UIBadgeNewView",
                                      [](UIBadgeNewView& c, engine::TemplateProps& p) { p.Reference("CollectBtn", c.CollectBtn); });
    RegisterViewComponent<UIDailyTaskView>("UIDailyTaskView");
    RegisterViewComponent<UIMegaView>("UIMegaView");
    RegisterViewComponent<UINewBadgeView>("UINewBadgeView");
    // The card shots (app shell) open the gallery-permission window.
    UI::UIManager::RegisterWindowClass<UIPermission>("UIPermission");
}
