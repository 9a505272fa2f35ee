/*
 * Checks that text stays readable on the game's colours and that the skins look different. Colours
 * come from ColorSet.csv and from the skins in pictures.json, are turned into engine colours by
 * Hex, and are measured against the constants the renderers draw with. A change to a table, a skin
 * or a renderer constant can therefore fail a test here.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Contrast.h"
#include "engine/core/Math.h"
#include "game/puzzle/board/WordBoardCelebrationBannerRenderer.h"
#include "game/puzzle/board/WordGridRenderer.h"
#include "game/puzzle/prompter/PromptWordRenderer.h"

namespace {

namespace fs = std::filesystem;

// Expects a leading character and then six hex digits, and scales each pair to 0 to 1: #FF8000
// gives 1, about 0.502 and 0. The first character is skipped unread, and text that is too short
// throws.
engine::Color Hex(const std::string& text) {
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), 1};
}

double Contrast(engine::Color a, engine::Color b) { return engine::ContrastRatio(a, b); }

nlohmann::json Skins() {
    std::ifstream in(fs::path(QM_SOURCE_DIR) / "tools/art/pictures.json");
    return nlohmann::json::parse(in).at("skins");
}

TEST(ColoursTest, BlackLettersStayReadableOnEveryLineColour) {
    std::ifstream table(fs::path(QM_SOURCE_DIR) / "assets/Config/ColorSet.csv");
    ASSERT_TRUE(table) << "no ColorSet table";
    std::string line;
    // The first two lines are skipped, as the colour rows start on the third.
    std::getline(table, line);
    std::getline(table, line);
    int rows = 0;
    while (std::getline(table, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        // A plain split on commas, without support for quotes. An empty cell at the end of a line
        // is dropped, so such a row fails the count below.
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 3u) << line;
        for (const auto& colour : {cells[1], cells[2]}) {
            EXPECT_GE(Contrast(WordGridRenderer::NormalColor, Hex(colour)), 4.5) << "colour " << cells[0] << ": " << colour;
        }
        ++rows;
    }
    // Without this, a table that has no colour rows would pass unchecked.
    EXPECT_GT(rows, 0);
    // The skins' own line and board colours carry black letters too.
    for (const auto& skin : Skins()) {
        for (const char* key : {"line", "board", "panel"}) {
            EXPECT_GE(Contrast(WordGridRenderer::NormalColor, Hex(skin.at(key))), 4.5) << skin.at("name") << " " << key;
        }
    }
}

// A hinted letter or word shows on its line's colour: whichever of white
// and the letters' black the code picks reads on every colour of the table.
TEST(ColoursTest, HintedLettersAndWordsReadOnEveryLineColour) {
    std::ifstream table(fs::path(QM_SOURCE_DIR) / "assets/Config/ColorSet.csv");
    ASSERT_TRUE(table);
    std::string line;
    std::getline(table, line);
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::stringstream row(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        // Starts at 1 because the first cell names the row and is not a colour.
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const auto background = Hex(cells[i]);
            // Grid letters and prompt words have their own pair of constants, so each pair is
            // tried separately.
            const auto letter = engine::ReadableTextOn(background, WordGridRenderer::SelectedColor, WordGridRenderer::NormalColor);
            const auto word = engine::ReadableTextOn(background, PromptWordRenderer::HintColor, PromptWordRenderer::NormalColor);
            EXPECT_GE(Contrast(letter, background), 4.5) << cells[i];
            EXPECT_GE(Contrast(word, background), 4.5) << cells[i];
        }
    }
}

// The praise word over the board sits on its plate, the board's light
// cells faintly through it.
TEST(ColoursTest, TheCelebrationWordReadsOnItsPlateOverEveryBoard) {
    const auto plate = WordBoardCelebrationBannerRenderer::PlateColor;
    for (const auto& skin : Skins()) {
        const auto board = Hex(skin.at("board"));
        // Works out the colour the eye sees: the plate laid over the board with its alpha as the
        // weight. An alpha of 0.8, for example, would leave one fifth of the board's colour. The
        // plate is passed as opaque so that its alpha counts once.
        const engine::Color seen = engine::Color::Lerp(board, {plate.r, plate.g, plate.b, 1}, plate.a);
        EXPECT_GE(Contrast(WordBoardCelebrationBannerRenderer::TextColor, seen), 4.5) << skin.at("name");
    }
}

TEST(ColoursTest, TheFourSkinsDifferVisibly) {
    const auto skins = Skins();
    ASSERT_EQ(skins.size(), 4u);
    // Faces and bands a player tells apart at a glance: far apart in RGB.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        // Starting after i compares each pair once: four skins make six pairs, each measured on
        // two colours.
        for (std::size_t j = i + 1; j < skins.size(); ++j) {
            for (const char* key : {"face", "band"}) {
                engine::Color a = Hex(skins[i].at(key)), b = Hex(skins[j].at(key));
                double distance = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
                // Channels run from 0 to 1, so the largest possible distance is about 1.73. If
                // only one channel differs, 77 steps of 255 (0.302) pass and 76 (0.298) do not.
                EXPECT_GT(distance, 0.3) << skins[i].at("name") << " and " << skins[j].at("name") << " " << key;
            }
        }
    }
}

}  // namespace
