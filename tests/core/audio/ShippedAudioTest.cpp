/*
 * Checks the audio descriptors in the source tree against each other and against the shipped
 * settings. The snapshot table is parsed first; each group it names must exist in the settings and
 * have a descriptor whose ids match the table by position. Each address key is then loaded as a
 * clip through the global asset catalog, which the fixture points at the real assets folder.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/audio/AudioMasterSetting.h"
#include "core/audio/AudioModule.h"
#include "core/audio/AudioReference.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "support/PlayerFixture.h"

namespace {

using namespace Plinthar::Audio;

// The shipped descriptors name every event in the snapshot table, in the
// group the table says, and every clip they name loads.
class ShippedAudioTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        AudioModule::RegisterClipLoader();
        // The catalog is one shared instance, so it is emptied before it is pointed at these
        // assets and again in TearDown, or later tests would inherit them.
        engine::AssetCatalog::Instance().Reset();
        engine::AssetCatalog::Instance().Initialize(std::string(QM_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        engine::AssetCatalog::Instance().Reset();
        PlayerTest::TearDown();
    }
    static std::string Text(const std::string& address) {
        auto handle = engine::AssetCatalog::Instance().Load<engine::TextAsset>(address);
        auto text = handle.WaitForCompletion()->Text();
        handle.Release();
        return text;
    }
};

TEST_F(ShippedAudioTest, EverySnapshotEventHasAReferenceAndItsClipsLoad) {
    auto settings = AudioMasterSetting::Shipped();
    auto snapshots = ParseSnapshots(Text("AudioSnapshots.descriptor"), "AudioSnapshots.descriptor");
    std::set<std::string> seen;
    for (const auto& snapshot : snapshots) {
        SCOPED_TRACE(snapshot.groupId);
        ASSERT_NE(settings->FindGroup(snapshot.groupId), nullptr);
        auto references = ParseReferences(Text(snapshot.groupId + ".descriptor"), snapshot.groupId);
        // The loop indexes snapshot.actions by the position in references, so the sizes must agree
        // first.
        ASSERT_EQ(references.size(), snapshot.actions.size());
        for (std::size_t i = 0; i < references.size(); ++i) {
            EXPECT_EQ(references[i].Id, snapshot.actions[i]);
            // The set outlives the outer loop, so an id shared by two groups fails as well as one
            // repeated within a group.
            EXPECT_TRUE(seen.insert(references[i].Id).second) << references[i].Id << " twice";
            for (const auto& key : references[i].AddressKeys) {
                auto clip = engine::AssetCatalog::Instance().Load<engine::AudioClip>(key);
                ASSERT_TRUE(clip.WaitForCompletion()) << key;
                EXPECT_GT(clip.Result()->Length(), 0.0);
                clip.Release();
            }
        }
    }
    // An empty snapshot table would pass the loop without a single check; these ids make that case
    // fail.
    for (const char* id : {"mu_main_loop", "mu_game_loop", "se_button_click", "se_link_1", "se_link_10", "se_dialog_show"}) {
        EXPECT_TRUE(seen.count(id)) << id;
    }
}

}  // namespace
