#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "platform/gallery/NativeGallery.h"
#include "support/PlayerFixture.h"

using Gallery = platform::NativeGallery;

namespace {

class NativeGalleryTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AppInfo::SetPersistentDataPath(dir.Str());
        Gallery::Reset();
    }
    void TearDown() override {
        Gallery::Reset();
        engine::AppInfo::Reset();
        PlayerTest::TearDown();
    }

    struct Answer {
        bool called = false;
        bool ok = false;
        std::string path;
    };
    Answer Save(const std::string& album, const std::string& name) {
        Answer answer;
        Gallery::SaveImageToGallery({1, 2, 3}, album, name, [&answer](bool ok, const std::string& path) {
            answer.called = true;
            answer.ok = ok;
            answer.path = path;
        });
        EXPECT_FALSE(answer.called) << "the plug-in answers on a later frame";
        Frames(2);
        return answer;
    }

    qmtest::TempDir dir;
};

TEST_F(NativeGalleryTest, TakenNamesGetANumberBeforeTheExtension) {
    const std::string album = (dir.Path() / "Pictures/Quillmarsh").string();
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        auto answer = Save("Quillmarsh", "Image_20250307_140509.jpg");
        ASSERT_TRUE(answer.called && answer.ok);
        paths.push_back(answer.path);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{album + "/Image_20250307_140509.jpg", album + "/Image_20250307_140509 (2).jpg",
                                               album + "/Image_20250307_140509 (3).jpg"}));
    for (const auto& p : paths) EXPECT_EQ(std::filesystem::file_size(p), 3u);
}

TEST_F(NativeGalleryTest, NamesThatLeaveTheAlbumAreRefused) {
    for (const auto& [album, name] : std::vector<std::pair<std::string, std::string>>{
             {"Quillmarsh", "../escape.jpg"}, {"../Up", "a.jpg"}, {"Quillmarsh", "a/b.jpg"}, {"", "a.jpg"}}) {
        auto answer = Save(album, name);
        EXPECT_TRUE(answer.called);
        EXPECT_FALSE(answer.ok) << album << "/" << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Pictures/escape.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Up"));
}

TEST_F(NativeGalleryTest, PermissionAnswersAreScripted) {
    EXPECT_EQ(Gallery::CheckPermission(Gallery::PermissionType::Write, Gallery::MediaType::Image), Gallery::Permission::Granted);
    Gallery::SetPermission(Gallery::Permission::Denied);
    Gallery::SetRequestAnswer(Gallery::Permission::Granted);
    Gallery::Permission got = Gallery::Permission::Denied;
    bool called = false;
    Gallery::RequestPermissionAsync(
        [&](Gallery::Permission p) {
            called = true;
            got = p;
        },
        Gallery::PermissionType::Write, Gallery::MediaType::Image);
    EXPECT_FALSE(called);
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, Gallery::Permission::Granted);
    EXPECT_EQ(Gallery::CheckPermission(Gallery::PermissionType::Write, Gallery::MediaType::Image), Gallery::Permission::Granted);
    EXPECT_EQ(Gallery::PermissionRequests(), 1);
}

}  // namespace
