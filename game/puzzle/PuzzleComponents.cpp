/*
 * Adds the puzzle's component types to the registry that view templates draw on. A type registered
 * directly here is first looked up with NameOf, so one already known keeps its entry while the
 * rest are still added. Types with template properties also hand over a lambda that ties property
 * names to fields.
 */
#include "game/puzzle/PuzzleComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/boosters/FanCharAniCtrl.h"
#include "game/puzzle/boosters/LevelItemCtrl.h"
#include "game/puzzle/boosters/PlayButtonCtrl.h"
#include "game/puzzle/prompter/UITwisterTipView.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/ui/window/ViewRegistration.h"

void RegisterPuzzleComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.NameOf<WordBoardRenderer>() == nullptr) registry.Register<WordBoardRenderer>("WordBoardRenderer");
    // Called without a check here, so it has to cope with repeated calls by itself.
    WordPrompterRenderer::RegisterComponent();
    if (registry.NameOf<UITwisterTipView>() == nullptr) {
        registry.Register<UITwisterTipView>("UITwisterTipView", [](UITwisterTipView& v, engine::TemplateProps& p) {
            p.Reference("Tip", v.Tip);
            p.Reference("TipRct", v.TipRct);
        });
    }
    if (registry.NameOf<LevelItemCtrl>() == nullptr) {
        // The strings are the names a template uses, the fields the places they land. A field can
        // be renamed freely, but changing a string cuts off templates that still use the old name.
        registry.Register<LevelItemCtrl>("LevelItemCtrl", [](LevelItemCtrl& c, engine::TemplateProps& p) {
            p.Reference("NormalObj", c.NormalObj);
            p.Reference("OwnedObj", c.OwnedObj);
            p.Reference("FreeObj", c.FreeObj);
            p.Reference("MaskObj", c.MaskObj);
            p.Reference("MaskObj1", c.MaskObj1);
            p.Reference("MaskObj2", c.MaskObj2);
            p.Reference("MaskObj3", c.MaskObj3);
            p.Reference("CopyObj", c.CopyObj);
            p.Reference("BuyObj", c.BuyObj);
            p.Reference("CountTxt", c.CountTxt);
            p.Reference("CoinsTxt", c.CoinsTxt);
        });
    }
    if (registry.NameOf<PlayButtonCtrl>() == nullptr) {
        registry.Register<PlayButtonCtrl>("PlayButtonCtrl", [](PlayButtonCtrl& c, engine::TemplateProps& p) {
            p.Reference("LevelTxt", c.LevelTxt);
            p.Reference("PlayBtnObj", c.PlayBtnObj);
            p.Reference("CommingSoonObj", c.CommingSoonObj);
            p.Reference("TwisterObj", c.TwisterObj);
        });
    }
    if (registry.NameOf<FanCharAniCtrl>() == nullptr) {
        registry.Register<FanCharAniCtrl>("FanCharAniCtrl", [](FanCharAniCtrl& c, engine::TemplateProps& p) {
            // Plain values go through Read, unlike the object pointers above, which go through
            // Reference. The spelling "TargetSacle" is what templates must match, so the two can
            // only change together.
            p.Read("StartDelay", c.StartDelay);
            p.Read("TargetSacle", c.TargetSacle);
            p.Read("ScaleTime", c.ScaleTime);
            p.Read("RotateSpeed", c.RotateSpeed);
            p.Read("MoveTime", c.MoveTime);
        });
    }
}
