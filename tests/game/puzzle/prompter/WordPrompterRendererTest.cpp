/*
 * Checks how a word map becomes measured text and then placed word elements. Setting a map builds
 * one joined string; the next frame lays it out in a placeholder text, reads the letter rectangles
 * back and puts a pooled element over every word. The tests recompute the expected rectangles from
 * the engine's own text layout and compare them with the prompter's lists, which share one index
 * per displayed word. Word states such as found and hint can be given before the layout or changed
 * after it.
 */
#include <algorithm>

#include "engine/core/Contrast.h"
#include "engine/anim/Animation.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Image.h"
#include "game/data/config/EffectManager.h"
#include "game/puzzle/prompter/CoinPromptWordRenderer.h"
#include "game/puzzle/prompter/PromptWordElementPool.h"
#include "game/puzzle/prompter/SentencePromptWordRenderer.h"
#include "game/puzzle/prompter/TravelKeyPromptWordRenderer.h"
#include "game/puzzle/prompter/PrompterFixture.h"

using Gridquest::LevelDataStructure::GridquestType;
using Gridquest::LevelDataStructure::WordLine;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class WordPrompterRendererTest : public qmtest::PrompterFixture {};

// The trace names the rectangle in a failure, since the helper is called in loops where the line
// number alone would not tell which one was off.
void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// The element of a word stands over the word's rectangle: its centre at
// (x + w / 2, y - h / 2) from the panel's top-left corner, its size (w, h).
void ExpectElementOver(const PromptWordRenderer& renderer, const engine::Rect& r) {
    SCOPED_TRACE(renderer.Word());
    auto* rt = renderer.RootRect();
    // A fatal failure leaves only this helper; the calling test goes on.
    ASSERT_NE(rt, nullptr);
    // The position is relative to the anchor, so the numbers below mean something only with the
    // anchor in the top-left corner.
    EXPECT_EQ(rt->AnchorMin(), PromptWordRenderer::LeftTopAnchorMin);
    EXPECT_NEAR(rt->AnchoredPosition().x, r.x + r.width / 2, 1e-3);
    EXPECT_NEAR(rt->AnchoredPosition().y, r.y - r.height / 2, 1e-3);
    EXPECT_NEAR(rt->SizeDelta().x, r.width, 1e-3);
    EXPECT_NEAR(rt->SizeDelta().y, r.height, 1e-3);
}

}  // namespace

TEST_F(WordPrompterRendererTest, AWordListIsMeasuredSortedAndEachElementStandsOverItsLetters) {
    Show(WordList({"oak", "Ash", "elm"}));
    const std::string space = EffectManager::Instance().Profile().Prompter_PromptWordSpace;
    EXPECT_EQ(prompter_->JoinedDisplayedString(), "Ash" + space + "elm" + space + "oak");
    EXPECT_EQ(prompter_->DisplayedWords(), (std::vector<std::string>{"Ash", "elm", "oak"}));
    // Each word has 3 letters and the separator 6 characters, so the starts are 0, 3 + 6 = 9 and
    // 18. They index the joined string, not the list of words.
    EXPECT_EQ(prompter_->JoinedDisplayedWordIndexes(), (std::vector<int>{0, 9, 18}));

    for (std::size_t i = 0; i < 3; ++i) {
        const int start = prompter_->JoinedDisplayedWordIndexes()[i];
        const auto& letters = prompter_->CharacterRects()[i];
        ASSERT_EQ(letters.size(), 3u);
        // Letter k of a word is the character at start + k of the joined string, so its rectangle
        // has to match the engine's for that character.
        for (int k = 0; k < 3; ++k) ExpectRectNear(letters[static_cast<std::size_t>(k)], EngineRect(start + k), "letter");
        const engine::Rect word = EngineWordRect(start, 3);
        ExpectRectNear(prompter_->DisplayedWordRects()[i], word, prompter_->DisplayedWords()[i]);
        auto* renderer = prompter_->GetPromptWordRenderer(prompter_->DisplayedWords()[i]);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->Type(), PromptWordRenderer::PromptType::Normal);
        // The renderer holds the word in upper case, but it is looked up by the spelling in the
        // map. That is why "Ash" is found and "ash" is not at the end of this test.
        EXPECT_EQ(renderer->Word(), engine::Utf8::ToUpper(prompter_->DisplayedWords()[i]));
        EXPECT_EQ(renderer->State(), PromptWordRenderer::PromptState::Normal);
        ExpectElementOver(*renderer, word);
    }
    // The best fit's size, back in units, is the words' size.
    auto* text = prompter_->PlaceHolderText.Get();
    // The best fit is given in pixels, so it is divided by the pixels per unit and rounded to the
    // nearest whole number before it can serve as a font size.
    EXPECT_EQ(prompter_->GetPromptWordFontSize(),
              static_cast<int>(std::nearbyint(text->CachedTextGenerator().FontSizeUsedForBestFit() / text->PixelsPerUnit())));
    EXPECT_EQ(prompter_->GetPromptWordRenderer("Ash")->TextElement()->FontSize(), prompter_->GetPromptWordFontSize());
    // The placeholder is there for measuring and must not be drawn under the word elements.
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(prompter_->PrompterRootTrans->GetRect().height, 376);
    EXPECT_FLOAT_EQ(prompter_->PrompterHeight(), prompter_->DisplayedWordRects()[0].height);
    EXPECT_EQ(prompter_->GetPromptWordRenderer("ash"), nullptr);
}

