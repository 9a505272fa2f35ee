#pragma once
// The demo screen that tests and benchmarks draw: an image with a picture,
// rich text, a row of cells in a horizontal layout group, a button with its label, a panel shown by its
// animator (with a particle burst) and a background. Header-only so that
// benchmarks, which do not link the test support, share it.
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/File.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewTemplate.h"

namespace qmdemo {

inline std::filesystem::path TemplatePath() { return std::filesystem::path(QM_FIXTURES_DIR) / "ui" / "Demo.json"; }

// A picture made of bands and rings, the same on every run.
inline engine::SpritePtr Picture() {
    constexpr int w = 160, h = 100;
    auto t = std::make_shared<engine::Texture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float dx = x - w / 2.0f, dy = y - h / 2.0f;
            bool ring = static_cast<int>(std::sqrt(dx * dx + dy * dy)) / 8 % 2 == 0;
            t->SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                               static_cast<std::uint8_t>(ring ? 220 : 60), 255});
        }
    }
    return engine::Sprite::Create(t, "DemoPicture");
}

// Builds the demo under the scene's roots with its panel shown (the
// animator's "Show" state at its end pose). Throws what the template or the
// file throws.
inline engine::GameObject* BuildDemoScene() {
    static const engine::ViewTemplate demo =
        engine::ViewTemplate::Parse(engine::File::ReadAllText(TemplatePath()), "Demo");
    engine::GameObject* root = demo.Instantiate();
    auto* picture = root->GetTransform()->Find("Picture")->GetGameObject()->GetComponent<engine::Image>();
    picture->SetSprite(Picture());
    auto* panel = root->GetTransform()->Find("Panel")->GetGameObject()->GetComponent<engine::Animator>();
    panel->Play("Show", 0, std::numeric_limits<float>::infinity());
    return root;
}

}  // namespace qmdemo
