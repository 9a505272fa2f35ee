#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/window/UIAdapter.h"
#include "game/root/GameComponents.h"
#include "game/root/GameWiring.h"
#include "game/ui/window/UIRoot.h"
#include "game/ui/window/UIManager.h"
#include "support/PlayerFixture.h"

namespace qmtest {

// A scene with a UI root carrying the root canvas, its scaler and the UI
// manager, over a catalogue of view templates written by the test.
class UIFixture : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AssetCatalog::Instance().Reset();
        UIAdapter::ResetMeasurements();
        Write("catalog.json", R"({"groups": [{"dir": "UI", "address": "path-without-extension"}]})");
        std::filesystem::create_directories(dir_.Path() / "UI");
    }

    void TearDown() override {
        // Lets pending template loads end, so no suspended load outlives the test.
        Frames(2);
        PlayerTest::TearDown();
        engine::AssetCatalog::Instance().Reset();
        UIAdapter::ResetMeasurements();
    }

    void Write(const std::string& relative, const std::string& text) {
        auto path = dir_.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void WriteTemplate(const std::string& name, const std::string& json) { Write("UI/" + name + ".json", json); }

    // Builds the root (screen size first, if any) and wakes the manager.
    UI::UIManager* MakeManager(int width = 1080, int height = 2135) {
        engine::Screen::SetSize(width, height);
        engine::AssetCatalog::Instance().Initialize(dir_.Path());
        // Templates may carry any of the game's components and the layers
        // reach each other, as in the game.
        RegisterGameComponents();
        WireGame();
        auto* manager = BuildUIRoot();
        canvas_ = manager->UIRootCanvas();
        return manager;
    }

    TempDir dir_;
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace qmtest
