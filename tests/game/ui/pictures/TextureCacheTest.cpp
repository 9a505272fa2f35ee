/*
 * Checks the loaders that turn picture names into sprites and textures, the caches behind some of
 * them, and the conversions that make a picture readable. Sprites come from the catalogue and WebP
 * backgrounds from the streaming-assets folder, and both answer through callbacks on later frames.
 * A missing sprite gives no callback, whereas a failed WebP load calls back with null. The caches
 * are static, so the fixture empties them before and after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Readback.h"
#include "engine/tasks/Task.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/PictureFixture.h"

using namespace engine;

namespace {

class TextureCacheTest : public qmtest::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        TextureCache::ReleaseBg();
        TextureCache::ClearSettleTitle();
        // Enough for tests that load nothing from the catalogue; those that write PNG pictures
        // initialise it again afterwards.
        AssetCatalog::Instance().Initialize(dir_.Path());
    }
    void TearDown() override {
        TextureCache::ReleaseBg();
        TextureCache::ClearSettleTitle();
        // The switch is global, and one test leaves it off.
        Readback::SetSupportsAsyncGPUReadback(true);
        PictureFixture::TearDown();
    }

    // Runs the task's frames and gives its result.
    template <class T>
    T Await(Task<T> task, int frames = 10) {
        // A task that is already complete takes no step, and the limit keeps a stuck one from
        // looping forever.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) Step();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(TextureCacheTest, SmallPicturesAreCachedUntilReleased) {
    WritePicture("UI/BackgroundSmall/bg_01.png", 4, 2);
    AssetCatalog::Instance().Initialize(dir_.Path());
    std::vector<SpritePtr> got;
    auto keep = [&](SpritePtr s) { got.push_back(std::move(s)); };

    TextureCache::GetNewSmallBgSprite("bg_01", keep);
    EXPECT_TRUE(got.empty()) << "an uncached load answers on a later frame";
    // Requests in flight are not merged, so both callbacks run, yet the cache ends up with one
    // entry for the name.
    TextureCache::GetNewSmallBgSprite("bg_01", keep);  // still in flight: loads again
    Frames(2);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->texture->Width(), 4);
    EXPECT_EQ(TextureCache::SmallBgSprites().size(), 1u);

    TextureCache::GetNewSmallBgSprite("bg_01", keep);
    ASSERT_EQ(got.size(), 3u) << "a cached name answers inside the call";
    EXPECT_EQ(got[2], TextureCache::SmallBgSprites().at("bg_01"));

    TextureCache::ReleaseBg();
    EXPECT_TRUE(TextureCache::SmallBgSprites().empty());
    TextureCache::GetNewSmallBgSprite("bg_01", keep);
    // A cached name would have answered inside the call, so the unchanged count shows that the
    // cache really was emptied.
    EXPECT_EQ(got.size(), 3u) << "after ReleaseBg the next request loads again";
    Frames(2);
    EXPECT_EQ(got.size(), 4u);
    EXPECT_TRUE(got[3]->texture) << "the sprite stays displayable after its handle went";
}

// Callers can't learn of a missing sprite from the callback, and a failed load must not leave an
// entry in the caches.
TEST_F(TextureCacheTest, MissingAddressesNeverCallBack) {
    qmtest::LogCapture log;
    int calls = 0;
    auto count = [&](SpritePtr) { ++calls; };
    TextureCache::GetNewSmallBgSprite("nope", count);
    TextureCache::GetNewSmallBadgeSprite("nope", count);
    TextureCache::GetBadgeSprite("nope", count);
    TextureCache::GetSmallBadgeSprite("nope", count);
    TextureCache::GetSettleTitleSprite(7, count);
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(TextureCache::SmallBgSprites().empty());
    EXPECT_TRUE(TextureCache::SettleTitleSprites().empty());
    // Both cached loaders log the same line; the uncached ones stay silent.
    int lines = 0;
    // Each matching line adds 1. The two cached loaders make the expected two, so a line from
    // another loader would break the count.
    for (const auto& line : log.Lines()) lines += line.text == "GetBgSprite error path == nope";
    EXPECT_EQ(lines, 2);
}

TEST_F(TextureCacheTest, UncachedAndTitleLoadsUseTheirAddresses) {
    // The badge files share a name and differ in width, so the sizes below tell which folder each
    // loader read.
    WritePicture("Badges/b1.png", 3, 3);
    WritePicture("UI/SmallBadges/b1.png", 2, 2);
    WritePicture("Title/2.png", 5, 1);
    AssetCatalog::Instance().Initialize(dir_.Path());
    SpritePtr badge, small, title;
    TextureCache::GetBadgeSprite("b1", [&](SpritePtr s) { badge = s; });
    TextureCache::GetSmallBadgeSprite("b1", [&](SpritePtr s) { small = s; });
    TextureCache::GetSettleTitleSprite(2, [&](SpritePtr s) { title = s; });
    Frames(2);
    ASSERT_TRUE(badge && small && title);
    EXPECT_EQ(badge->texture->Width(), 3);
    EXPECT_EQ(small->texture->Width(), 2);
    EXPECT_EQ(title->texture->Width(), 5);
    EXPECT_TRUE(TextureCache::NewSmallBadges().empty()) << "GetSmallBadgeSprite does not cache";
    EXPECT_EQ(TextureCache::SettleTitleSprites().count(2), 1u);
}

TEST_F(TextureCacheTest, WebpBackgroundLoadsFromTheStreamingAssets) {
    WriteWebp("Bg_A", 12, 7);
    TexturePtr got;
    bool called = false;
    TextureCache::LoadWebpTexture("Bg_A", [&](TexturePtr t) {
        called = true;
        got = t;
    });
    EXPECT_FALSE(called);
    Frames(3);
    ASSERT_TRUE(called);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Width(), 12);
    EXPECT_EQ(got->Height(), 7);
    // The picture was encoded without loss, so the colour has to match exactly.
    EXPECT_EQ(got->GetPixel(3, 3), (Color32{30, 120, 200, 255}));
}

TEST_F(TextureCacheTest, MissingOrCorruptWebpGivesNoneAndOneErrorLine) {
    // Begins with the RIFF tag of a WebP file but stops after seven bytes, so it is found and then
    // fails to decode.
    WriteBytes("StreamingAssets/Background/Broken.webp", {'R', 'I', 'F', 'F', 1, 2, 3});
    struct Case {
        std::string name;
        std::string message;
    };
    for (const Case& c : {Case{"Missing", "Failed to load WebP file: " + TextureCache::WebpPath("Missing") + ", Error: "},
                          Case{"Broken", "Failed to load WebP texture. Error: "}}) {
        SCOPED_TRACE(c.name);
        qmtest::LogCapture log;
        bool called = false;
        // Starts as a real texture, so a null afterwards can only come from the callback.
        TexturePtr got = std::make_shared<Texture>(1, 1);
        TextureCache::LoadWebpTexture(c.name, [&](TexturePtr t) {
            called = true;
            got = t;
        });
        Frames(3);
        EXPECT_TRUE(called) << "the callback hears of a failure too";
        EXPECT_EQ(got, nullptr);
        ASSERT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(c.message));
    }
}

TEST_F(TextureCacheTest, ReadableCopiesKeepTheSizeOnBothReadbackRoads) {
    auto source = std::make_shared<Texture>(6, 4, Color32{10, 20, 30, 40});
    for (bool gpu : {true, false}) {
        SCOPED_TRACE(gpu ? "GPU" : "CPU");
        Readback::SetSupportsAsyncGPUReadback(gpu);
        qmtest::LogCapture log;
        auto copy = Await(TextureCache::ConvertToReadableWebPToJPGAsync(source));
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->Width(), 6);
        EXPECT_EQ(copy->Height(), 4);
        // The source's alpha of 40 is dropped and the copy is opaque.
        EXPECT_EQ(copy->GetPixel(5, 3), (Color32{10, 20, 30, 255})) << "24-bit: colour only";
        // The logged line names the road taken, an asynchronous GPU read or a synchronous CPU one,
        // and so proves that the switch had an effect.
        EXPECT_TRUE(log.Contains(gpu ? "GPU 异步读取" : "CPU 同步读取"));
    }
}

TEST_F(TextureCacheTest, GammaCorrectedCopyLiftsTheColourAndLeavesTheSource) {
    auto source = std::make_shared<Texture>(2, 2, Color32{64, 128, 255, 255});
    auto copy = TextureCache::ConvertToReadableGammaCorrectedTexture2D(source);
    ASSERT_TRUE(copy);
    EXPECT_EQ(source->GetPixel(0, 0), (Color32{64, 128, 255, 255}));
    // Each channel is raised to 1 / 2.2: 64 / 255 = 0.251 becomes 0.533, or 136, and 128 becomes
    // 186. Full 255 stays as it is.
    EXPECT_EQ(copy->GetPixel(1, 1), (Color32{136, 186, 255, 255}));

    qmtest::LogCapture log;
    // A null source is answered with null and a log line, not with an exception.
    EXPECT_EQ(TextureCache::ConvertToReadableGammaCorrectedTexture2D(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("[TextureUtils] 输入的 Texture 为空。"));
}

}  // namespace
