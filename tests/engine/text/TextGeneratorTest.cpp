/*
 * Pins down what TextGenerator::Populate lays out: characters, lines, glyph quads, preferred sizes
 * and the size chosen by best fit. Settings usually start from TopLeft and go through Generate, so
 * positions are measured from the top-left corner with y falling below zero further down. Expected
 * widths are measured by the generator itself through Width, which keeps font-specific numbers out
 * of the cases. Character indexes count UTF-16 units of the source text, markup included, while
 * quads exist only for what is drawn, so the two must not be mixed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextGenerator.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// A 20-unit text laid out from the top-left corner of its rectangle.
TextGenerationSettings TopLeft(float width = 0, float height = 0) {
    TextGenerationSettings s;
    s.fontSize = 20;
    s.pivot = {0, 1};
    // A zero extent leaves that axis unbounded: no wrapping at width 0, no dropped lines at height
    // 0.
    s.generationExtents = {width, height};
    return s;
}

TextGenerator Generate(const std::string& text, const TextGenerationSettings& s) {
    TextGenerator g;
    g.Populate(text, s);
    return g;
}

// Reduces a layout to the index of the first character on each line. A newline belongs to the line
// it ends, so "a\nb" gives 0 and 2.
std::vector<int> LineStarts(const TextGenerator& g) {
    std::vector<int> starts;
    for (const auto& l : g.Lines()) starts.push_back(l.startCharIdx);
    return starts;
}

// Measures at the size of 20 set by TopLeft, so a result only compares with layouts of that size.
// The extents are zero, so the text is not wrapped.
float Width(const std::string& text) { return TextGenerator::GetPreferredWidth(text, TopLeft()); }

TEST(TextGeneratorTest, EveryUtf16UnitOfTheInputHasACharacter) {
    struct Case {
        std::string text;
        int count;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\nb", 3},
        {"<b>AB</b>", 9},
        {"中文", 2},
        {"\xF0\x9F\x98\x80" "a", 3},  // outside the BMP: two units
        {"a\xFF" "b", 3},             // a bad byte stands for one character
    };
    for (const auto& c : cases) {
        auto g = Generate(c.text, TopLeft());
        EXPECT_EQ(g.CharacterCount(), c.count) << c.text;
        EXPECT_EQ(g.CharacterCountVisible(), c.count) << c.text;
    }
    auto astral = Generate("\xF0\x9F\x98\x80" "a", TopLeft());
    EXPECT_GT(astral.Characters()[0].charWidth, 0);
    // The second unit of the pair has no width and the next character starts at the same x, so
    // cursor positions still follow from the widths.
    EXPECT_EQ(astral.Characters()[1].charWidth, 0);
    EXPECT_EQ(astral.Characters()[2].cursorPos.x, astral.Characters()[1].cursorPos.x);
    EXPECT_GT(astral.Characters()[2].charWidth, 0);
}

TEST(TextGeneratorTest, MarkupKeepsItsIndexesWithZeroWidthAndNoQuad) {
    const std::string text = "<b>AB</b>";
    auto g = Generate(text, TopLeft());
    ASSERT_EQ(g.CharacterCount(), static_cast<int>(text.size()));
    const auto& c = g.Characters();
    // Indexes 0 to 2 are the opening tag and 5 to 8 the closing one; A and B sit at 3 and 4.
    for (int i : {0, 1, 2, 5, 6, 7, 8}) EXPECT_EQ(c[i].charWidth, 0) << i;
    EXPECT_GT(c[3].charWidth, 0);
    EXPECT_GT(c[4].charWidth, 0);
    // Tags stand where they are: the opening one at A, the closing one after B.
    EXPECT_EQ(c[2].cursorPos, c[3].cursorPos);
    EXPECT_FLOAT_EQ(c[7].cursorPos.x, c[4].cursorPos.x + c[4].charWidth);
    ASSERT_EQ(g.VertexCount(), 8);
    // A glyph carries the index of its source character, as quad 0 here belongs to character 3.
    // Code that maps quads to characters has to go through it.
    EXPECT_EQ(g.Glyphs()[0].charIndex, 3);
    EXPECT_EQ(g.Glyphs()[1].charIndex, 4);
    // The bold face, not the regular one.
    auto plain = Generate("AB", TopLeft());
    EXPECT_GT(c[3].charWidth, plain.Characters()[0].charWidth);
}

TEST(TextGeneratorTest, WidthsAddUpToCursorPositionsWithKerning) {
    auto av = Generate("AVA", TopLeft());
    const auto& c = av.Characters();
    // Kerning is taken out of the width of the left letter, so A before V is narrower than A alone
    // and the sums below still hold.
    EXPECT_LT(c[0].charWidth, Width("A")) << "A and V kern in DejaVu Sans";
    EXPECT_FLOAT_EQ(c[1].cursorPos.x, c[0].cursorPos.x + c[0].charWidth);
    EXPECT_FLOAT_EQ(c[2].cursorPos.x, c[1].cursorPos.x + c[1].charWidth);
}

TEST(TextGeneratorTest, LinesBreakAtSpacesThenCharactersAndAtNewlines) {
    struct Case {
        std::string text;
        float width;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"aaa bbb ccc", Width("aaa bbb") + 1, {0, 8}},
        {"aaa bbb ccc", Width("bbb") + 1, {0, 4, 8}},
        {"abcdefghij", Width("abcd") + 0.5f, {0, 4, 8}},    // a word longer than the line
        {"aaa <b>bbb</b>", Width("<b>bbb</b>") + 1, {0, 4}},       // the tag moves with its word
        {"aaa      bbb", Width("bbb") + 1, {0, 9}},         // spaces hang at the break
        {"a\nb", 0, {0, 2}},
        {"a\n", 0, {0, 2}},
        {"aaa bbb", 0, {0}},                                 // unbounded: no wrapping
    };
    // The small addition to each width keeps rounding from deciding the break. In the first case
    // "aaa bbb" fits and the space at index 7 stays on the first line, so the second starts at 8.
    // With six spaces after "aaa" the whole run hangs and the next line starts at 3 + 6 = 9.
    for (const auto& c : cases) {
        auto g = Generate(c.text, TopLeft(c.width, 0));
        EXPECT_EQ(LineStarts(g), c.starts) << c.text << " at " << c.width;
    }
    auto overflow = TopLeft(Width("aaa") + 1, 0);
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    // The width would hold only one word, so a single line shows that Overflow turns wrapping off.
    EXPECT_EQ(LineStarts(Generate("aaa bbb", overflow)), std::vector<int>{0});
}

TEST(TextGeneratorTest, AlignmentPlacesTheLineInTheRectangle) {
    const float W = 200, H = 100;
    auto s = TopLeft(W, H);
    // A centred pivot puts the left edge at -W / 2 and the top edge at H / 2, which the expected
    // values below start from.
    s.pivot = {0.5f, 0.5f};
    for (int a = 0; a < 9; ++a) {
        s.textAnchor = static_cast<TextAnchor>(a);
        auto g = Generate("Hi", s);
        ASSERT_EQ(g.LineCount(), 1);
        float w = g.PreferredWidth(), h = g.Lines()[0].height;
        float left = -W / 2 + (W - w) * HorizontalAlignment(s.textAnchor) / 2;
        float top = H / 2 - (H - h) * VerticalAlignment(s.textAnchor) / 2;
        EXPECT_NEAR(g.Characters()[0].cursorPos.x, left, 1e-3) << a;
        EXPECT_NEAR(g.Lines()[0].topY, top, 1e-3) << a;
        EXPECT_EQ(g.Characters()[0].cursorPos.y, g.Lines()[0].topY);
    }
}

TEST(TextGeneratorTest, LineSpacingMovesTheLinesBelow) {
    auto s = TopLeft();
    auto single = Generate("a\nb\nc", s);
    s.lineSpacing = 2;
    auto twice = Generate("a\nb\nc", s);
    float h = single.Lines()[0].height;
    ASSERT_GT(h, 20);  // a line is taller than its em
    EXPECT_FLOAT_EQ(single.Lines()[1].topY, -h);
    EXPECT_FLOAT_EQ(twice.Lines()[0].topY, 0);
    // Spacing multiplies the step from one line to the next: at 2 the tops lie at 0, -2h and -4h.
    EXPECT_FLOAT_EQ(twice.Lines()[1].topY, -2 * h);
    EXPECT_FLOAT_EQ(twice.Lines()[2].topY, -4 * h);
    // Leading is the part added to the plain height, here 2h - h, and is zero at single spacing.
    EXPECT_FLOAT_EQ(twice.Lines()[0].leading, h);
    EXPECT_FLOAT_EQ(single.Lines()[0].leading, 0);
    // Two steps of 2h and the last line's own h make 5h; the leading under the last line is not
    // counted.
    EXPECT_FLOAT_EQ(twice.PreferredHeight(), 5 * h);
}

TEST(TextGeneratorTest, SizeTagSetsItsLineHeight) {
    auto g = Generate("a\n<size=40>b</size>\nc", TopLeft());
    ASSERT_EQ(g.LineCount(), 3);
    const auto& l = g.Lines();
    // The tag asks for 40 where the text has 20, so its line is twice as high while its neighbours
    // keep their height.
    EXPECT_FLOAT_EQ(l[1].height, 2 * l[0].height);
    EXPECT_FLOAT_EQ(l[2].height, l[0].height);
    EXPECT_FLOAT_EQ(l[2].topY, -l[0].height - l[1].height);
    // Index 12 is the "<" of the closing tag: two characters on the first line, nine of the
    // opening tag, then the b at 11.
    EXPECT_EQ(g.Characters()[12].cursorPos.y, l[1].topY) << "the closing tag stays on its line";
    // The sized glyph is drawn twice as tall as the same letter outside it.
    auto ab = Generate("b<size=40>b</size>", TopLeft());
    // Vertices 0 and 3 are the top and bottom of the left side of the first quad, 4 and 7 those of
    // the second. The tolerance of 2 allows for quads that do not scale exactly.
    float small = ab.Verts()[0].position.y - ab.Verts()[3].position.y;
    float big = ab.Verts()[4].position.y - ab.Verts()[7].position.y;
    EXPECT_NEAR(big, 2 * small, 2);
}

TEST(TextGeneratorTest, BestFitTakesTheLargestSizeThatFits) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    auto s = TopLeft(300, 60);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 8;
    s.resizeTextMaxSize = 60;
    auto g = Generate(text, s);
    int chosen = g.FontSizeUsedForBestFit();
    // A size strictly between the limits shows that the rectangle decided it; at 8 or 60 the
    // checks on both sides of the choice would mean little.
    ASSERT_GT(chosen, 8);
    ASSERT_LT(chosen, 60);
    EXPECT_LE(g.PreferredHeight(), 60.01f);
    auto fixed = TopLeft(300, 60);
    // The size just above must overflow, otherwise the search stopped too early.
    fixed.fontSize = chosen + 1;
    EXPECT_GT(TextGenerator::GetPreferredHeight(text, fixed), 60) << "one size larger should not fit";

    s.generationExtents = {300, 100};
    EXPECT_EQ(Generate("ok", s).FontSizeUsedForBestFit(), 60) << "room to spare: the maximum";
    s.generationExtents = {20, 5};
    EXPECT_EQ(Generate(text, s).FontSizeUsedForBestFit(), 8) << "nothing fits: the minimum";

    // Sized runs shrink with the text.
    s.generationExtents = {300, 60};
    auto sized = Generate("<size=60>" + text + "</size>", s);
    // The tag names 60, which is also the maximum size, yet the run comes out at the same height
    // as the untagged text.
    EXPECT_EQ(sized.FontSizeUsedForBestFit(), chosen);
    EXPECT_FLOAT_EQ(sized.Lines()[0].height, g.Lines()[0].height);
}

TEST(TextGeneratorTest, TruncationDropsLinesBelowTheRectangle) {
    auto s = TopLeft(100, 0);
    float h = Generate("a", s).Lines()[0].height;
    // Room for two and a half lines: two fit whole, and the third would cross the bottom edge.
    s.generationExtents.y = 2.5f * h;
    auto cut = Generate("a\nb\nc", s);
    EXPECT_EQ(cut.LineCount(), 2);
    // The dropped "c" keeps its index but gets no width and no quad. So all five characters are
    // counted, four are visible, and two quads make eight vertices.
    EXPECT_EQ(cut.CharacterCount(), 5);
    EXPECT_EQ(cut.CharacterCountVisible(), 4);
    EXPECT_EQ(cut.Characters()[4].charWidth, 0);
    EXPECT_EQ(cut.VertexCount(), 8);
    // The preferred height still reports the whole text, dropped line included, so a caller can
    // size a rectangle from it.
    EXPECT_FLOAT_EQ(cut.PreferredHeight(), 3 * h);

    s.verticalOverflow = VerticalWrapMode::Overflow;
    auto all = Generate("a\nb\nc", s);
    EXPECT_EQ(all.LineCount(), 3);
    EXPECT_EQ(all.VertexCount(), 12);

    s.verticalOverflow = VerticalWrapMode::Truncate;
    // Half a line of room is too little even for the first line.
    s.generationExtents.y = h / 2;
    EXPECT_EQ(Generate("a\nb", s).LineCount(), 1) << "the first line always stays";
    auto trailing = Generate("a\n", s);
    EXPECT_EQ(trailing.LineCount(), 1);
    EXPECT_EQ(trailing.CharacterCountVisible(), 2) << "the dropped line holds no character";
}

TEST(TextGeneratorTest, MalformedOrUnknownTagsAreShownAsText) {
    struct Case {
        std::string text;
        int quads;
    };
    const Case cases[] = {
        {"<b>AB</b>", 2},
        {"<b>AB", 5},
        {"AB</b>", 6},
        {"<b>x</i>", 8},
        {"<foo>x</foo>", 12},
        {"<size=abc>x</size>", 18},
        {"<size=0>x</size>", 16},
        {"<color=#12>x</color>", 20},
        {"<color=#FF0000>x</color>", 1},
        {"1<2>0", 5},
    };
    // A tag that is not understood costs one quad for each of its characters: "<size=abc>x</size>"
    // is 10 + 1 + 7 = 18. None of the texts holds a space, which would take an index without
    // giving a quad.
    for (const auto& c : cases) {
        EXPECT_EQ(Generate(c.text, TopLeft()).VertexCount(), 4 * c.quads) << c.text;
    }
    auto s = TopLeft();
    s.richText = false;
    EXPECT_EQ(Generate("<b>AB</b>", s).VertexCount(), 4 * 9) << "rich text off";

    // The capture has to exist before the layout runs, or the message would be missed.
    qmtest::LogCapture log;
    auto huge = Generate("a<size=999999>b</size>", TopLeft());
    // Only the "a" leaves a quad, hence four vertices.
    EXPECT_EQ(huge.VertexCount(), 4) << "a size too large to draw is laid out but not drawn";
    EXPECT_TRUE(log.Contains("too large to draw"));
}

TEST(TextGeneratorTest, ColorTagsReplaceTheTextColour) {
    auto s = TopLeft();
    s.color = Color(0, 0, 1, 1);
    auto g = Generate("<color=#FF0000>R</color>G<color=#00FF0080>B</color><color=white>W</color>", s);
    ASSERT_EQ(g.VertexCount(), 16);
    // Quad n starts at vertex 4n, so 0, 4, 8 and 12 are R, G, B and W. G stands outside the tags
    // and keeps the blue of the settings; the hexadecimal 80 in the third tag is an alpha of 128.
    EXPECT_EQ(g.Verts()[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(g.Verts()[4].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(g.Verts()[8].color, (Color32{0, 255, 0, 128}));
    EXPECT_EQ(g.Verts()[12].color, (Color32{255, 255, 255, 255}));
}

TEST(TextGeneratorTest, ScaleFactorScalesEveryNumber) {
    auto s = TopLeft(200, 100);
    s.textAnchor = TextAnchor::MiddleCenter;
    auto one = Generate("Ab\ncd", s);
    s.scaleFactor = 2;
    auto two = Generate("Ab\ncd", s);
    // The used size is reported after scaling, 20 * 2 = 40, even though best fit is off.
    EXPECT_EQ(two.FontSizeUsedForBestFit(), 40);
    EXPECT_NEAR(two.PreferredWidth(), 2 * one.PreferredWidth(), 1e-3);
    for (int i = 0; i < one.CharacterCount(); ++i) {
        EXPECT_NEAR(two.Characters()[i].cursorPos.x, 2 * one.Characters()[i].cursorPos.x, 1e-3) << i;
        EXPECT_NEAR(two.Characters()[i].cursorPos.y, 2 * one.Characters()[i].cursorPos.y, 1e-3) << i;
    }
}

TEST(TextGeneratorTest, PreferredSizes) {
    auto s = TopLeft(Width("aaa") + 1, 0);
    float h = Generate("a", s).Lines()[0].height;
    // The preferred width ignores the extents, while the preferred height below wraps at them:
    // only one "aaa" fits, so it is two lines high.
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredWidth("aaa aaa", s), Width("aaa aaa"));
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredHeight("aaa aaa", s), 2 * h);
    EXPECT_FLOAT_EQ(Width("ab  "), Width("ab")) << "trailing spaces do not count";
    EXPECT_FLOAT_EQ(Generate("", s).PreferredHeight(), h) << "an empty text is one empty line";
}

TEST(TextGeneratorTest, SameInputGivesTheSameLayout) {
    auto s = TopLeft(400, 300);
    s.textAnchor = TextAnchor::MiddleCenter;
    s.resizeTextForBestFit = true;
    // Mixes bold, italic, size and colour tags with fallback glyphs, kerning and best fit, so that
    // an unstable result in one of them would show.
    const std::string text = "Be  <b><size=60>CALM</size></b>  now, <i>then</i> <color=#336699>go</color> 中文 and AVAVA";
    auto a = Generate(text, s);
    auto b = Generate(text, s);
    EXPECT_EQ(a.Verts(), b.Verts());
    EXPECT_EQ(a.Characters(), b.Characters());
    EXPECT_EQ(a.Lines(), b.Lines());
    EXPECT_EQ(a.FontSizeUsedForBestFit(), b.FontSizeUsedForBestFit());
    // The arguments may refer to the generator's own state, so Populate must not lose its input
    // while it clears the old layout.
    a.Populate(a.Text(), a.Settings());
    EXPECT_EQ(a.Characters(), b.Characters()) << "laid out again from its own text";
}

}  // namespace
