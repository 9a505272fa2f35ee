/*
 * Checks how a primary font borrows glyphs from a fallback font, how the registry refuses bad
 * registrations, and what a glyph atlas does once its page is full. The tests share the one
 * registry behind FontRegistry::Instance(), so a name registered here stays registered for
 * whatever runs later in the process. Text goes through TextGenerator where layout matters, and
 * that is also where a missing font file first shows, since registering it succeeds.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/text/FontRegistry.h"
#include "engine/text/TextGenerator.h"

using namespace engine;

namespace {

TEST(FontRegistryTest, ChineseFallsBackToWenQuanYi) {
    auto& reg = FontRegistry::Instance();
    const Font& dejavu = reg.Get("DejaVuSans");
    EXPECT_EQ(&reg.Default(), &dejavu);
    const Font& wqy = reg.Get("WenQuanYiMicroHei");

    ResolvedGlyph latin = dejavu.Resolve(U'A', false, false);
    ResolvedGlyph han = dejavu.Resolve(U'中', false, false);
    ASSERT_TRUE(latin.found);
    ASSERT_TRUE(han.found);
    // Compares addresses, not names, so it proves that the very face object held by the registry
    // was picked.
    EXPECT_EQ(latin.face, &dejavu.Regular());
    EXPECT_EQ(han.face, &wqy.Regular());
    EXPECT_EQ(han.face->FamilyName(), "WenQuanYi Micro Hei");
    // Bold Chinese: no bold face in the fallback, so it is synthesised.
    ResolvedGlyph boldHan = dejavu.Resolve(U'中', true, false);
    EXPECT_EQ(boldHan.face, &wqy.Regular());
    EXPECT_TRUE(boldHan.syntheticBold);
    EXPECT_FALSE(dejavu.Resolve(U'A', true, false).syntheticBold);

    TextGenerationSettings s;
    s.fontSize = 30;
    TextGenerator g;
    g.Populate("中文A", s);
    // Three characters with four vertices each; a missing ideograph would leave fewer than 12.
    ASSERT_EQ(g.VertexCount(), 12);
    EXPECT_GT(g.Characters()[0].charWidth, 25) << "an ideograph is about an em wide";
    // A fallback glyph sits on the same line metrics as the primary font.
    TextGenerator latinOnly;
    latinOnly.Populate("A", s);
    EXPECT_EQ(g.Lines()[0].height, latinOnly.Lines()[0].height);
}

TEST(FontRegistryTest, UnknownOrDuplicateNamesAndMissingFilesAreErrors) {
    auto& reg = FontRegistry::Instance();
    EXPECT_EQ(reg.Find("NoSuchFont"), nullptr);
    try {
        reg.Get("NoSuchFont");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Unknown font: NoSuchFont");
    }
    FontDescription d;
    d.regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The path is fine here, so the throw can only come from the name being taken already.
    EXPECT_THROW(reg.Register("DejaVuSans", d), std::invalid_argument);
    d.fallbacks = {"NoSuchFont"};
    // The name is new and the path unchanged, which leaves the unknown fallback as the cause.
    EXPECT_THROW(reg.Register("FontRegistryTestBadFallback", d), std::invalid_argument);

    const char* missing = "FontRegistryTestMissingFile";
    // Registering twice throws, so this check lets the test run repeatedly in one process.
    if (!reg.Find(missing)) {
        FontDescription m;
        m.regularPath = "/nonexistent/Font.ttf";
        reg.Register(missing, m);
    }
    TextGenerationSettings s;
    s.font = reg.Find(missing);
    TextGenerator g;
    try {
        g.Populate("a", s);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot open font /nonexistent/Font.ttf"), std::string::npos) << e.what();
    }
}

TEST(FontRegistryTest, AFullAtlasStartsAfreshWithoutSpoilingOldGlyphs) {
    GlyphAtlas atlas(64, 1);
    FontFace& face = FontRegistry::Instance().Default().Regular();
    AtlasGlyph first = atlas.Get(face, face.GlyphIndex(U'W'), 30, false, false);
    ASSERT_TRUE(first.texture);
    // The glyph's own texels, which must survive everything that follows.
    auto texels = [&] {
        std::vector<Color32> out;
        const Texture& t = *first.texture;
        // UVs are fractions of the texture, so multiplying by its size gives texels: 0.25 on a
        // 64-texel page is column 16. Reading goes through first.texture and not the atlas, so the
        // same texels are read after the page is replaced.
        int x0 = static_cast<int>(first.uvMin.x * t.Width()), y0 = static_cast<int>(first.uvMin.y * t.Height());
        for (int y = y0; y < y0 + first.height; ++y)
            for (int x = x0; x < x0 + first.width; ++x) out.push_back(t.GetPixel(x, y));
        return out;
    };
    const std::vector<Color32> before = texels();
    for (char32_t c = U'a'; c <= U'z'; ++c) atlas.Get(face, face.GlyphIndex(c), 30, false, false);
    EXPECT_EQ(atlas.Pages().size(), 1u);
    // The page count stays at one because the full page is replaced, not joined by a second one.
    EXPECT_NE(atlas.Pages()[0], first.texture) << "a 64-pixel page holds a few glyphs of 30 pixels";
    EXPECT_EQ(texels(), before);
    // Asked again, the glyph is rasterised anew into the current page.
    EXPECT_EQ(atlas.Get(face, face.GlyphIndex(U'W'), 30, false, false).texture, atlas.Pages()[0]);
}

}  // namespace