TEST_F(WordPrompterRendererTest, HiddenWordsTakeCoinSlotsAndTravelKeyWordsAKeySlotThatTheirLetterPositionsSkip) {
    Show(WordList({"ROSE", "KEY", "ASH"}, {"ROSE"}), {"KEY"});
    const std::string space = EffectManager::Instance().Profile().Prompter_PromptWordSpace;
    // G is the character that reserves room for a picture. ROSE keeps its R and gets three slots
    // for coins, while KEY keeps all its letters and gets one slot in front, so both measure four
    // characters.
    EXPECT_EQ(prompter_->JoinedDisplayedString(), "ASH" + space + "GKEY" + space + "RGGG");
    ASSERT_EQ(prompter_->CharacterRects().size(), 3u);
    EXPECT_EQ(prompter_->CharacterRects()[1].size(), 4u);  // the key's slot and K, E, Y
    EXPECT_EQ(prompter_->CharacterRects()[2].size(), 4u);

    auto* coin = dynamic_cast<CoinPromptWordRenderer*>(prompter_->GetPromptWordRenderer("ROSE"));
    ASSERT_NE(coin, nullptr);
    // The first letter stays as text; the other three are coins, one per letter slot.
    ASSERT_EQ(coin->GetCoins().size(), 3u);
    EXPECT_EQ(coin->TextElement()->GetText(), "R");
    const auto& rects = prompter_->CharacterRects()[2];
    const engine::Rect R = prompter_->GetReplacementCharacterRect();
    EXPECT_GT(R.width, 0);
    EXPECT_GT(R.height, 0);
    const float k = EffectManager::Instance().Profile().Prompter_CoinScale;
    for (std::size_t i = 0; i < 3; ++i) {
        auto* c = coin->GetCoins()[i];
        // Coin i belongs to slot i + 1, because slot 0 is the letter that stays. Its distance from
        // the first slot is added to the centre of the replacement character, which gives a
        // position inside the word's element and not in the panel.
        EXPECT_NEAR(c->AnchoredPosition().x, R.width * 0.5f + R.x + (rects[i + 1].x - rects[0].x), 1e-3);
        EXPECT_NEAR(c->AnchoredPosition().y, R.y + R.height * 0.5f, 1e-3);
        EXPECT_NEAR(c->SizeDelta().x, R.width * k, 1e-3);
        // Being a child of the word's element, a coin moves along with it.
        EXPECT_EQ(c->Parent(), coin->RootRect());
    }

    auto* key = dynamic_cast<TravelKeyPromptWordRenderer*>(prompter_->GetPromptWordRenderer("KEY"));
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->GetTravelKey(), nullptr);
    // The key is centred in its slot, the first of the four rectangles.
    EXPECT_NEAR(key->GetTravelKey()->AnchoredPosition().x, prompter_->CharacterRects()[1][0].width * 0.5f, 1e-3);
    // The key comes in unseen and its show animation brings it up.
    auto* keyImage = key->GetTravelKey()->GetGameObject()->GetComponent<engine::Image>();
    ASSERT_NE(keyImage, nullptr);
    EXPECT_EQ(keyImage->GetColor().a, 0.0f);
    {
        // Captures the log around the animation, so that a missing clip is noticed by its name
        // there.
        qmtest::LogCapture log;
        prompter_->PlayPromptTravelKeyShowAnimation();
        Frames(30);
        EXPECT_FALSE(log.Contains("eff_ani_trkey_cx")) << "the clip is there to play";
    }
    EXPECT_FLOAT_EQ(keyImage->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(key->GetTravelKey()->LocalScale().x, 1.0f);

    // Board letters fly to K, E and Y, not to the key's slot.
    const WordLine keyLine = prompter_->DisplayedWords()[1] == "KEY" ? WordLine({0, 1}, {3, 1}) : WordLine();
    // The converter returns the point as it is, so the result stays in world space and can be
    // compared directly.
    auto positions = prompter_->GetPromptCharacterPosition(keyLine, [](engine::Vector3 p) { return p; });
    ASSERT_EQ(positions.size(), 3u);
    auto* panel = prompter_->PromptPanelTrans.Get();
    const engine::Rect panelRect = panel->GetRect();
    const engine::Rect& kRect = prompter_->CharacterRects()[1][1];
    // Turns a rectangle measured from the panel's top-left corner into a point measured from its
    // centre. In a panel of 1000 by 400, a letter of 40 by 60 at (100, -50) gives x = 100 - 500 +
    // 20 = -380 and y = 200 - 50 - 30 = 120.
    engine::Vector3 expected = panel->TransformPoint(
        {kRect.x - panelRect.width * 0.5f + kRect.width * 0.5f, panelRect.height * 0.5f + kRect.y - kRect.height * 0.5f, 0});
    EXPECT_NEAR(positions[0].x, expected.x, 1e-3);
    EXPECT_NEAR(positions[0].y, expected.y, 1e-3);
    // A line that belongs to no word gives an empty list, even with an empty converter.
    EXPECT_TRUE(prompter_->GetPromptCharacterPosition(WordLine({9, 9}, {9, 8}), {}).empty());

    // A hint takes the coins back and shows the whole word.
    prompter_->HintPromptWord("ROSE", {0, 1, 0, 1});
    EXPECT_TRUE(coin->GetCoins().empty());
    EXPECT_EQ(coin->TextElement()->GetText(), "ROSE");
    // White would not read on this light green: the word turns dark.
    EXPECT_EQ(coin->TextElement()->GetColor(), PromptWordRenderer::NormalColor);
    EXPECT_GE(engine::ContrastRatio(coin->TextElement()->GetColor(), {0, 1, 0, 1}), engine::ReadableContrast);
    EXPECT_TRUE(coin->Background()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(coin->Background()->GetColor(), (engine::Color{0, 1, 0, 1}));
}

TEST_F(WordPrompterRendererTest, ASentenceIsMeasuredWithItsPrefixAndAOneLineSentenceTakesTheFourLineHeight) {
    auto& profile = EffectManager::Instance().Profile();
    // The profile is shared by all tests, so the old size is kept and put back. Initialize has to
    // run between the two assignments: it reads the size for the prefix, which still says 60 after
    // the profile is restored.
    const int savedSize = profile.Prompter_DefaultSentenceWordFontSize;
    profile.Prompter_DefaultSentenceWordFontSize = 60;
    prompter_->Initialize(this);
    profile.Prompter_DefaultSentenceWordFontSize = savedSize;

    WordMap map;
    map.SearchType = GridquestType::Sentence;
    // The @ marks the gap that the prompt word fills.
    map.Sentence = "Be @ now";
    map.PromptWords = {"calm"};
    map.AnswerWords = {"CALM"};
    Show(map);
    EXPECT_EQ(prompter_->SentencePromptWordPrefix(), "<b><size=60>");
    // Markup counts towards the indexes. "Be" and two spaces take 4 characters and the prefix 12,
    // so CALM starts at 16. It ends at 20, the closing tags take 11 and two more spaces 2, which
    // puts "now" at 33.
    EXPECT_EQ(prompter_->JoinedDisplayedString(), "Be  <b><size=60>CALM</size></b>  now");
    // The list keeps the prompt word's spelling while the joined string holds the answer's
    // capitals.
    EXPECT_EQ(prompter_->DisplayedWords(), (std::vector<std::string>{"Be", "calm", "now"}));
    EXPECT_EQ(prompter_->JoinedDisplayedWordIndexes(), (std::vector<int>{0, 16, 33}));
    // Holds the gaps' starts only, unlike the list above, which covers the plain words too.
    EXPECT_EQ(prompter_->JoinedPromptWordIndexes(), (std::vector<int>{16}));
    EXPECT_EQ(prompter_->JoinedDisplayedString().substr(16, 4), "CALM");

    // Plain words take plain text elements, the gap a sentence renderer.
    ASSERT_EQ(prompter_->SentencePlainTexts().size(), 2u);
    auto* be = prompter_->SentencePlainTexts()[0];
    const engine::Rect beRect = EngineWordRect(0, 2);
    EXPECT_NEAR(be->AnchoredPosition().x, beRect.x + beRect.width * 0.5f, 1e-3);
    EXPECT_NEAR(be->AnchoredPosition().y, beRect.y - beRect.height * 0.5f, 1e-3);
    EXPECT_EQ(be->GetGameObject()->GetComponentInChildren<engine::Text>(true)->GetText(), "Be");
    auto* calm = dynamic_cast<SentencePromptWordRenderer*>(prompter_->GetPromptWordRenderer("calm"));
    ASSERT_NE(calm, nullptr);
    ExpectElementOver(*calm, EngineWordRect(16, 4));
    // One underline per letter until the word is found.
    EXPECT_EQ(calm->TextElement()->GetText(), "____");
    // The element has its own size; the 60 in the prefix applies to the measuring text.
    EXPECT_EQ(calm->TextElement()->FontSize(), 50);
    EXPECT_EQ(calm->TextElement()->GetFontStyle(), engine::FontStyle::Bold);

    EXPECT_EQ(prompter_->PlaceHolderText->CachedTextGenerator().LineCount(), 1);
    EXPECT_FLOAT_EQ(prompter_->PrompterRootTrans->GetRect().height, 430);

    prompter_->FoundPromptWord("calm");
    EXPECT_EQ(calm->TextElement()->GetText(), "CALM");
    EXPECT_TRUE(calm->Anim()->IsPlaying(PromptWordRenderer::FeedbackSentenceAnimation));
}

TEST_F(WordPrompterRendererTest, AFontConfigurationCentresItsRowsInThreeSlotsAndLeavesTheRestWhereTheEngineLaidThem) {
    // The row's 40 becomes the font size as it is, so best fit has to be off.
    Show(WordList({"alder", "birch", "cedar", "dogwood", "elm"}), {}, PromptAreaSetRow{"L", 40, 2, 2, 0});
    auto* text = prompter_->PlaceHolderText.Get();
    EXPECT_FALSE(text->ResizeTextForBestFit());
    EXPECT_EQ(prompter_->GetPromptWordFontSize(), 40);

    std::vector<engine::Rect> engine;
    // Takes the engine's own rectangles as the base. The rows are expected to be moved from there
    // with the sizes unchanged.
    for (std::size_t i = 0; i < 5; ++i) {
        engine.push_back(EngineWordRect(prompter_->JoinedDisplayedWordIndexes()[i],
                                        static_cast<int>(prompter_->DisplayedWords()[i].size())));
    }
    // The space between two words of a row, read from the layout: a first word at 0 with width 100
    // and a second at 130 leave 30.
    const float gap = engine[1].x - engine[0].x - engine[0].width;
    const float lineH = engine[0].height * text->LineSpacing();
    const engine::Rect panel = prompter_->PromptPanelTrans->GetRect();
    const auto& rects = prompter_->DisplayedWordRects();
    for (int row = 0; row < 2; ++row) {
        // Row 0 holds words 0 and 1, row 1 holds 2 and 3, and word 4 is left over.
        const std::size_t a = static_cast<std::size_t>(row * 2), b = a + 1;
        const float rowWidth = engine[a].width + gap + engine[b].width;
        // The block is centred as if it had three lines, though two are filled. With a panel
        // height of 300 and a line height of 80 the margin is (300 - 240) / 2 = 30, so the rows
        // start at -30 and -110.
        const float y = -lineH * static_cast<float>(row) - (panel.height - lineH * 3) * 0.5f;
        // Each row is centred on its own width, gap included: 500 wide in a panel of 900 starts at
        // 200.
        const float x = (panel.width - rowWidth) * 0.5f;
        ExpectRectNear(rects[a], {x, y, engine[a].width, engine[a].height}, "first of row");
        ExpectRectNear(rects[b], {x + engine[a].width + gap, y, engine[b].width, engine[b].height}, "second of row");
        const auto& letters = prompter_->CharacterRects()[b];
        // The letters move with their word: they keep the engine's widths as steps and take the
        // row's y. Otherwise flying letters would aim at the old places.
        EXPECT_NEAR(letters[1].x - letters[0].x, EngineRect(prompter_->JoinedDisplayedWordIndexes()[b]).width, 1e-3);
        EXPECT_NEAR(letters[0].y, y, 1e-3);
        ExpectElementOver(*prompter_->GetPromptWordRenderer(prompter_->DisplayedWords()[a]), rects[a]);
    }
    // The fifth word lies outside the two configured rows and keeps the engine's rectangle.
    ExpectRectNear(rects[4], engine[4], "beyond the rows");
    EXPECT_FLOAT_EQ(prompter_->PrompterRootTrans->GetRect().height, 376);

    // Without a configuration of its own the map takes the handler's.
    handlerConfig_ = PromptAreaSetRow{"L", 30, 1, 1, 1};
    Show(WordList({"alder", "birch", "cedar"}));
    EXPECT_EQ(prompter_->GetPromptWordFontSize(), 30);
}

TEST_F(WordPrompterRendererTest, AFoundWordTakesTheFoundLookAndStatesFollowTheListsGivenBeforeTheLayout) {
    // The layout waits for the next frame, so the lists given in between decide the state in which
    // the elements first appear.
    prompter_->SetWordMap(WordList({"ash", "elm", "oak", "yew"}), {});
    prompter_->SetFoundPromptWords({"elm"});
    // The colour comes in bytes and reaches the background in the range 0 to 1: 255 becomes 1.
    prompter_->SetHintPromptWords({"oak"}, {{255, 0, 0, 255}});
    // Words and colours must pair up. The ignored call also leaves the earlier hint for "oak"
    // standing.
    prompter_->SetHintPromptWords({"yew"}, {});  // not a pair: ignored
    Step();

    auto* elm = prompter_->GetPromptWordRenderer("elm");
    EXPECT_EQ(elm->State(), PromptWordRenderer::PromptState::Found);
    // A word that was already found when the map appears takes the look without the feedback
    // animation, which is kept for words found during play.
    EXPECT_FALSE(elm->Anim()->IsPlaying());
    auto* oak = prompter_->GetPromptWordRenderer("oak");
    EXPECT_EQ(oak->State(), PromptWordRenderer::PromptState::Hint);
    EXPECT_EQ(oak->Background()->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(prompter_->GetPromptWordRenderer("yew")->State(), PromptWordRenderer::PromptState::Normal);

    auto* ash = prompter_->GetPromptWordRenderer("ash");
    // Hinted first, so that the move to found has something to clear: the coloured background must
    // go and the earlier state must be remembered.
    prompter_->HintPromptWord("ash", {0, 0, 1, 1});
    prompter_->FoundPromptWord("ash");
    EXPECT_EQ(ash->State(), PromptWordRenderer::PromptState::Found);
    EXPECT_EQ(ash->OldState(), PromptWordRenderer::PromptState::Hint);
    EXPECT_EQ(ash->TextElement()->GetColor(), PromptWordRenderer::FoundColor);
    EXPECT_FLOAT_EQ(PromptWordRenderer::FoundColor.a, 0.3529f);
    EXPECT_FALSE(ash->Background()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ash->Anim()->IsPlaying(PromptWordRenderer::FeedbackAnimation));
    // Asked again, the found word is left alone.
    ash->Anim()->Stop();
    prompter_->FoundPromptWord("ash");
    EXPECT_FALSE(ash->Anim()->IsPlaying());
    prompter_->FoundPromptWord("birch");  // unknown: nothing

    prompter_->ResetPromptWord("ash");
    EXPECT_EQ(ash->TextElement()->GetColor(), PromptWordRenderer::NormalColor);
}

TEST_F(WordPrompterRendererTest, ANewMapReturnsEveryElementToItsPoolAndReusesIt) {
    Show(WordList({"ROSE", "ash"}, {"ROSE"}));
    // Kept to compare addresses: the same pointer under another word proves that the element was
    // reused.
    auto* first = prompter_->GetPromptWordRenderer("ash");
    Show(WordList({"elm", "yew"}));
    EXPECT_EQ(prompter_->GetPromptWordRenderer("ROSE"), nullptr);
    EXPECT_EQ(prompter_->GetPromptWordRenderer("elm"), first);  // taken from the pool again
    EXPECT_NE(prompter_->GetPromptWordRenderer("yew"), nullptr);

    // A pool refuses an element twice.
    auto* coinTemplate = prompter_->CoinPromptWordTemplate.Get();
    // A pool of its own, so the counts below are not mixed with the elements the prompter has in
    // use.
    PromptWordElementPool pool(prompter_->PromptPanelTrans.Get(), coinTemplate);
    auto* coin = pool.Get({10, 10}, {1, 2}, prompter_->PromptPanelTrans.Get());
    EXPECT_TRUE(coin->GetGameObject()->ActiveSelf());
    pool.Release(coin);
    EXPECT_FALSE(coin->GetGameObject()->ActiveSelf());
    // Taking an element back twice would let it be handed out to two words at once. The refused
    // call leaves the count at one.
    EXPECT_THROW(pool.Release(coin), std::invalid_argument);
    EXPECT_EQ(pool.CountInactive(), 1);

    // Two equal prompt words are a fault of the data: one element, no crash.
    Show(WordList({"elm", "elm"}));
    EXPECT_NE(prompter_->GetPromptWordRenderer("elm"), nullptr);
}

TEST_F(WordPrompterRendererTest, ASentenceGapNarrowerThanItsUnderlinesIsMeasuredAsUnderlinesWithTheSameIndexes) {
    WordMap map;
    map.SearchType = GridquestType::Sentence;
    map.Sentence = "@ and @";
    // The two words have the same length but very different widths, so one falls below the width
    // of its underlines and the other does not.
    map.PromptWords = {"iii", "wow"};
    map.AnswerWords = {"III", "WOW"};
    prompter_->SetWordMap(map, {});
    // Copied before the frame, because the layout rewrites the string. The joined text exists as
    // soon as the map is set; its widths are known only after the step.
    const std::string before = prompter_->JoinedDisplayedString();
    const auto indexes = prompter_->JoinedDisplayedWordIndexes();
    Step();
    const std::string& after = prompter_->JoinedDisplayedString();
    // The starts are positions in the joined string, markup included, so substr can cut the words
    // straight out.
    const std::size_t iii = static_cast<std::size_t>(prompter_->JoinedPromptWordIndexes()[0]);
    const std::size_t wow = static_cast<std::size_t>(prompter_->JoinedPromptWordIndexes()[1]);
    EXPECT_EQ(after.substr(iii, 3), "___");
    EXPECT_EQ(after.substr(wow, 3), "WOW");  // wide letters keep their place
    // Three letters are swapped for three underlines, so the length is unchanged and the indexes
    // computed earlier stay valid.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(prompter_->JoinedDisplayedWordIndexes(), indexes);
    // The placeholder must hold the new string too, or the rectangles would still be those of the
    // narrow letters.
    EXPECT_EQ(prompter_->PlaceHolderText->GetText(), after);
    // The element stands over the underlines as laid out again.
    ExpectElementOver(*prompter_->GetPromptWordRenderer("iii"), EngineWordRect(static_cast<int>(iii), 3));
}
