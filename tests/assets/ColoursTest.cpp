#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/puzzle/board/WordGridRenderer.h"

namespace {

namespace fs = std::filesystem;

engine::Color Hex(const std::string& text) {
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), 1};
}

// Relative luminance and contrast ratio as the web's accessibility rules define them.
double Luminance(engine::Color c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

nlohmann::json Skins() {
    std::ifstream in(fs::path(QM_SOURCE_DIR) / "tools/art/pictures.json");
    return nlohmann::json::parse(in).at("skins");
}

TEST(ColoursTest, BlackLettersStayReadableOnEveryLineColour) {
    std::ifstream table(fs::path(QM_SOURCE_DIR) / "assets/Config/ColorSet.csv");
    ASSERT_TRUE(table) << "no ColorSet table";
    std::string line;
    std::getline(table, line);
    std::getline(table, line);
    int rows = 0;
    while (std::getline(table, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 3u) << line;
        for (const auto& colour : {cells[1], cells[2]}) {
            EXPECT_GE(Contrast(WordGridRenderer::NormalColor, Hex(colour)), 4.5) << "colour " << cells[0] << ": " << colour;
        }
        ++rows;
    }
    EXPECT_GT(rows, 0);
    // The skins' own line and board colours carry black letters too.
    for (const auto& skin : Skins()) {
        for (const char* key : {"line", "board", "panel"}) {
            EXPECT_GE(Contrast(WordGridRenderer::NormalColor, Hex(skin.at(key))), 4.5) << skin.at("name") << " " << key;
        }
    }
}

TEST(ColoursTest, TheFourSkinsDifferVisibly) {
    const auto skins = Skins();
    ASSERT_EQ(skins.size(), 4u);
    // Faces and bands a player tells apart at a glance: far apart in RGB.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        for (std::size_t j = i + 1; j < skins.size(); ++j) {
            for (const char* key : {"face", "band"}) {
                engine::Color a = Hex(skins[i].at(key)), b = Hex(skins[j].at(key));
                double distance = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
                EXPECT_GT(distance, 0.3) << skins[i].at("name") << " and " << skins[j].at("name") << " " << key;
            }
        }
    }
}

}  // namespace
