/*
 * Drives the toast queue through its singleton and checks what a player would see over time. The
 * fixture puts the toast template into a temporary asset directory before it makes the manager.
 * Shown() reduces the toasts found under the root to one string, and Watch() steps the clock and
 * records each change of that string. The tests compare those records with the expected order and
 * timing, then take the template away to reach the failure path.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/shell/ToastManager.h"
#include "game/ui/UIFixture.h"

using namespace engine;

namespace {

class ToastManagerTest : public qmtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        std::filesystem::create_directories(dir_.Path() / "UI");
        std::filesystem::copy_file(std::filesystem::path(QM_SOURCE_DIR) / "assets/UI/UIToast.json",
                                   dir_.Path() / "UI/UIToast.json");
        MakeManager();
    }
    // The manager is a singleton that outlives a test, so it is shut down before the base fixture
    // goes, and queued or pooled toasts do not reach the next test.
    void TearDown() override {
        ToastManager::Instance().Deinit();
        UIFixture::TearDown();
    }

    // The text of the toast on screen, or "".
    static std::string Shown() {
        std::string text;
        int active = 0;
        for (auto* toast : ToastManager::Instance().Root()->GetComponentsInChildren<UIToast>()) {
            ++active;
            text = toast->TipText->GetText();
        }
        // Two toasts on screen at once give "<several>", which matches no expected text, so an
        // overlap fails the comparisons instead of passing as the last toast found.
        return active == 1 ? text : active == 0 ? "" : "<several>";
    }

    // What shows over `seconds`, as (text, seconds it first showed) pairs.
    std::vector<std::pair<std::string, double>> Watch(double seconds) {
        std::vector<std::pair<std::string, double>> seen;
        std::string last = Shown();
        // The state at the start is entry zero, so the result holds one entry more than there were
        // changes: "Saved", "Locked" and "" are three entries for two changes.
        seen.emplace_back(last, 0.0);
        // The small margin keeps the last step when repeated additions of 0.05 end slightly above
        // `seconds`.
        for (double t = 0.05; t <= seconds + 1e-9; t += 0.05) {
            Step(0.05);
            if (Shown() != last) {
                last = Shown();
                seen.emplace_back(last, t);
            }
        }
        return seen;
    }
};

TEST_F(ToastManagerTest, ShowsOneToastAtATimeForOneAndAHalfSecondsInOrder) {
    auto& toasts = ToastManager::Instance();
    EXPECT_EQ(toasts.Root()->GetGameObject()->Parent(), UI::UIManager::Instance()->GetGameObject());
    auto* canvas = toasts.Root()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 999);

    toasts.ShowToast("Saved");
    toasts.ShowToast("Saved");  // already waiting or on screen: dropped
    toasts.ShowToast("Locked");
    EXPECT_TRUE(toasts.IsHasToast());
    auto seen = Watch(3.5);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, "Saved");
    EXPECT_EQ(seen[1].first, "Locked");
    // Changes are seen at 0.05 s steps, so the tolerance of 0.06 allows for one step of lateness.
    EXPECT_NEAR(seen[1].second, 1.5, 0.06);
    EXPECT_EQ(seen[2].first, "");
    EXPECT_NEAR(seen[2].second, 3.0, 0.06);
    EXPECT_FALSE(toasts.IsHasToast());

    // Once hidden, the same text shows again, on the pooled view.
    toasts.ShowToast("Saved");
    EXPECT_EQ(Shown(), "Saved");
    // One child after three toasts shown shows that the hidden view was used again, not a new one
    // made.
    EXPECT_EQ(toasts.Root()->GetTransform()->ChildCount(), 1);
    seen = Watch(1.6);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1].second, 1.5, 0.06);
}

TEST_F(ToastManagerTest, AToastThatCannotBeMadeIsDroppedWithAnError) {
    std::filesystem::remove(dir_.Path() / "UI/UIToast.json");
    // The catalog is set up again once the file is gone, so the toast is looked up in a directory
    // without its template.
    AssetCatalog::Instance().Initialize(dir_.Path());
    qmtest::LogCapture log;
    auto& toasts = ToastManager::Instance();
    toasts.ShowToast("Saved");
    EXPECT_FALSE(toasts.IsHasToast());
    EXPECT_TRUE(log.Contains("Toast view could not be made"));
    toasts.ShowToast("Saved");  // nothing is stuck in the queue
    int reports = 0;
    for (auto& line : log.Lines()) reports += line.text.find("Toast view could not be made") != std::string::npos;
    // Two reports prove that the first failure left the queue. Had "Saved" stayed there, the
    // second call would have been dropped as a duplicate and the count would be 1.
    EXPECT_EQ(reports, 2);
}

}  // namespace
