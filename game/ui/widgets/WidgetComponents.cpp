/*
 * Makes the widget classes known to the component registry under the names that templates use.
 * Each registration pairs a name with an optional reader that copies template properties into the
 * public fields of a component. Plain values go through Read, enums through ReadEnum with a table
 * of names, and pointers to other objects through Reference or References. The name strings are
 * the contract with the templates: renaming a class or field in C++ leaves them valid, while
 * changing a string does not.
 */
#include "game/ui/widgets/WidgetComponents.h"

#include "engine/ui/BuiltInComponents.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/ui/widgets/ArcItemView.h"
#include "game/ui/widgets/ArcScrollList.h"
#include "game/ui/widgets/BadgePhoto.h"
#include "game/ui/widgets/ButtonAnimator.h"
#include "game/ui/widgets/CuntomInputField.h"
#include "game/ui/widgets/EffectDelay.h"
#include "game/ui/widgets/GradientImage.h"
#include "game/ui/widgets/GradientText.h"
#include "game/ui/widgets/IntervalButtonComponent.h"
#include "game/ui/widgets/LanguagesFormatText.h"
#include "game/ui/widgets/LanguagesText.h"
#include "game/ui/widgets/TextSpacing.h"
#include "game/ui/widgets/VectorShadow.h"

void RegisterWidgetComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<IntervalButtonComponent>(
        "IntervalButtonComponent", [](IntervalButtonComponent& c, engine::TemplateProps& p) { p.Read("DelayTime", c.DelayTime); });
    // Registered by name alone, as this class has no fields to fill.
    r.Register<SoundButtonComponent>("SoundButtonComponent");
    r.Register<SkinnedButton>("SkinnedButton");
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
        // The plural call fills a whole list of references, where Reference fills a single
        // pointer.
        p.References("badgePhotos", c.badgePhotos);
    });
    r.Register<BadgePhoto>("BadgePhoto", [](BadgePhoto& c, engine::TemplateProps& p) {
        p.Reference("BgImg", c.BgImg);
        p.Reference("BgSuoObj", c.BgSuoObj);
        p.Reference("BgMaskObj", c.BgMaskObj);
        p.Reference("BgChuoObj", c.BgChuoObj);
        p.Reference("BgRect", c.BgRect);
        p.Reference("BadgeImg", c.BadgeImg);
        p.Reference("BadgeImg1", c.BadgeImg1);
        p.Reference("BadgeSuoObj", c.BadgeSuoObj);
        p.Reference("Image", c.Image);
        p.Reference("LvTxt", c.LvTxt);
    });
    r.Register<ButtonAnimator>("ButtonAnimator", [](ButtonAnimator& c, engine::TemplateProps& p) {
        // These are the state names that the button passes to its animator; the class defaults are
        // "Press" and "Uplift".
        p.Read("_pressAnimationTrigger", c._pressAnimationTrigger);
        p.Read("_upliftAnimationTrigger", c._upliftAnimationTrigger);
    });
    // Adds no properties of its own: the two callbacks are std::function members that code has to
    // set.
    r.Register<CuntomInputField>("CuntomInputField", [](CuntomInputField& c, engine::TemplateProps& p) { engine::ReadInputField(c, p); });
    r.Register<GradientText>("GradientText", [](GradientText& c, engine::TemplateProps& p) {
        p.Read("topColor", c.topColor);
        p.Read("bottomColor", c.bottomColor);
    });
    // The registered name leaves out the UITools namespace, so it must not clash with another
    // component's plain name.
    r.Register<UITools::TextSpacing>("TextSpacing", [](UITools::TextSpacing& c, engine::TemplateProps& p) {
        p.Read("Spacing", c.Spacing);
    });
    r.Register<UITools::VectorShadow>("VectorShadow", [](UITools::VectorShadow& c, engine::TemplateProps& p) {
        p.Reference("Target", c.Target);
        p.Read("_Distance", c._Distance);
    });
    r.Register<GradientImage>("GradientImage", [](GradientImage& c, engine::TemplateProps& p) {
        using D = GradientImage::GradientDirection;
        // The curve is not among the properties read here, so a gradient from a template keeps the
        // straight 0 to 1 line unless code replaces it.
        p.ReadEnum("Direction", c.Direction,
                   {{"Vertical", D::Vertical}, {"Horizontal", D::Horizontal}, {"DiagonalLeft", D::DiagonalLeft},
                    {"DiagonalRight", D::DiagonalRight}});
        p.Read("Color1", c.Color1);
        p.Read("Color2", c.Color2);
        int size = 0;
        // The setter is used because it clamps the value and regenerates at once, which is why it
        // comes after the direction and the colours. A template value of 4 becomes 16. Without the
        // property the default of 256 stays, and the texture waits for OnEnable.
        if (p.Read("SamplingSize", size)) c.SetSamplingSize(size);
    });
    r.Register<LanguagesText>("LanguagesText", [](LanguagesText& c, engine::TemplateProps& p) { p.Read("LanguageID", c.LanguageID); });
    r.Register<LanguagesFormatText>("LanguagesFormatText", [](LanguagesFormatText& c, engine::TemplateProps& p) {
        // The reader registered for the base class covers only that name, so LanguageID is read
        // again here.
        p.Read("LanguageID", c.LanguageID);
        p.Read("FormatArgs", c.FormatArgs);
    });
    r.Register<EffectDelay>("EffectDelay", [](EffectDelay& c, engine::TemplateProps& p) {
        using T = EffectDelay::DelayType;
        p.Reference("TargetObject", c.TargetObject);
        // The unit of this number depends on _delayType: frames counted at 30 or at 60 a second,
        // or milliseconds.
        p.Read("_delayTime", c._delayTime);
        // The names are spelled as in the enum, with a small f in frame60.
        p.ReadEnum("_delayType", c._delayType, {{"Frame30", T::Frame30}, {"frame60", T::frame60}, {"MilliSeconds", T::MilliSeconds}});
        p.Read("_isAuto", c._isAuto);
    });
}
