/*
 * Checks how the current background set picks a skin, and how the skin in turn picks title
 * colours, effect colours and picture files. The tests load a small table of sets, write the
 * current set's id straight into the shared data centre and ask SkinnedMgr or a SkinnedImage for
 * the outcome. The table, the current id and the effect profile are all shared state that TearDown
 * drops.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/data/config/EffectManager.h"
#include "game/ui/pictures/SkinnedImage.h"
#include "game/ui/pictures/SkinnedMgr.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/ui/PictureFixture.h"

using namespace engine;

namespace {

class SkinsTest : public qmtest::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        // Twelve sets; set k wears skin (k - 1) % 4 + 1.
        std::string csv =
            "BgID,BadgeID,SkinID,CountryKey,BadgeTitleKey,BadgeContentKey,levelID,BadgeName,BgName,BgSY,BgBlur\n"
            "int,int,int,int,int,int,int,string,string,float,float\n";
        // Set 6, for example, becomes the row 6,6,2,1,0,0,60,b,bg,0,0: skin (6 - 1) % 4 + 1 = 2
        // and level 60.
        for (int k = 1; k <= 12; ++k) {
            csv += std::to_string(k) + "," + std::to_string(k) + "," + std::to_string((k - 1) % 4 + 1) + ",1,0,0," +
                   std::to_string(k * 10) + ",b,bg,0,0\n";
        }
        GameFramework::Config::ConfigTables::Instance().LoadBgSet(csv);
    }
    void TearDown() override {
        GameFramework::Config::ConfigTables::Instance().Deinit();
        DataCenter::Instance().Deinit();
        EffectManager::Instance().Deinit();
        PictureFixture::TearDown();
    }
    static void SetBgSet(int id) { DataCenter::Instance().CurrentBgSetId = id; }

    SkinnedImage* MakeImage(UISkinPart part, bool sync) {
        auto* go = GameObject::CreateUI("Skinned");
        // Part and LoadSync must be set before the object is activated, since the image picks its
        // picture from them when it starts.
        go->SetActive(false);
        auto* image = go->AddComponent<SkinnedImage>();
        image->Part = part;
        image->LoadSync = sync;
        go->SetActive(true);
        return image;
    }
};

TEST_F(SkinsTest, CurrentSkinWrapsTheSetIdIntoTheTable) {
    struct Case {
        int bgSet;
        int skin;
    };
    // 1 and 13 use row 1; 0 uses row 2 (|0 - 1| mod 12 + 1); 6 uses row 6.
    for (Case c : {Case{1, 1}, Case{13, 1}, Case{0, 2}, Case{6, 2}, Case{12, 4}}) {
        SetBgSet(c.bgSet);
        EXPECT_EQ(SkinnedMgr::GetCurrentSkinId(), c.skin) << "set " << c.bgSet;
    }
}

TEST_F(SkinsTest, TitleColoursFollowTheCurrentSetsSkin) {
    SetBgSet(2);
    EXPECT_EQ(Color32::From(SkinnedMgr::GetHomeTitleColor()), (Color32{8, 84, 127, 255}));
    EXPECT_EQ(Color32::From(SkinnedMgr::GetHomeTPTitleColor()), (Color32{205, 248, 255, 255}));
    SetBgSet(4);
    EXPECT_EQ(Color32::From(SkinnedMgr::GetHomeTitleColor()), (Color32{74, 60, 147, 255}));
    // The colour lookups do not wrap the id.
    SetBgSet(13);
    // The table ends at 12, so an id that GetCurrentSkinId would wrap to row 1 throws here.
    EXPECT_THROW(SkinnedMgr::GetHomeTitleColor(), std::out_of_range);
}

TEST_F(SkinsTest, FoundEffectColourComesFromTheProfileOrIsMagenta) {
    // The list is indexed by skin - 1, so skin 3 takes the third colour.
    EffectManager::Instance().Profile().Prompter_FoundAnswerWordEffectColor = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {51, 102, 204, 255}};
    SetBgSet(3);
    EXPECT_EQ(Color32::From(SkinnedMgr::GetPromptFoundEffectColor()), (Color32{51, 102, 204, 255}));
    SetBgSet(4);  // three colours in the profile: none for skin 4
    EXPECT_EQ(SkinnedMgr::GetPromptFoundEffectColor(), Color::Magenta());
}

TEST_F(SkinsTest, PicturePathsFollowTheSkinAndThePart) {
    auto* go = GameObject::CreateUI("Paths");
    // The object is never activated, so only the path is computed and no picture gets loaded.
    go->SetActive(false);
    auto* image = go->AddComponent<SkinnedImage>();
    struct Case {
        UISkinPart part;
        int skin;
        const char* path;
    };
    // Board parts lie under Item and the button parts under ItemButton, each in a folder named
    // after the skin.
    for (Case c : {Case{UISkinPart::Board, 2, "Item/2/Board.png"}, Case{UISkinPart::BoardContent, 4, "Item/4/BoardContent.png"},
                   Case{UISkinPart::Return, 1, "ItemButton/1/Return.png"}, Case{UISkinPart::AddCoin, 3, "ItemButton/3/AddCoin.png"},
                   Case{UISkinPart::Prop, 2, "ItemButton/2/Prop.png"}, Case{UISkinPart::Button, 4, "ItemButton/4/Button.png"}}) {
        image->Part = c.part;
        EXPECT_EQ(image->GetPath(c.skin), c.path);
    }
}

TEST_F(SkinsTest, SkinnedImagesLoadTheirPictureWhenTheyStart) {
    WritePicture("Item/2/Board.png", 6, 3);
    WritePicture("ItemButton/2/Return.png", 2, 2);
    AssetCatalog::Instance().Initialize(dir_.Path());
    // The skin is read when the images start, so the set is chosen before the first step.
    SetBgSet(2);
    auto* board = MakeImage(UISkinPart::Board, false);
    auto* back = MakeImage(UISkinPart::Return, true);
    Step();  // Start runs in the first frame
    EXPECT_TRUE(back->GetSprite()) << "a synchronous load shows at once";
    Frames(2);
    ASSERT_TRUE(board->GetSprite());
    // The two files differ in width, so 6 and 2 prove that each image got its own picture.
    EXPECT_EQ(board->GetSprite()->texture->Width(), 6);
    EXPECT_EQ(back->GetSprite()->texture->Width(), 2);

    // The skin changes and the picture is missing: logged, and no sprite.
    SetBgSet(3);
    qmtest::LogCapture log;
    // A change of set does not reach a started image by itself here; this call makes it look up
    // the skin again.
    board->SetSkinSprite();
    Frames(2);
    EXPECT_EQ(board->GetSprite(), nullptr);
    EXPECT_TRUE(log.Contains("[Skinned] Failed to load sprite at path: Item/3/Board.png"));
}

}  // namespace
