/*
 * Ties the component names used in templates to their C++ classes and gives nearly every one a
 * reader that fills its fields from the template's properties. RegisterFeatureComponents is the
 * way in: it enters the classes one by one in the shared registry, has the word brain group added
 * partway, and ends by naming two window classes to the UI manager. In a reader, Read takes a
 * plain value, Reference a link to one object or component, and References a list of links. It has
 * to run before a template that names one of these components is built.
 */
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
#include "engine/ui/Slider.h"
#include "game/features/WinStreakTitle.h"
#include "game/features/guide/GuideButtonCtrl.h"
#include "game/features/guide/HandCtrl.h"
#include "game/features/guide/Hole.h"
#include "game/features/guide/JianTouCtrl.h"
#include "game/features/guide/UIGuideView.h"
#include "game/features/guide/TipAdapt.h"
#include "game/features/travel/AirplaneCtrl.h"
#include "game/features/travel/TravelCtrl.h"
#include "game/features/travel/UITravelRewardView.h"
#include "game/features/badge/UIBadgeCheckView.h"
#include "game/features/badge/UIBadgeNewView.h"
#include "game/features/badge/UIBgCheckView.h"
#include "game/features/badge/UINewBadgeView.h"
#include "game/features/dailytask/DailyTaskIconCtrl.h"
#include "game/features/dailytask/DailyTaskItem.h"
#include "game/features/dailytask/DailyTaskReward.h"
#include "game/features/dailytask/DailyTaskState.h"
#include "game/features/DailyNewCtrl.h"
#include "game/features/QuotesList.h"
#include "game/features/UIQuoteView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VirtualList.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/features/mega/MegaHomeIcon.h"
#include "game/features/mega/MegaItem.h"
#include "game/features/mega/MegaSettleIcon.h"
#include "game/features/mega/UIMegaHelpView.h"
#include "game/features/mega/UIMegaItemCheckView.h"
#include "game/features/mega/UIMegaLoginView.h"
#include "game/features/mega/UIMegaNewCheck.h"
#include "game/features/mega/UIMegaView.h"
#include "game/features/UIStreakView.h"
#include "game/features/MonthCalendar.h"
#include "game/puzzle/boosters/PlayButtonCtrl.h"
#include "game/features/wordbrain/UIWordBrainHelpView.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/features/wordbrain/WBDoubleCtrl.h"
#include "game/features/wordbrain/WBGuideButtonClick.h"
#include "game/features/wordbrain/WBPathsCtrl.h"
#include "game/features/wordbrain/WordBrainProp.h"
#include "game/features/wordbrain/WordBrainPropCtrl.h"
#include "game/features/wordbrain/WordBrainSettleIconCtrl.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/ViewRegistration.h"

