/*
 * Registers the components of each layer through that layer's own function, so a new layer needs
 * its include and one call here. The calls run from windows and widgets up to the puzzle, the
 * features and the screens.
 */
#include "game/root/GameComponents.h"

#include "game/features/FeatureComponents.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/ui/effects/EffectComponents.h"
#include "game/ui/pictures/PictureComponents.h"
#include "game/ui/shell/ShellComponents.h"
#include "game/ui/widgets/WidgetComponents.h"
#include "game/ui/window/WindowComponents.h"

void RegisterGameComponents() {
    RegisterWindowComponents();
    RegisterWidgetComponents();
    RegisterEffectComponents();
    RegisterPictureComponents();
    RegisterShellComponents();
    RegisterServiceComponents();
    RegisterPuzzleComponents();
    RegisterFeatureComponents();
    RegisterScreenComponents();
}
