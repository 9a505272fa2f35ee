#include "game/ui/widgets/WidgetComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/ui/widgets/ArcItemView.h"
#include "game/ui/widgets/ArcScrollList.h"
#include "game/ui/pictures/CardShot.h"
#include "game/ui/widgets/SharedWidgets.h"
#include "game/ui/pictures/SkinnedImage.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/widgets/BadgePhoto.h"

namespace {

void ReadSkinPart(engine::TemplateProps& p, UISkinPart& part) {
    p.ReadEnum("Part", part,
               {{"AddCoin", UISkinPart::AddCoin},
                {"Board", UISkinPart::Board},
                {"Prop", UISkinPart::Prop},
                {"Return", UISkinPart::Return},
                {"BoardContent", UISkinPart::BoardContent},
                {"Button", UISkinPart::Button}});
}

}  // namespace

void RegisterWidgetComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    if (r.NameOf<UICoinComponent>() != nullptr) return;

    r.Register<ArcScrollList>("ArcScrollList", [](ArcScrollList& c, engine::TemplateProps& p) {
        p.Read("TotalCount", c.TotalCount);
        p.Reference("ItemTemplate", c.ItemTemplate);
        p.Reference("ItemParent", c.ItemParent);
        p.Read("Radius", c.Radius);
        p.Read("ArcAngle", c.ArcAngle);
        p.Read("ArcCenter", c.ArcCenter);
        p.Read("ExtraArcCount", c.ExtraArcCount);
        p.Read("VisibleCount", c.VisibleCount);
        p.Read("SnapDuration", c.SnapDuration);
        p.Read("StartIndex", c.StartIndex);
        p.Read("PageThreshold", c.PageThreshold);
    });
    r.Register<ArcItemView>("ArcItemView", [](ArcItemView& c, engine::TemplateProps& p) {
        p.Reference("CountryTxt", c.CountryTxt);
        p.References("badgePhotos", c.badgePhotos);
    });
    r.Register<BadgePhoto>("BadgePhoto", [](BadgePhoto& c, engine::TemplateProps& p) { p.Reference("LevelTxt", c.LevelTxt); });
    r.Register<ButtonAnimator>("ButtonAnimator", [](ButtonAnimator& c, engine::TemplateProps& p) {
        p.Read("_pressAnimationTrigger", c._pressAnimationTrigger);
        p.Read("_upliftAnimationTrigger", c._upliftAnimationTrigger);
    });
    r.Register<CuntomInputField>("CuntomInputField");
    r.Register<GradientText>("GradientText", [](GradientText& c, engine::TemplateProps& p) {
        p.Read("topColor", c.topColor);
        p.Read("bottomColor", c.bottomColor);
    });
    r.Register<UITools::TextSpacing>("TextSpacing", [](UITools::TextSpacing& c, engine::TemplateProps& p) {
        p.Read("Spacing", c.Spacing);
    });
    r.Register<UITools::VectorShadow>("VectorShadow", [](UITools::VectorShadow& c, engine::TemplateProps& p) {
        p.Reference("Target", c.Target);
        p.Read("_Distance", c._Distance);
    });
    r.Register<GradientImage>("GradientImage", [](GradientImage& c, engine::TemplateProps& p) {
        using D = GradientImage::GradientDirection;
        p.ReadEnum("Direction", c.Direction,
                   {{"Vertical", D::Vertical}, {"Horizontal", D::Horizontal}, {"DiagonalLeft", D::DiagonalLeft},
                    {"DiagonalRight", D::DiagonalRight}});
        p.Read("Color1", c.Color1);
        p.Read("Color2", c.Color2);
        int size = 0;
        if (p.Read("SamplingSize", size)) c.SetSamplingSize(size);
    });
    r.Register<LanguagesText>("LanguagesText", [](LanguagesText& c, engine::TemplateProps& p) { p.Read("LanguageID", c.LanguageID); });
    r.Register<LanguagesFormatText>("LanguagesFormatText", [](LanguagesFormatText& c, engine::TemplateProps& p) {
        p.Read("LanguageID", c.LanguageID);
        p.Read("FormatArgs", c.FormatArgs);
    });
    r.Register<SettingCtrl>("SettingCtrl", [](SettingCtrl& c, engine::TemplateProps& p) {
        using K = UISettingView::SettingType;
        p.Reference("_Icon", c._Icon);
        p.Reference("_Animator", c._Animator);
        p.ReadEnum("_Key", c._Key, {{"Music", K::Music}, {"Sound", K::Sound}, {"Vibration", K::Vibration}});
        p.Read("_IsOn", c._IsOn);
    });
    r.Register<WinStreakTitle>("WinStreakTitle", [](WinStreakTitle& c, engine::TemplateProps& p) {
        p.Reference("IsWinObj", c.IsWinObj);
        p.Reference("WeekTxt", c.WeekTxt);
    });
    r.Register<EffectDelay>("EffectDelay", [](EffectDelay& c, engine::TemplateProps& p) {
        using T = EffectDelay::DelayType;
        p.Reference("TargetObject", c.TargetObject);
        p.Read("_delayTime", c._delayTime);
        p.ReadEnum("_delayType", c._delayType, {{"Frame30", T::Frame30}, {"frame60", T::frame60}, {"MilliSeconds", T::MilliSeconds}});
        p.Read("_isAuto", c._isAuto);
    });
    r.Register<SkinnedImage>("SkinnedImage", [](SkinnedImage& c, engine::TemplateProps& p) {
        ReadSkinPart(p, c.Part);
        p.Read("LoadSync", c.LoadSync);
        engine::Color color;
        if (p.Read("color", color)) c.SetColor(color);
        bool preserve = false;
        if (p.Read("preserveAspect", preserve)) c.SetPreserveAspect(preserve);
    });
    r.Register<UICoinComponent>("UICoinComponent", [](UICoinComponent& c, engine::TemplateProps& p) {
        p.Read("UniqueName", c.UniqueName);
        p.Read("PlayAnimation", c.PlayAnimation);
        p.Reference("Animation", c.Animation);
        p.Read("AnimationName", c.AnimationName);
        p.Reference("CoinText", c.CoinText);
        p.Reference("CoinImageTrans", c.CoinImageTrans);
        p.Reference("ClickButton", c.ClickButton);
    });
    r.Register<UICoinEffectView>("UICoinEffectView", [](UICoinEffectView& c, engine::TemplateProps& p) {
        p.Reference("CoinTemplate", c.CoinTemplate);
    });
    r.Register<CardShot>("CardShot", [](CardShot& c, engine::TemplateProps& p) {
        p.Reference("BadgeImg", c.BadgeImg);
        p.Reference("BadgeImg1", c.BadgeImg1);
        p.Reference("BgImg", c.BgImg);
        p.Reference("ContentTxt", c.ContentTxt);
        p.Reference("Camera", c.Camera);
        p.Reference("CanvasScaler", c.CanvasScaler);
    });
}
