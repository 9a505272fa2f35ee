/*
 * Checks the border insets stored inside a PNG file and their way into the UI. The first tests
 * write, read and damage the inset chunk directly in memory. The fixture then builds a one-picture
 * catalogue in a temporary folder and instantiates view templates that name the picture by
 * address, so the insets must travel from the file through the catalogue to the image's sprite.
 * The last tests also check who keeps that sprite alive.
 */
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/PictureSlices.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewTemplate.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

std::vector<std::uint8_t> SmallPng() {
    Texture t(8, 6, {200, 100, 50, 255});
    return ImageCodec::EncodePng(t);
}

TEST(PictureSlicesTest, WrittenInsetsReadBackAndThePictureStillDecodes) {
    // The fractional 1.5 shows that insets are not rounded to whole pixels, and the 0 that a side
    // without an inset is valid.
    auto png = PictureSlices::Write(SmallPng(), {3, 1.5f, 2, 0});
    auto border = PictureSlices::Read(png);
    ASSERT_TRUE(border.has_value());
    EXPECT_EQ(*border, (Vector4{3, 1.5f, 2, 0}));
    auto texture = ImageCodec::Decode(png);
    EXPECT_EQ(texture->Width(), 8);
    // The last pixel of the 8 by 6 picture; PNG is lossless, so the colour must match exactly.
    EXPECT_EQ(texture->GetPixel(7, 5), (Color32{200, 100, 50, 255}));
}

TEST(PictureSlicesTest, PicturesWithoutGoodInsetsHaveNone) {
    EXPECT_FALSE(PictureSlices::Read(SmallPng()).has_value());
    const std::vector<std::uint8_t> notPng = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    EXPECT_FALSE(PictureSlices::Read(notPng).has_value());
    // Reading from other formats quietly gives no insets, but writing to them throws, since there
    // is no PNG to put the chunk into.
    EXPECT_THROW(PictureSlices::Write(notPng, {1, 1, 1, 1}), std::invalid_argument);
    // A chunk whose value is not four numbers from 0 up counts as none.
    for (const char* value : {"1,2,3", "1,2,3,-4", "a,b,c,d", "1,2,3,4,5"}) {
        auto png = SmallPng();
        // A tEXt chunk holds a keyword, a zero byte and the text. The zero is appended as a
        // character because inside the literal it would end the string early.
        std::string text = std::string("Slice") + '\0' + value;
        // The length is four bytes, highest first, and counts only the data: for "1,2,3" it is 5 +
        // 1 + 5 = 11. These texts stay far below 256, so the last byte is enough.
        std::vector<std::uint8_t> chunk = {0, 0, 0, static_cast<std::uint8_t>(text.size()), 't', 'E', 'X', 't'};
        chunk.insert(chunk.end(), text.begin(), text.end());
        chunk.insert(chunk.end(), {0, 0, 0, 0});
        // 33 is the 8-byte signature plus the 25 bytes of the IHDR chunk, which must come first,
        // so the new chunk lands right behind it.
        png.insert(png.begin() + 33, chunk.begin(), chunk.end());
        EXPECT_FALSE(PictureSlices::Read(png).has_value()) << value;
    }
    // A chunk that claims to run past the file's end stops the search.
    auto cut = PictureSlices::Write(SmallPng(), {1, 1, 1, 1});
    // Keeps the first 33 bytes and 7 of what follows, one byte fewer than a chunk's length and
    // type take up.
    cut.resize(40);
    EXPECT_FALSE(PictureSlices::Read(cut).has_value());
}

// Templates name pictures of the catalogue by address.
class TemplatePictureTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        AssetCatalog::Instance().Reset();
        // The temporary stream closes at the end of the statement, so the rules are on disk before
        // Initialize() reads them. The group sets no address mode, so the picture's address is its
        // path below Pictures, extension included.
        std::ofstream(dir_.Path() / "catalog.json") << R"({"groups": [{"dir": "Pictures"}]})";
        std::filesystem::create_directories(dir_.Path() / "Pictures/Panels");
        auto png = PictureSlices::Write(SmallPng(), {2, 2, 2, 3});
        std::ofstream(dir_.Path() / "Pictures/Panels/Frame.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        AssetCatalog::Instance().Initialize(dir_.Path());
    }
    void TearDown() override {
        PlayerTest::TearDown();
        AssetCatalog::Instance().Reset();
    }

    // The address is pasted into the JSON as it is, so it must not contain quotes or backslashes.
    static GameObject* Build(const std::string& address) {
        return ViewTemplate(nlohmann::json::parse(R"({"name": "V", "rect": {}, "components": [{"type": "Image", "sprite": ")" +
                                                  address + R"(", "imageType": "Sliced"}]})"),
                            "UI/V")
            .Instantiate();
    }

    // A member, so the folder exists before SetUp() and is removed only after TearDown() has reset
    // the catalogue that reads from it.
    qmtest::TempDir dir_;
};

TEST_F(TemplatePictureTest, AnImageGetsThePictureAndItsInsets) {
    qmtest::LogCapture log;
    auto* image = Build("Panels/Frame.png")->GetComponent<Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->texture->Width(), 8);
    EXPECT_EQ(image->GetSprite()->border, (Vector4{2, 2, 2, 3}));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // The image holds the picture; the catalogue holds nothing after the build.
    EXPECT_TRUE(AssetCatalog::Instance().LoadedAssets().empty());
}

TEST_F(TemplatePictureTest, ImagesShowingOnePictureShareItUntilNoneShowsIt) {
    auto* first = Build("Panels/Frame.png")->GetComponent<Image>();
    auto* second = Build("Panels/Frame.png")->GetComponent<Image>();
    ASSERT_NE(first->GetSprite(), nullptr);
    EXPECT_EQ(first->GetSprite(), second->GetSprite());
    // A weak pointer watches the sprite without keeping it alive. It expires once both images let
    // go, which shows that nothing else still owns the sprite.
    std::weak_ptr<Sprite> shown = first->GetSprite();
    first->SetSprite(nullptr);
    second->SetSprite(nullptr);
    EXPECT_TRUE(shown.expired());
    // Loaded afresh, from the file, once nothing shows it.
    auto* third = Build("Panels/Frame.png")->GetComponent<Image>();
    ASSERT_NE(third->GetSprite(), nullptr);
    EXPECT_EQ(third->GetSprite()->border, (Vector4{2, 2, 2, 3}));
}

TEST_F(TemplatePictureTest, AMissingPictureLogsItsAddressOnceAndTheViewStillBuilds) {
    qmtest::LogCapture log;
    GameObject* root = Build("Panels/Nowhere.png");
    // The missing picture costs only the sprite: the object and its Image component are still
    // built.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Image>()->GetSprite(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("\"Panels/Nowhere.png\""));
}

}  // namespace
