/*
 * Sets up the prompt area of the level screen for tests, taken from the view's JSON and placed
 * under a canvas of its own. The fixture is also the renderer's handler, so tests steer its
 * answers through members. Show passes in a map and runs the one frame in which layout happens.
 * The rectangle helpers read positions from the text generator, giving tests an independent
 * measure to hold the renderer's results against.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewTemplate.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "support/PlayerFixture.h"

namespace qmtest {

// The shipped level view's prompt area on its own, under a canvas drawn at
// two pixels per unit (so every measure must be divided back), with a
// handler of the test's own.
class PrompterFixture : public PlayerTest, public IWordPrompterRendererHandler {
protected:
    using WordMap = WordPrompterRenderer::WordMap;
    using PromptAreaSetRow = WordPrompterRenderer::PromptAreaSetRow;

    void SetUp() override {
        PlayerTest::SetUp();
        engine::Screen::SetSize(1080, 2135);
        auto* root = engine::GameObject::CreateUI("Canvas");
        canvas_ = root->AddComponent<engine::Canvas>();
        canvas_->SetScaleFactor(2.0f);
        coinCounter_ = engine::GameObject::CreateUI("CoinCounter", root->GetTransform())->GetRectTransform();
        // The two counters differ in size and position, so a test can tell which one an effect is
        // heading for.
        coinCounter_->SetSizeDelta({80, 80});
        coinCounter_->SetAnchoredPosition({200, 400});
        keyCounter_ = engine::GameObject::CreateUI("KeyCounter", root->GetTransform())->GetRectTransform();
        keyCounter_->SetSizeDelta({60, 60});
        keyCounter_->SetAnchoredPosition({-200, 400});

        std::ifstream file(std::filesystem::path(QM_FIXTURES_DIR) / ".." / ".." / "assets" / "UI" / "UILevelMain.json");
        std::stringstream text;
        text << file.rdbuf();
        // A file that could not be opened leaves the text empty, and parse then throws, so a wrong
        // path ends the setup here.
        auto tree = nlohmann::json::parse(text.str());
        nlohmann::json prompterNode;
        for (const auto& child : tree["children"]) {
            if (child["name"] == "Prompter") prompterNode = child;
        }
        // The root is anchored to the canvas corners with no extra size, so it fills the canvas
        // and the prompt area gets a full-size parent.
        nlohmann::json wrapper = {{"name", "Root"},
                                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                                  {"children", nlohmann::json::array({prompterNode})}};
        // The template names its components by type, so the renderer's type has to be registered
        // before the view is built.
        WordPrompterRenderer::RegisterComponent();
        auto* view = engine::Instantiate(wrapper, root->GetTransform());
        // The flag includes inactive objects in the search, as the view may start hidden.
        prompter_ = view->GetComponentInChildren<WordPrompterRenderer>(true);
        // A fatal failure in SetUp keeps the test body from running, so tests can use `prompter_`
        // without a check.
        ASSERT_NE(prompter_, nullptr);
        prompter_->Initialize(this);
    }

    // Sets the map and runs the frame whose drawing lays it out.
    void Show(const WordMap& map, const std::vector<std::string>& travelKeys = {},
              const std::optional<PromptAreaSetRow>& config = std::nullopt) {
        prompter_->SetWordMap(map, travelKeys, config);
        // Layout must wait for a frame: pending right after the map is set, done after one step. A
        // failed assert returns from this helper but not from the test that called it.
        ASSERT_TRUE(prompter_->IsLayoutPending());
        Step();
        ASSERT_FALSE(prompter_->IsLayoutPending());
    }

    // Builds a themed map whose words are both prompts and answers. Word i gets the line from {0,
    // i} to {3, i}, four cells whatever its length, and hidden words get no line.
    static WordMap WordList(std::vector<std::string> words, std::vector<std::string> hidden = {}) {
        WordMap map;
        map.SearchType = Gridquest::LevelDataStructure::GridquestType::Theme;
        map.Title = "Trees";
        map.PromptWords = std::move(words);
        // Copied from the map because `words` has just been moved from.
        map.AnswerWords = map.PromptWords;
        map.HiddenWords = std::move(hidden);
        for (std::size_t i = 0; i < map.PromptWords.size(); ++i) {
            int y = static_cast<int>(i);
            map.Lines.emplace_back(Gridquest::LevelDataStructure::MapPosition{0, y}, Gridquest::LevelDataStructure::MapPosition{3, y});
        }
        return map;
    }

    // Where the engine put a character of the measuring text, in units.
    engine::Rect EngineRect(int index) const {
        auto* text = prompter_->PlaceHolderText.Get();
        const auto& gen = text->CachedTextGenerator();
        // The generator measures in pixels, so lengths are divided by this: at two pixels per
        // unit, a width of 48 is 24 units.
        const float p = text->PixelsPerUnit();
        const auto& ch = gen.Characters().at(static_cast<std::size_t>(index));
        float height = 0;
        // Keeps the height of the last line that starts at or before the character. With lines
        // starting at 0, 5 and 9, character 6 takes the second line's height.
        for (const auto& line : gen.Lines()) {
            if (line.startCharIdx <= index) height = line.height;
        }
        return {ch.cursorPos.x / p, ch.cursorPos.y / p, ch.charWidth / p, height / p};
    }

    // The engine's rectangle of `letters` characters from `start`.
    engine::Rect EngineWordRect(int start, int letters) const {
        engine::Rect first = EngineRect(start);
        float width = 0;
        // Adds up the characters' own widths, which gives the word's width as long as it stays on
        // one line. Position and height come from the first letter.
        for (int i = 0; i < letters; ++i) width += EngineRect(start + i).width;
        return {first.x, first.y, width, first.height};
    }

    // IWordPrompterRendererHandler.
    engine::Camera* UICamera() const override { return nullptr; }
    engine::RectTransform* CoinTransform() const override { return coinCounter_; }
    // Empty unless a test fills `handlerConfig_`; this is separate from the config that Show hands
    // straight to SetWordMap.
    std::optional<PromptAreaSetRow> GetCustomFontConfig() const override { return handlerConfig_; }
    engine::Color GetFoundEffectColor() const override { return {0.2f, 0.4f, 0.6f, 1}; }
    engine::RectTransform* TravelKeyTransform() const override { return keyCounter_; }

    engine::Canvas* canvas_ = nullptr;
    engine::RectTransform* coinCounter_ = nullptr;
    engine::RectTransform* keyCounter_ = nullptr;
    WordPrompterRenderer* prompter_ = nullptr;
    std::optional<PromptAreaSetRow> handlerConfig_;
};

}  // namespace qmtest
