/*
 * Teaches the component registry how to fill a SkinnedImage and a CardShot from template
 * properties. Each registration pairs a class name with a function that copies the named
 * properties into the component's fields.
 */
#include "game/ui/pictures/PictureComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/ui/pictures/CardShot.h"
#include "game/ui/pictures/SkinnedImage.h"

namespace {

void ReadSkinPart(engine::TemplateProps& p, UISkinPart& part) {
    // These spellings match UISkinPartName, which builds picture paths; a new part has to be added
    // in both places.
    p.ReadEnum("Part", part,
               {{"AddCoin", UISkinPart::AddCoin},
                {"Board", UISkinPart::Board},
                {"Prop", UISkinPart::Prop},
                {"Return", UISkinPart::Return},
                {"BoardContent", UISkinPart::BoardContent},
                {"Button", UISkinPart::Button}});
}

}  // namespace

void RegisterPictureComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<SkinnedImage>("SkinnedImage", [](SkinnedImage& c, engine::TemplateProps& p) {
        ReadSkinPart(p, c.Part);
        p.Read("LoadSync", c.LoadSync);
        engine::Color color;
        // Colour and aspect are set just when the template gives them, so the image otherwise
        // keeps its own values.
        if (p.Read("color", color)) c.SetColor(color);
        bool preserve = false;
        if (p.Read("preserveAspect", preserve)) c.SetPreserveAspect(preserve);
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
