/*
 * Ties the two class names to their component types; UIToast takes its TipText reference from the
 * template, while the loading view finds its parts in OnBind.
 */
#include "game/ui/shell/ShellComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "game/ui/shell/UILoadingView.h"
#include "game/ui/shell/UIToast.h"
#include "game/ui/window/ViewRegistration.h"

void RegisterShellComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<UIToast>("UIToast", [](UIToast& t, engine::TemplateProps& p) { p.Reference("TipText", t.TipText); });
    RegisterViewComponent<UILoadingView>("UILoadingView");
}
