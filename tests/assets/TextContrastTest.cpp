#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Contrast.h"
#include "engine/core/File.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewTemplate.h"
#include "game/LevelFixture.h"

namespace {

namespace fs = std::filesystem;

// Every text of every view template against what its own template draws
// under it: the panel, button, plate or bar behind the middle of the text,
// as the template leaves them. Text over nothing of its template (the
// place's picture, a picture set by code) has no panel of its own here.
class TextContrastTest : public qmtest::LevelFixture {
protected:
    struct Layer {
        engine::Graphic* graphic;
        std::vector<engine::GameObject*> inactive;  // the switched-off objects on its path
        std::string picture;                        // the address the template names
    };

    // The graphics in drawing order: an object before its children,
    // children in sibling order; `node` is the object's template node.
    static void Collect(engine::Transform* t, const nlohmann::json& node, std::vector<engine::GameObject*> inactive,
                        std::vector<Layer>& out) {
        auto* go = t->GetGameObject();
        if (!go->ActiveSelf()) inactive.push_back(go);
        if (auto* g = go->GetComponent<engine::Graphic>(); g && g->Enabled()) {
            std::string picture;
            for (const auto& c : node.value("components", nlohmann::json::array())) picture = c.value("sprite", picture);
            out.push_back({g, inactive, picture});
        }
        const auto children = node.value("children", nlohmann::json::array());
        for (int i = 0; i < t->ChildCount() && i < static_cast<int>(children.size()); ++i) {
            Collect(t->GetChild(i), children[static_cast<std::size_t>(i)], inactive, out);
        }
    }

    // A layer shows with the text when switching the text's branch on
    // switches it on too.
    static bool ShowsWith(const Layer& layer, const Layer& text) {
        return std::all_of(layer.inactive.begin(), layer.inactive.end(), [&](engine::GameObject* off) {
            return std::find(text.inactive.begin(), text.inactive.end(), off) != text.inactive.end();
        });
    }

    static engine::Rect WorldRect(engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return engine::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    }

    static std::string Hex(engine::Color c) {
        const auto b = engine::Color32::From(c);
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", b.r, b.g, b.b);
        return text;
    }

    static bool IsButtonFace(const Layer& layer) {
        return layer.picture.rfind("Buttons/", 0) == 0 || layer.picture.rfind("ItemButton/", 0) == 0;
    }

    // The colour a graphic draws at a world point, or none where it draws
    // nothing there (outside, or a picture the template does not name).
    static std::optional<engine::Color> ColourAt(engine::Graphic* g, engine::Vector2 p) {
        if (dynamic_cast<engine::Text*>(g)) return std::nullopt;
        const engine::Rect r = WorldRect(g->GetRectTransform());
        if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax() || r.width <= 0 || r.height <= 0) {
            return std::nullopt;
        }
        auto* image = dynamic_cast<engine::Image*>(g);
        if (!image) {
            // A raw image shows a picture code sets; a plain graphic draws its colour.
            if (dynamic_cast<engine::RawImage*>(g)) return std::nullopt;
            return g->GetColor();
        }
        const auto& sprite = image->GetSprite();
        if (!sprite || !sprite->texture) return image->GetColor();
        if (image->GetType() == engine::Image::Type::Filled && image->FillAmount() < 1.0f) return std::nullopt;
        // The point in the sprite's pixels, nine-slice borders kept at their size.
        const float w = sprite->rect.width, h = sprite->rect.height;
        float dx = p.x - r.xMin(), dyTop = r.yMax() - p.y;
        float sx = dx / r.width * w, sy = dyTop / r.height * h;
        if (image->GetType() == engine::Image::Type::Sliced && sprite->HasBorder()) {
            const auto b = sprite->border;  // left, bottom, right, top
            auto map = [](float d, float length, float lo, float hi, float size) {
                if (d < lo) return d;
                if (d > length - hi) return size - (length - d);
                const float inner = std::max(length - lo - hi, 1.0f);
                return lo + (d - lo) / inner * std::max(size - lo - hi, 1.0f);
            };
            sx = map(dx, r.width, b.x, b.z, w);
            sy = map(dyTop, r.height, b.w, b.y, h);
        }
        const int x = std::clamp(static_cast<int>(sprite->rect.x + sx), 0, sprite->texture->Width() - 1);
        const int y = std::clamp(static_cast<int>(sprite->rect.y + sy), 0, sprite->texture->Height() - 1);
        const engine::Color pixel = sprite->texture->GetPixel(x, y);
        return pixel * image->GetColor();
    }
};

TEST_F(TextContrastTest, EveryTextReadsOnItsOwnPanel) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(AssetsRoot() / "UI")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const auto view = engine::ViewTemplate::Parse(engine::File::ReadAllText(entry.path()), name);
        auto* root = view.Instantiate(manager_->UIRoot());
        ASSERT_NE(root, nullptr);
        Step();  // the layout groups place their children
        std::vector<Layer> layers;
        Collect(root->GetTransform(), view.Tree(), {}, layers);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            auto* text = dynamic_cast<engine::Text*>(layers[i].graphic);
            if (!text) continue;
            const engine::Rect box = WorldRect(text->GetRectTransform());
            // A text that shows nothing (a layout helper, a badge scaled to nothing until it pops up).
            const engine::Rect own = text->GetRectTransform()->GetRect();
            if (text->GetColor().a < 0.05f || box.width < 0.9f * own.width || box.height < 0.9f * own.height) continue;
            const engine::Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
            // What shows under the text's middle, blended down to an opaque colour.
            engine::Color seen{0, 0, 0, 0};
            float cover = 0;
            bool onPanel = true;
            for (std::size_t j = i; j-- > 0 && cover < 0.99f;) {
                if (!ShowsWith(layers[j], layers[i])) continue;
                const auto c = ColourAt(layers[j].graphic, middle);
                if (!c || c->a <= 0.01f) continue;
                // A button's label is the kit's white on the skin's face, its
                // own matter; the texts here are those on panels, plates and bars.
                if (cover == 0 && IsButtonFace(layers[j])) onPanel = false;
                const float take = (1 - cover) * c->a;
                seen = seen + engine::Color{c->r, c->g, c->b, 1} * take;
                cover += take;
            }
            if (!onPanel || cover < 0.9f) continue;  // no panel of its own: over the place's picture or a picture from code
            const engine::Color background{seen.r / cover, seen.g / cover, seen.b / cover, 1};
            const engine::Color ink = text->GetColor();
            const engine::Color shown = engine::Color::Lerp(background, {ink.r, ink.g, ink.b, 1}, ink.a);
            const std::string path = text->GetGameObject()->Name() + " in " +
                                     text->GetTransform()->Parent()->GetGameObject()->Name();
            EXPECT_GE(engine::ContrastRatio(shown, background), engine::ReadableContrast)
                << path << ": " << Hex(shown) << " on " << Hex(background);
            ++checked;
        }
        engine::Object::DestroyImmediate(root);
    }
    EXPECT_GT(checked, 0) << "the walk reached the templates' texts";
}

}  // namespace
