#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The start screen, shown from the first frame until the loading screen is
// up. The start scene holds exactly one.
class UIAppStart : public engine::Component {
public:
    void SetUIRoot(engine::GameObject* root) { UIRoot = root; }
    // Destroys the start screen's root.
    void Close();

    engine::Ref<engine::GameObject> UIRoot;
};
