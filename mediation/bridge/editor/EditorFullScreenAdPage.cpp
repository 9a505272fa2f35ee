/*
 * Draws the simulated ad's controls on each pass while it is shown, remembers which buttons were
 * pressed, and calls the matching callbacks once the whole layout is done.
 */
#include "mediation/bridge/editor/EditorFullScreenAdPage.h"

#include "debugbox/DebugGui.h"

namespace Tarnwick::Plugins2::Editor {

using Pryglass::Box::DebugGui;
using Pryglass::Box::GuiOptions;

void EditorFullScreenAdPage::OnDraw() {
    if (!_shown) return;
    GuiOptions wrap;
    wrap.wrap = true;
    wrap.expandWidth = true;
    DebugGui::BeginHorizontal();
    DebugGui::FlexibleSpace();
    const bool close = DebugGui::Button(CloseButton);
    DebugGui::EndHorizontal();
    DebugGui::Label(_adContent, wrap);
    DebugGui::Label(_adDescription, wrap);
    DebugGui::BeginHorizontal();
    const bool fail = DebugGui::Button(FailButton);
    const bool click = DebugGui::Button(ClickButton);
    DebugGui::EndHorizontal();
    // Last: a button's callback may close the page.
    if (click && OnClickClicked) OnClickClicked();
    // Fail wins over close, so one pass reports one ending at most; a click is reported before
    // either.
    if (fail && OnFailClicked) {
        OnFailClicked();
    } else if (close && OnCloseClicked) {
        OnCloseClicked();
    }
}

}  // namespace Tarnwick::Plugins2::Editor
