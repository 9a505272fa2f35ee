#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
}

// One cell of the travel collection board: the item's picture, its
// background by level, up to three stars and the button to its check.
class MegaItem : public engine::Component {
public:
    engine::Image* BgImg = nullptr;
    engine::Image* ItemImg = nullptr;
    engine::Color WhiteColor = engine::Color::White();
    std::vector<engine::GameObject*> Stars;
    engine::Button* Button = nullptr;

    void SetId(int itemID) { _itemID = itemID; }
    int ItemID() const { return _itemID; }
    int Level() const { return _level; }

    void SetLevel(int level);
    // Not awaited: the picture comes on a later frame; a failed load keeps
    // the previous one.
    void LoadSprite(const std::string& name, bool isHas);
    void LoadBgSprite(int level);
    void ShowItem();
    void HideItemAni();

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int _itemID = 0;
    int _level = 0;
};
