#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/features/mega/UIMegaView.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

// The panel that presents the item won from a box; its collect action sends
// the item flying back to its cell.
class UIMegaNewCheck : public engine::Component {
public:
    engine::Text* NameTxt = nullptr;
    engine::Image* ItemImg = nullptr;
    std::vector<engine::Text*> LevelTxts;
    std::vector<engine::GameObject*> Levels;
    std::vector<engine::GameObject*> PSCtrl;

    // Fills the panel; the picture follows when it has loaded.
    void ShowAndSetData(int itemID, int level, const std::shared_ptr<UIMega>& ctrl);
    void PlayPS();
    void CloseOrCollect();

    int ShownLevel() const { return _level; }
    bool IsClose() const { return _isClose; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::weak_ptr<UIMega> _ctrl;
    int _level = 0;
    bool _isClose = true;
};
