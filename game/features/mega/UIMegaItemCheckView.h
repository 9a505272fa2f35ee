/*
 * Couples a view of per-level widgets with a window that carries the item to show.
 */
#pragma once
#include <string>
#include <vector>

#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}

// One owned travel item at its level.
class UIMegaItemCheckView : public UI::UIView {
public:
    engine::Image* ItemImg = nullptr;
    // Indexed by level minus one: level 2 uses entry 1. A null entry or a list that is too short
    // is skipped.
    std::vector<engine::Text*> LevelTxts;
    std::vector<engine::Text*> NameTxts;
    std::vector<engine::GameObject*> LevelObjs;
    engine::Animator* Ani = nullptr;

    void OnButtonClick(const std::string& buttonName) override;
    void Close();

    class UIMegaItemCheck : public UI::UIViewWindow<UIMegaItemCheckView> {
    public:
        // Has to run before the window becomes visible, because OnVisible reads both values once
        // and a later call redraws nothing.
        void SetData(int id, int level) {
            _itemID = id;
            _level = level;
        }
        int ItemID() const { return _itemID; }
        int Level() const { return _level; }

    protected:
        void OnVisible() override;

    private:
        int _itemID = 0;
        int _level = 0;
    };
};

using UIMegaItemCheck = UIMegaItemCheckView::UIMegaItemCheck;
