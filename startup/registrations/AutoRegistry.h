#pragma once

namespace Plinthar::Initializer::Generated {

// The game's generated start-up registry. Its one method runs before the
// first scene, as a start-up hook of the player.
class AutoRegistry {
public:
    static void InitializedWhenBeforeSceneLoad();
    // Enters the registry's methods in the type table, marked as hooks.
    static void Register();
};

}  // namespace Plinthar::Initializer::Generated
