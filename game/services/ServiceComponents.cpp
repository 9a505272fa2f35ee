/*
 * Ties four window views to their component names and tells the registry which template reference
 * fills which pointer member, each under the member's own name. The registry runs a view's lambda
 * with that view and its template's properties. The views test these pointers before using them,
 * so a member left null loses only its own part of the window.
 */
#include "game/services/ServiceComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/services/UIAdCoinView.h"
#include "game/services/UIAdLoadView.h"
#include "game/services/UIFeedbackView.h"
#include "game/services/UIPrivacyView.h"

void RegisterServiceComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A null name means the class is not registered yet. Each class is tested on its own, so a
    // second call of this function adds nothing, and a class registered elsewhere does not hold
    // back the others.
    if (registry.NameOf<UIAdCoinView>() == nullptr) {
        registry.Register<UIAdCoinView>("UIAdCoinView", [](UIAdCoinView& v, engine::TemplateProps& p) {
            p.Reference("CoinTxt", v.CoinTxt);
            p.Reference("CoinTipTxt", v.CoinTipTxt);
            p.Reference("Ani", v.Ani);
            p.Reference("CoinImageTrans", v.CoinImageTrans);
            p.Reference("CloseEventMask", v.CloseEventMask);
        });
    }
    if (registry.NameOf<UIAdLoadView>() == nullptr) {
        registry.Register<UIAdLoadView>("UIAdLoadView",
                                        [](UIAdLoadView& v, engine::TemplateProps& p) { p.Reference("Spinner", v.Spinner); });
    }
    if (registry.NameOf<UIPrivacyView>() == nullptr) {
        registry.Register<UIPrivacyView>("UIPrivacyView", [](UIPrivacyView& v, engine::TemplateProps& p) {
            p.Reference("PrivacyText", v.PrivacyText);
            p.Reference("Ani", v.Ani);
        });
    }
    if (registry.NameOf<UIFeedbackView>() == nullptr) {
        registry.Register<UIFeedbackView>("UIFeedbackView", [](UIFeedbackView& v, engine::TemplateProps& p) {
            p.Reference("Ani", v.Ani);
            p.Reference("SubmitButton", v.SubmitButton);
            p.Reference("DisableSubmitButton", v.DisableSubmitButton);
            p.Reference("FeedbackText", v.FeedbackText);
            p.Reference("FeedbackNumberText", v.FeedbackNumberText);
            p.Reference("ContentAreaTrans", v.ContentAreaTrans);
        });
    }
}