// The picture per type of the daily-task rows and chips: {"Type": n, "Img": address}.
template <class Sprite>
void ReadIconSprite(const nlohmann::json& j, Sprite& out) {
    // A malformed entry stops the load instead of giving an empty picture. A bare string such as
    // "a.png" throws here with its text in the message; an object without "Img" passes this test
    // and throws from at() two lines down. Further keys are ignored.
    if (!j.is_object()) throw std::invalid_argument("expected {\"Type\", \"Img\"}, got " + j.dump());
    // The namespace has to be written out: neither a json nor a plain number makes the compiler
    // look into engine by itself. Being qualified, the call also sees only the overloads declared
    // above this template.
    engine::ReadTemplateValue(j.at("Type"), out.Type);
    engine::ReadTemplateValue(j.at("Img"), out.Img);
}
// These two overloads stand outside the unnamed namespace on purpose. Argument-dependent lookup
// searches the namespace a type belongs to, here the global one, and would not find them in an
// unnamed namespace. Each IconSprite is a type of its own, nested in its component, so each needs
// an overload although the shape is the same.
void ReadTemplateValue(const nlohmann::json& j, DailyTaskItem::IconSprite& out) { ReadIconSprite(j, out); }
void ReadTemplateValue(const nlohmann::json& j, DailyTaskState::IconSprite& out) { ReadIconSprite(j, out); }
namespace {

// Serves two registrations: WordBrainIconCtrl directly, and WordBrainSettleIconCtrl, which is
// passed here as its base. A field added to the base class is therefore read in this one place and
// reaches both icons.
void ReadIcon(WordBrainIconCtrl& c, engine::TemplateProps& p) {
    // The one plain value among the icon's properties; the twelve that follow are links into the
    // scene.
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
    // Taken by reference, as in RegisterFeatureComponents, so both functions fill the same
    // registry. A copy would take the entries with it at the end of the function.
    auto& registry = engine::ComponentRegistry::Instance();
    // ReadIcon already has the shape of a reader, component first and properties second, so it is
    // handed over without a lambda around it.
    registry.Register<WordBrainIconCtrl>("WordBrainIconCtrl", ReadIcon);
    registry.Register<WordBrainSettleIconCtrl>("WordBrainSettleIconCtrl", [](WordBrainSettleIconCtrl& c, engine::TemplateProps& p) {
        // Fills the thirteen inherited fields first; the twelve below belong to the settle icon.
        // Without this call the settle icon would get its key and its timings, but none of the
        // links it shares with the plain icon, such as LockObj or CountDownTxt.
        ReadIcon(c, p);
        p.Reference("KeyObj", c.KeyObj);
        p.Reference("KeyTxt", c.KeyTxt);
        p.Reference("KeyTxt1", c.KeyTxt1);
        p.Reference("GunRct", c.GunRct);
        // From here on the settings are plain values, delays and durations among them, so the
        // motion can be tuned in the template without touching the code.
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
    // Links and tuning values sit side by side here, and the call must fit the field: what points
    // at something in the scene goes through Reference, while a flag such as IsBig or a duration
    // such as SaoTime goes through Read.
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
    // The key is singular, but the field is a list, hence References. The template has to give
    // several links under "Rect".
    registry.Register<WBPathsCtrl>("WBPathsCtrl", [](WBPathsCtrl& c, engine::TemplateProps& p) { p.References("Rect", c.Rect); });
    registry.Register<WBDoubleCtrl>("WBDoubleCtrl", [](WBDoubleCtrl& c, engine::TemplateProps& p) {
        p.Reference("EffectObj", c.EffectObj);
        p.Reference("CountDownTxt", c.CountDownTxt);
    });
    // Registered by name alone: this component takes nothing from the template, but a template can
    // still name it. Should it gain a property, it needs a reader like its neighbours.
    registry.Register<WBGuideButtonClick>("WBGuideButtonClick");
    registry.Register<UIWordBrainView>("UIWordBrainView", [](UIWordBrainView& v, engine::TemplateProps& p) {
        p.Reference("DoubleObj", v.DoubleObj);
        p.Reference("UICoinCom", v.UICoinCom);
        p.Reference("DoublePos", v.DoublePos);
        p.Reference("TipTxt", v.TipTxt);
        p.Reference("TimeTxt", v.TimeTxt);
        // Icons is read as a value, while PropCtrls right below is a list of links to components.
        // Their names look alike, but they need different calls.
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
    // The strings are the keys looked up in the template, and they match the member names letter
    // by letter, "Offest" included. The compiler checks the member but not the string, so a key
    // changed here has to be changed in the templates as well.
    registry.Register<JianTouCtrl>("JianTouCtrl", [](JianTouCtrl& c, engine::TemplateProps& p) {
        p.Read("StartPos", c.StartPos);
        p.Read("EndPos", c.EndPos);
        p.Read("Offest", c.Offest);
        p.Read("isAutoPlay", c.isAutoPlay);
    });
    registry.Register<TipAdapt>("TipAdapt", [](TipAdapt& c, engine::TemplateProps& p) {
        using Align = TipAdapt::TipAlign;
        using Type = TipAdapt::TipType;
        // The template writes the choice as a word, such as "Shou", and this table turns it into
        // the enumerator. Reordering the enum therefore does no harm to templates, but a new
        // enumerator can't be chosen from one until it has an entry here. "None" and "Zero" are
        // ordinary entries that can be written out too.
        p.ReadEnum("Type", c.Type, {{"None", Type::None}, {"Shou", Type::Shou}, {"JianTou", Type::JianTou}});
        p.ReadEnum("Align", c.Align,
                   {{"Zero", Align::Zero}, {"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    });
    registry.Register<UIGuideView>("UIGuideView", [](UIGuideView& v, engine::TemplateProps& p) {
        p.Read("UIABTestSprite", v.UIABTestSprite);
        p.Read("UITwisterSprite", v.UITwisterSprite);
        p.Read("UITwisterBSprite", v.UITwisterBSprite);
    });
    // One reader for the four hole classes, which works because each converts to Hole&. It
    // captures nothing, so the registry can keep its copies after this function has returned. A
    // property that only one kind of hole has would need a reader of its own, since this one sees
    // just the Hole part.
    const auto readHole = [](Hole& h, engine::TemplateProps& p) { p.Read("Word", h.Word); };
    registry.Register<BigHole>("BigHole", readHole);
    registry.Register<SmallHole>("SmallHole", readHole);
    registry.Register<TitleHole>("TitleHole", readHole);
    registry.Register<TwisterHole>("TwisterHole", readHole);
    registry.Register<HandCtrl>("HandCtrl", [](HandCtrl& c, engine::TemplateProps& p) {
        p.Read("StartPos", c.StartPos);
        p.Read("EndPos", c.EndPos);
    });
    registry.Register<GuideButtonCtrl>("GuideButtonCtrl", [](GuideButtonCtrl& c, engine::TemplateProps& p) {
        // The button is given as a path, a plain value, whereas _btnParent is a direct link.
        p.Read("ButtonPath", c.ButtonPath);
        // The reader is a lambda outside the class, so fields with a leading underscore must be
        // accessible from here too. Making _isInLevel or _btnParent private would break this
        // registration.
        p.Read("_isInLevel", c._isInLevel);
        p.Reference("_btnParent", c._btnParent);
    });
    registry.Register<TravelCtrl>("TravelCtrl", [](TravelCtrl& c, engine::TemplateProps& p) {
        // Only the parent's name comes from the template; the five fields after it are links.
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
        // The only plain value of this view, a delay in seconds by its name; the other nine
        // properties are links.
        p.Read("MinSecondsDelay", v.MinSecondsDelay);
    });
    registry.Register<WinStreakTitle>("WinStreakTitle", [](WinStreakTitle& c, engine::TemplateProps& p) {
        p.Reference("IsWinObj", c.IsWinObj);
        p.Reference("WeekTxt", c.WeekTxt);
    });
    registry.Register<UIBonusWordView>("UIBonusWordView", [](UIBonusWordView& v, engine::TemplateProps& p) {
        // A number rather than a link: the width belongs to the view's settings, while the image
        // it concerns is linked separately through ProgressImageTrans.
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
    registry.Register<UIDailyView>("UIDailyView", [](UIDailyView& v, engine::TemplateProps& p) {
        p.Reference("DateTxt", v.DateTxt);
        p.Reference("ContentTxt", v.ContentTxt);
        p.Reference("NameTxt", v.NameTxt);
        p.Reference("TipTxt", v.TipTxt);
        p.Reference("BtnTxt", v.BtnTxt);
        p.Reference("CompletedObj", v.CompletedObj);
        p.Reference("QuoteRedDotObj", v.QuoteRedDotObj);
        p.Reference("QuoteObj", v.QuoteObj);
        p.Reference("Ani", v.Ani);
        p.Reference("TipRct", v.TipRct);
        p.Reference("DateRct", v.DateRct);
        p.Reference("PlayClassicBtn", v.PlayClassicBtn);
        p.Reference("PlayDailyBtn", v.PlayDailyBtn);
    });
    // The view and its list are separate components, and each reader fills just its own class:
    // this one links the view to QuotesList, and the next entry gives QuotesList its List. Both
    // names have to be registered for a template that uses the two.
    registry.Register<UIQuoteView>("UIQuoteView",
                                   [](UIQuoteView& v, engine::TemplateProps& p) { p.Reference("QuotesList", v.QuotesList); });
    registry.Register<QuotesList>("QuotesList", [](QuotesList& c, engine::TemplateProps& p) { p.Reference("List", c.List); });
    // These are the same two pointers that DailyNewCtrl::RemapReferences rewrites for a clone.
    // Another linked field needs a line here and one there; with only this one, a cloned marker
    // would keep pointing at the objects of its source.
    registry.Register<DailyNewCtrl>("DailyNewCtrl", [](DailyNewCtrl& c, engine::TemplateProps& p) {
        p.Reference("NewObj", c.NewObj);
        p.Reference("RedDotObj", c.RedDotObj);
    });
    registry.Register<UIDailyTaskView>("UIDailyTaskView", [](UIDailyTaskView& v, engine::TemplateProps& p) {
        p.Reference("BgTrs", v.BgTrs);
        p.Reference("ItemParent", v.ItemParent);
        p.Reference("Item", v.Item);
        p.Reference("CountDownTxt", v.CountDownTxt);
        p.Reference("Coin", v.Coin);
        p.Reference("Ani", v.Ani);
    });
    registry.Register<DailyTaskItem>("DailyTaskItem", [](DailyTaskItem& c, engine::TemplateProps& p) {
        p.Reference("Icon", c.Icon);
        p.Reference("ProgressSld", c.ProgressSld);
        p.Reference("TitleTxt", c.TitleTxt);
        p.Reference("ProgressTxt", c.ProgressTxt);
        // The name is plural but the field is a single link, so this is Reference and not
        // References.
        p.Reference("TaskStateCtrls", c.TaskStateCtrls);
        p.Reference("Ani", c.Ani);
        // Goes through the IconSprite overload near the top of the file. An entry {"Type": 2,
        // "Img": "a"} becomes a picture with Type 2 and Img "a"; an entry that is not an object
        // throws.
        p.Read("Icons", c.Icons);
        p.Read("ProgressTime", c.ProgressTime);
    });
    registry.Register<DailyTaskState>("DailyTaskState", [](DailyTaskState& c, engine::TemplateProps& p) {
        p.Reference("Completed", c.Completed);
        p.Reference("UnCompleted", c.UnCompleted);
        p.Reference("Lock", c.Lock);
        p.Reference("RewardItem", c.RewardItem);
        p.Reference("RewardParent", c.RewardParent);
        p.Reference("CompAni", c.CompAni);
        // The same key and JSON shape as in DailyTaskItem, but another IconSprite type, which is
        // why the second overload exists. A change to the shape belongs in ReadIconSprite, where
        // it reaches both.
        p.Read("Icons", c.Icons);
    });
    registry.Register<DailyTaskReward>("DailyTaskReward", [](DailyTaskReward& c, engine::TemplateProps& p) {
        p.Reference("RewardCountTxt", c.RewardCountTxt);
        p.Reference("RewardIconImg", c.RewardIconImg);
    });
    registry.Register<UIPermissionView>("UIPermissionView",
                                        [](UIPermissionView& v, engine::TemplateProps& p) { p.Reference("Ani", v.Ani); });
    registry.Register<UIWinningStreakView>("UIWinningStreakView", [](UIWinningStreakView& v, engine::TemplateProps& p) {
        p.Reference("GuideTxtObj", v.GuideTxtObj);
        p.Reference("OldWSCount", v.OldWSCount);
        p.Reference("NewWSCount", v.NewWSCount);
        // The two colours are values written in the template, not links to coloured objects, so
        // they use Read in the midst of the links.
        p.Read("LockColor", v.LockColor);
        p.Read("UnLockColor", v.UnLockColor);
        // A list of links to the day titles. Each WinStreakTitle gets its own IsWinObj and WeekTxt
        // through its separate registration above; this line only tells the view which titles are
        // its own.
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
        // The key is spelled exactly as the member is. Changing only the string compiles without
        // complaint, but the lookup would then ask for another property than the one templates
        // carry under this name.
        p.Reference("RewardHingTagetPos", v.RewardHingTagetPos);
        p.Reference("RewardHintRct", v.RewardHintRct);
        p.Reference("RewardStartRct", v.RewardStartRct);
        p.Reference("RewardBigStartRct", v.RewardBigStartRct);
        p.Reference("CoinObj", v.CoinObj);
        p.Reference("Ani", v.Ani);
        p.Reference("FireAni", v.FireAni);
        // The bar has two durations, SliderValueTime and SliderValueTimeBig, and each is its own
        // property: setting one in the template leaves the other as it is.
        p.Read("SliderValueTime", v.SliderValueTime);
        p.Read("SliderValueTimeBig", v.SliderValueTimeBig);
        p.Read("GouScaleDelay", v.GouScaleDelay);
        p.Read("GouScaleTime", v.GouScaleTime);
        p.Read("GouScaleDurtion", v.GouScaleDurtion);
        p.Read("HintDelay", v.HintDelay);
        p.Read("HintScale", v.HintScale);
        p.Read("HintMoveTime", v.HintMoveTime);
    });
    // MegaHomeIcon's seven keys all occur here as well, but the two icons share no reader, unlike
    // the word brain icons with ReadIcon. A property meant for both has to be added in both
    // registrations.
    registry.Register<MegaSettleIcon>("MegaSettleIcon", [](MegaSettleIcon& c, engine::TemplateProps& p) {
        p.Reference("_countObj", c._countObj);
        p.Reference("_lockObj", c._lockObj);
        p.Reference("_redRecord", c._redRecord);
        p.Reference("_sliderObj", c._sliderObj);
        p.Reference("_keyObj", c._keyObj);
        p.References("_dianObjs", c._dianObjs);
        p.Reference("_slider", c._slider);
        // A list of links here and in MegaHomeIcon, so the number of icons is up to the template.
        p.References("_icons", c._icons);
        p.Reference("_lockLevel", c._lockLevel);
        p.Reference("_countDown", c._countDown);
        p.Reference("_KeyTxt", c._KeyTxt);
        p.Reference("_ani", c._ani);
        p.Read("_moveTimeDelay", c._moveTimeDelay);
        p.Read("_scaleTime", c._scaleTime);
        p.Read("_interDelay", c._interDelay);
        p.Read("_moveTime", c._moveTime);
        p.Read("_height", c._height);
        p.Read("_heightA", c._heightA);
        p.Read("_scale2Time", c._scale2Time);
        p.Read("_flyTime", c._flyTime);
    });
    registry.Register<MegaHomeIcon>("MegaHomeIcon", [](MegaHomeIcon& c, engine::TemplateProps& p) {
        p.Reference("_countObj", c._countObj);
        p.Reference("_lockObj", c._lockObj);
        p.Reference("_redRecord", c._redRecord);
        p.References("_icons", c._icons);
        p.Reference("_lockLevel", c._lockLevel);
        p.Reference("_countDown", c._countDown);
        p.Reference("_ani", c._ani);
    });
    registry.Register<MegaItem>("MegaItem", [](MegaItem& c, engine::TemplateProps& p) {
        p.Reference("BgImg", c.BgImg);
        p.Reference("ItemImg", c.ItemImg);
        // A colour value, read between links: BgImg and ItemImg point at pictures in the scene,
        // while WhiteColor is stored in the component itself.
        p.Read("WhiteColor", c.WhiteColor);
        p.References("Stars", c.Stars);
        p.Reference("Button", c.Button);
    });
    registry.Register<UIMegaNewCheck>("UIMegaNewCheck", [](UIMegaNewCheck& c, engine::TemplateProps& p) {
        p.Reference("NameTxt", c.NameTxt);
        p.Reference("ItemImg", c.ItemImg);
        // LevelTxts, Levels and PSCtrl are three separate lists. Nothing in this reader compares
        // their lengths, so a template that adds an entry to one has to keep the others in mind.
        p.References("LevelTxts", c.LevelTxts);
        p.References("Levels", c.Levels);
        p.References("PSCtrl", c.PSCtrl);
    });
    registry.Register<UIMegaItemCheckView>("UIMegaItemCheckView", [](UIMegaItemCheckView& v, engine::TemplateProps& p) {
        p.Reference("ItemImg", v.ItemImg);
        p.References("LevelTxts", v.LevelTxts);
        p.References("NameTxts", v.NameTxts);
        p.References("LevelObjs", v.LevelObjs);
        p.Reference("Ani", v.Ani);
    });
    registry.Register<UIMegaLoginView>("UIMegaLoginView", [](UIMegaLoginView& v, engine::TemplateProps& p) {
        p.Reference("Ani", v.Ani);
        p.Reference("Time", v.Time);
    });
    registry.Register<UIMegaHelpView>("UIMegaHelpView",
                                      [](UIMegaHelpView& v, engine::TemplateProps& p) { p.Reference("Ani", v.Ani); });
    // Several keys are the same as in ReadIcon, but that helper takes a WordBrainIconCtrl, so this
    // icon reads its properties itself.
    registry.Register<DailyTaskIconCtrl>("DailyTaskIconCtrl", [](DailyTaskIconCtrl& c, engine::TemplateProps& p) {
        p.Read("IconAniString", c.IconAniString);
        p.Reference("RedDotObj", c.RedDotObj);
        p.Reference("LockObj", c.LockObj);
        p.Reference("CountDownObj", c.CountDownObj);
        p.Reference("CompletedObj", c.CompletedObj);
        // Icons is a list of links here. In DailyTaskItem and DailyTaskState the same key holds
        // type and picture pairs read as values, so a template block can't be copied from one
        // component to the other.
        p.References("Icons", c.Icons);
        p.Reference("CountDownTxt", c.CountDownTxt);
        p.Reference("Ani", c.Ani);
    });
    // Adds the word brain classes to the same registry instance. They sit in a function of their
    // own because two of them share ReadIcon; nothing registered before or after this call is
    // needed by it.
    RegisterWordBrainComponents();
    registry.Register<UIBadgeNewView>("UIBadgeNewView", [](UIBadgeNewView& c, engine::TemplateProps& p) {
        p.Reference("CollectBtn", c.CollectBtn);
        p.Reference("Badge", c.Badge);
        p.Reference("BadgeShadow", c.BadgeShadow);
        p.Reference("Country", c.Country);
        p.Reference("BadgeOld", c.BadgeOld);
        p.Reference("BadgeObj", c.BadgeObj);
        p.Reference("BadgeIconRect", c.BadgeIconRect);
        p.Reference("BadgeTargetPoint", c.BadgeTargetPoint);
        p.Reference("FoGuang", c.FoGuang);
        p.Reference("FoGuangB", c.FoGuangB);
        p.Reference("MaskGuang", c.MaskGuang);
        p.Reference("Title", c.Title);
        p.Reference("Title1", c.Title1);
        p.Reference("TitleBObj", c.TitleBObj);
        p.Reference("CollectObj", c.CollectObj);
        p.Reference("RedDotObj", c.RedDotObj);
        // The flight, scale and fade settings of the badge are eight separate values. Their keys
        // follow the member names to the letter, "TargetcaleXiaoTime" and "AlpthTime" included,
        // and templates have to use these spellings.
        p.Read("MoveTime", c.MoveTime);
        p.Read("TargetScaleMult", c.TargetScaleMult);
        p.Read("TargetScaleDaTime", c.TargetScaleDaTime);
        p.Read("TargetcaleXiaoTime", c.TargetcaleXiaoTime);
        p.Read("AlpthTime", c.AlpthTime);
        p.Read("BadgeScale", c.BadgeScale);
        p.Read("BadgeTime", c.BadgeTime);
        p.Read("BadgeGuangTime", c.BadgeGuangTime);
    });
    registry.Register<UIBadgeCheckView>("UIBadgeCheckView", [](UIBadgeCheckView& v, engine::TemplateProps& p) {
        p.Reference("PhotoBtn", v.PhotoBtn);
        p.Reference("CardBtn", v.CardBtn);
        p.Reference("Badge", v.Badge);
        p.Reference("BadgeShadow", v.BadgeShadow);
        p.Reference("BadgeWhile", v.BadgeWhile);
        p.Reference("BadgeTxt", v.BadgeTxt);
        p.Reference("ContentTxt", v.ContentTxt);
        p.Reference("CountryTxt", v.CountryTxt);
        p.Reference("FullObj", v.FullObj);
        p.Reference("ButtonCG", v.ButtonCG);
        p.Reference("BgImg", v.BgImg);
        p.Reference("BgRect", v.BgRect);
        p.Reference("Body", v.Body);
        // Delays and durations are separate properties: ScaleTimeDelay and ScaleTime are set
        // independently, so changing the one does not shift the other.
        p.Read("BadgeTimeDelay", v.BadgeTimeDelay);
        p.Read("MoveTime", v.MoveTime);
        p.Read("ScaleTime", v.ScaleTime);
        p.Read("ScaleTimeDelay", v.ScaleTimeDelay);
    });
    registry.Register<UIBgCheckView>("UIBgCheckView", [](UIBgCheckView& v, engine::TemplateProps& p) {
        p.Reference("TitleObj", v.TitleObj);
        p.Reference("GoBtnObj", v.GoBtnObj);
        p.Reference("PaiObj", v.PaiObj);
        p.Reference("TitleTxt", v.TitleTxt);
        p.Reference("CountryTxt", v.CountryTxt);
        p.Reference("ContentTxt", v.ContentTxt);
        p.Reference("BadgeTipTxt", v.BadgeTipTxt);
        p.Reference("BadgeImg", v.BadgeImg);
        // BadgeImg and BadgeImg1 are two single links with a key each, not a list, so a third
        // picture would need a new member and a line here.
        p.Reference("BadgeImg1", v.BadgeImg1);
        p.Reference("Ani", v.Ani);
    });
    registry.Register<UINewBadgeView>("UINewBadgeView", [](UINewBadgeView& v, engine::TemplateProps& p) {
        p.Reference("ArcScrollList", v.ArcScrollList);
        p.Reference("ComingSoonRct", v.ComingSoonRct);
        p.Reference("CanvasGroup", v.CanvasGroup);
        p.Reference("ClickMask", v.ClickMask);
    });
    // The longest reader of the mega group: links come first, then eight plain values from
    // _closeRewardAniClip on. Keeping that split makes it easier to see which call a new field
    // needs.
    registry.Register<UIMegaView>("UIMegaView", [](UIMegaView& v, engine::TemplateProps& p) {
        p.Reference("Shou", v.Shou);
        p.Reference("BoxObj", v.BoxObj);
        p.Reference("TimeObj", v.TimeObj);
        p.Reference("PlayObj", v.PlayObj);
        p.Reference("ItemCheckObj", v.ItemCheckObj);
        p.Reference("BgObj", v.BgObj);
        p.Reference("EndedObj", v.EndedObj);
        p.Reference("TimeTextObj", v.TimeTextObj);
        p.Reference("TimeEndedObj", v.TimeEndedObj);
        p.Reference("BgParentObj", v.BgParentObj);
        p.Reference("Ani", v.Ani);
        p.Reference("MaskAni", v.MaskAni);
        p.Reference("BoxAni", v.BoxAni);
        p.Reference("SvBgAni", v.SvBgAni);
        p.Reference("TimeTxt", v.TimeTxt);
        p.Reference("ProgressTxt", v.ProgressTxt);
        p.Reference("Slider", v.Slider);
        p.Reference("Key", v.Key);
        p.Reference("ItemParent", v.ItemParent);
        p.Reference("ScrollBgRct", v.ScrollBgRct);
        p.Reference("BoxBtn", v.BoxBtn);
        p.Reference("ScrollView", v.ScrollView);
        p.Reference("Item", v.Item);
        p.Reference("UINew", v.UINew);
        p.Reference("NewItemRct", v.NewItemRct);
        p.Reference("TopRct", v.TopRct);
        p.Reference("BtmRct", v.BtmRct);
        p.Read("_closeRewardAniClip", v._closeRewardAniClip);
        // Read, not References: the reward animations are given as a value in the template, while
        // the players Ani, MaskAni, BoxAni and SvBgAni above are links.
        p.Read("_rewardAnis", v._rewardAnis);
        p.Read("_keyFlyTime", v._keyFlyTime);
        p.Read("_itemFlyDelay", v._itemFlyDelay);
        p.Read("_itemFlyTime", v._itemFlyTime);
        p.Read("_itemScaleTime", v._itemScaleTime);
        p.Read("_itemScaleValue", v._itemScaleValue);
        p.Read("_oldItemHideDelay", v._oldItemHideDelay);
    });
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
        // Links the view to its calendar; the calendar's own List and LinePrefab are filled by the
        // MonthCalendar entry that follows, not through this view.
        p.Reference("Calendar", v.Calendar);
    });
    registry.Register<MonthCalendar>("MonthCalendar", [](MonthCalendar& c, engine::TemplateProps& p) {
        p.Reference("List", c.List);
        p.Reference("LinePrefab", c.LinePrefab);
    });
    // The card shots (app shell) open the gallery-permission window.
    UI::UIManager::RegisterWindowClass<UIPermission>("UIPermission");
    // Window classes are entered with the UI manager under their own name, apart from the
    // component registry: "UIGuide" names the window here, "UIGuideView" the view component
    // registered above. A new window of this kind needs both entries.
    UI::UIManager::RegisterWindowClass<UIGuide>("UIGuide");
}
