/*
 * Draws either the banner button or its detail page, and passes presses to the handlers its owner
 * sets.
 */
#include "mediation/bridge/editor/EditorBannerAdView.h"

#include "debugbox/DebugGui.h"

namespace Tarnwick::Plugins2::Editor {

using Pryglass::Box::DebugGui;
using Pryglass::Box::GuiOptions;

void EditorBannerAdView::OnDraw() {
    if (!_active) return;
    bool clicked = false;
    bool closed = false;
    if (_detailOpen) {
        GuiOptions wrap;
        wrap.wrap = true;
        DebugGui::Label(std::string(DetailText) + "\n" + _adContent, wrap);
        // A disabled close button is not drawn, so it cannot be pressed.
        if (_closeEnabled) closed = DebugGui::Button(DetailCloseButton);
    } else {
        clicked = DebugGui::Button(_placement, BannerButton);
    }
    // Handlers run after drawing because they change the flags that choose the branch above. At
    // most one press is set per draw.
    if (clicked && OnBannerClicked) OnBannerClicked();
    if (closed && OnDetailCloseClicked) OnDetailCloseClicked();
}

}  // namespace Tarnwick::Plugins2::Editor
