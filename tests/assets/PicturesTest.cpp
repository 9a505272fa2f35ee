/*
 * Checks that the pictures the game asks for exist in the shipped assets, and that pictures stay
 * within a total size. The fixture points the shared asset catalogue at the source tree's assets
 * folder. One test then gathers sprite addresses by walking the UI template trees, and another
 * builds them from code constants, skin numbers and rows of the background table. Both look each
 * address up in the catalogue, while the size test only reads file sizes from disk.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/scene/GameObject.h"
#include "game/ui/pictures/SkinnedImage.h"
#include "game/puzzle/board/WordBoardParts.h"
#include "support/PlayerFixture.h"

namespace {

namespace fs = std::filesystem;

fs::path Assets() { return fs::path(QM_SOURCE_DIR) / "assets"; }

// Every "sprite" a template names, with the node it sits on.
void CollectSprites(const nlohmann::json& node, const std::string& path, std::vector<std::pair<std::string, std::string>>& out) {
    // The path grows with the recursion, so a failure can say where the sprite sits, as in
    // "Shop.json/Root/Icon" for a node Icon under Root.
    const std::string here = path + "/" + node.value("name", std::string("GameObject"));
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        if (c.contains("sprite")) out.emplace_back(here, c.at("sprite").get<std::string>());
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) CollectSprites(child, here, out);
}

class ShippedPicturesTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The catalogue is shared by the whole process, so what an earlier test left in it is
        // dropped before the shipped assets are set up, and again in TearDown.
        engine::AssetCatalog::Instance().Reset();
        engine::AssetCatalog::Instance().Initialize(Assets());
    }
    void TearDown() override {
        PlayerTest::TearDown();
        engine::AssetCatalog::Instance().Reset();
    }

    static void ExpectPicture(const std::string& address, const std::string& who) {
        // A non-fatal check, so one run lists all the missing pictures instead of stopping at the
        // first.
        EXPECT_TRUE(engine::AssetCatalog::Instance().Find(address).has_value()) << who << " asks for \"" << address << "\"";
    }
};

TEST_F(ShippedPicturesTest, EveryPictureATemplateNamesIsInTheCatalogue) {
    int named = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Assets() / "UI")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::vector<std::pair<std::string, std::string>> sprites;
        CollectSprites(nlohmann::json::parse(in), entry.path().filename().string(), sprites);
        for (const auto& [node, address] : sprites) {
            ExpectPicture(address, node);
            ++named;
        }
    }
    // The walk saw the templates' pictures at all (the privacy window's among them).
    EXPECT_GT(named, 0);
}

TEST_F(ShippedPicturesTest, EveryPictureTheCodeNamesIsInTheCatalogue) {
    ExpectPicture(WordBoardParts::DiscAddress, "the board");
    ExpectPicture(WordBoardParts::CapsuleAddress, "the board");
    // Skinned images, for every skin of the background table and every part.
    std::set<int> skins;
    std::ifstream table(Assets() / "Config/BgSet.csv");
    std::string line;
    // The table's first two lines are headings; without both reads std::stoi below would be handed
    // heading text.
    std::getline(table, line);
    std::getline(table, line);
    std::vector<std::string> backgrounds, badges;
    while (std::getline(table, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        // The highest column read is cells[8], so nine cells are needed. std::getline yields no
        // cell after a final comma: "a,b," gives two, so a row whose ninth cell is empty stops
        // here.
        ASSERT_GE(cells.size(), 9u) << line;
        skins.insert(std::stoi(cells[2]));
        badges.push_back(cells[7]);
        backgrounds.push_back(cells[8]);
    }
    // An exact count, so adding or removing a place in the table means changing this number too.
    EXPECT_EQ(backgrounds.size(), 56u);
    auto& image = *engine::GameObject::CreateUI("Skinned")->AddComponent<SkinnedImage>();
    for (int skin : skins) {
        for (auto part : {UISkinPart::AddCoin, UISkinPart::Board, UISkinPart::Prop, UISkinPart::Return, UISkinPart::BoardContent,
                          UISkinPart::Button}) {
            // One component serves all combinations; Part must be set before GetPath, which builds
            // the address from it and the skin.
            image.Part = part;
            ExpectPicture(image.GetPath(skin), "a skinned image");
        }
    }
    // The collection's pictures of every place, and each place's background file.
    for (const auto& name : badges) {
        ExpectPicture("Badges/" + name + ".png", "the badge collection");
        ExpectPicture("UI/SmallBadges/" + name + ".png", "the badge collection");
    }
    for (const auto& name : backgrounds) {
        ExpectPicture("UI/BackgroundSmall/" + name + ".png", "the background collection");
        // The large background is looked for on disk, not in the catalogue like the small one.
        EXPECT_TRUE(fs::exists(Assets() / "StreamingAssets/Background" / (name + ".webp"))) << name;
    }
}

TEST(PictureSizeTest, AllPicturesTogetherStayUnderTwentyMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Assets())) {
        const auto ext = entry.path().extension();
        // The extension comparison is case-sensitive, so a file ending in ".PNG" would not be
        // counted.
        if (entry.is_regular_file() && (ext == ".png" || ext == ".webp" || ext == ".jpg")) total += entry.file_size();
    }
    total += fs::file_size(fs::path(QM_SOURCE_DIR) / "docs/pictures.png");
    EXPECT_LT(total, 20u * 1024 * 1024) << total << " bytes of pictures";
}

}  // namespace
