/*
 * Plays shipped levels in the real level window with a headless renderer, checks the prompter's
 * layout against the level's own word map and the effect profile, and saves a picture. Each test
 * creates the renderer and presenter first, sets the player's progress, enters the level and then
 * reads the prompter through the window. The pictures are not compared with anything; the
 * assertions carry the test.
 */
#include <filesystem>

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Text.h"
#include "game/data/config/EffectManager.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/screens/UIBackgroundView.h"
#include "game/screens/UILevelMainView.h"
#include "game/LevelFixture.h"

namespace {

// Shipped levels in the level view, drawn off-screen: the prompter lays its
// words out over the measuring text and the screenshot shows them.
class PrompterScreenshotTest : public qmtest::LevelFixture {
protected:
    // Reached through the level window, so a level must have been entered before this is called.
    WordPrompterRenderer& Prompter() {
        auto window = manager_->GetWindow<UILevelMain>();
        EXPECT_NE(window, nullptr);
        auto* prompter = window->View()->Prompter();
        EXPECT_NE(prompter, nullptr);
        return *prompter;
    }

    // Kept as artefacts of the run, for a reader to look at.
    std::filesystem::path Shoot(engine::ScreenPresenter& presenter, const std::string& name) {
        // Runs one more frame so that the picture includes what the test changed last.
        Step();
        const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots";
        // Does nothing when the directory is already there, so the tests can share it in any
        // order.
        std::filesystem::create_directories(dir);
        auto file = dir / name;
        presenter.SaveScreenshot(file);
        EXPECT_TRUE(std::filesystem::exists(file));
        // A floor on the size catches an empty or cut-off file; it says nothing about what the
        // picture shows.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        return file;
    }
};

}  // namespace

TEST_F(PrompterScreenshotTest, ADailySentenceLevelShowsItsQuoteWithGaps) {
    // Declared before the presenter that is built on it, so it is destroyed after it.
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    DataCenter::Instance().PassClassicLevel(11);
    // The place behind the level, as the game opens it at start.
    auto background = manager_->OpenWindow<UIBackground>();
    // Waits until the background is visible, for at most 60 frames. Running out of frames is not a
    // failure in itself.
    for (int i = 0; i < 60 && !background->IsVisible(); ++i) Step();
    const int daily = DataCenter::Instance().GetNewestDailyChallengeLevelID();
    auto& level = Enter(daily, LevelMode::DailyChallenge);
    // Fatal, because the renderer type and the heights checked below apply to sentence levels
    // alone.
    ASSERT_EQ(level.GetWordMap()->SearchType, Gridquest::LevelDataStructure::GridquestType::Sentence);
    auto& prompter = Prompter();
    // Entering the level must already have finished the layout; word renderers are looked up next
    // without another frame.
    EXPECT_FALSE(prompter.IsLayoutPending());
    EXPECT_FALSE(prompter.SentencePlainTexts().empty());
    for (const auto& word : level.GetWordMap()->PromptWords) {
        auto* renderer = prompter.GetPromptWordRenderer(word);
        ASSERT_NE(renderer, nullptr) << word;
        EXPECT_EQ(renderer->Type(), PromptWordRenderer::PromptType::Sentence);
        EXPECT_TRUE(renderer->Root()->ActiveInHierarchy());
    }
    // The height follows the number of lines the measuring text really broke into. Two and three
    // lines have their own heights, and any other count, a single line included, takes the
    // four-line one.
    const int lines = prompter.PlaceHolderText->CachedTextGenerator().LineCount();
    const auto& profile = EffectManager::Instance().Profile();
    const float expected = lines == 2   ? profile.Prompter_PrompterHeightForTwoLinesSentence
                           : lines == 3 ? profile.Prompter_PrompterHeightForThreeLinesSentence
                                        : profile.Prompter_PrompterHeightForFourLinesSentence;
    EXPECT_FLOAT_EQ(prompter.PrompterRootTrans->GetRect().height, expected);

    // A found answer takes its found look through the level view, once its letters have landed.
    const auto& map = *level.GetWordMap();
    const auto& line = map.Lines[0];
    // The swipe runs between the end points of the map's first line, with the characters the map
    // itself gives for it, so the test holds for whichever quote is the day's.
    Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line));
    // The map ties a board line to its prompt word and may return null, so the pointer is checked
    // before it is used.
    const std::string* word = map.GetPromptWordByWordLine(line);
    ASSERT_NE(word, nullptr);
    Frames(60);
    EXPECT_EQ(prompter.GetPromptWordRenderer(*word)->State(), PromptWordRenderer::PromptState::Found);
    Shoot(presenter, "daily_level.png");
}

TEST_F(PrompterScreenshotTest, ATwisterLevelShowsItsWordsUnderTheMapsTitle) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    int twister = 0;
    // Looks for the lowest twister level instead of fixing a number, so reordering the shipped
    // levels does not break the test. Zero means none was found.
    for (int id = 1; id <= LevelDataManager::GetMaxClassicLevelID() && twister == 0; ++id) {
        if (LevelDataManager::LoadWordMapConfig(id, LevelMode::Classic).IsTwisterType()) twister = id;
    }
    ASSERT_GT(twister, 0) << "no shipped twister level";
    // Progress is set to the level just before the twister one, which is then entered.
    DataCenter::Instance().PassClassicLevel(twister - 1);
    auto& level = Enter(twister);
    auto& prompter = Prompter();
    const auto& map = *level.GetWordMap();
    EXPECT_EQ(prompter.TitleText->GetText(), map.Title);
    // With the test closed the twister button has to stay hidden.
    EXPECT_FALSE(prompter.IsTestOpen);
    EXPECT_FALSE(prompter.TwisterButtonObj->ActiveSelf());
    EXPECT_EQ(prompter.DisplayedWords(), map.GetSortedPromptWords());
    // Words and rectangles are parallel lists: index i means the same word in both.
    for (std::size_t i = 0; i < prompter.DisplayedWords().size(); ++i) {
        auto* renderer = prompter.GetPromptWordRenderer(prompter.DisplayedWords()[i]);
        ASSERT_NE(renderer, nullptr);
        const auto r = prompter.DisplayedWordRects()[i];
        EXPECT_GT(r.width, 0);
        // The element is placed by its centre while the rectangle starts at its left edge, hence
        // the half width.
        EXPECT_NEAR(renderer->RootRect()->AnchoredPosition().x, r.x + r.width / 2, 1e-3);
    }
    EXPECT_FLOAT_EQ(prompter.PrompterRootTrans->GetRect().height, EffectManager::Instance().Profile().Prompter_DefaultPrompterHeight);
    Frames(30);
    Shoot(presenter, "twister_level.png");
}
