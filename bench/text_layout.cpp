/*
 * Times the layout of one mixed paragraph, first at a fixed font size and then with the size left
 * to best fit. Both cases start from the same settings and lay the text out once before timing, so
 * that the loops measure repeated layout rather than first use.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/TextGenerator.h"

using namespace engine;

namespace {

// Tags for bold, colour and size and a run of Chinese characters make the layout handle markup and
// more than one script.
const std::string kParagraph =
    "Swipe across the letters to find every word hidden in the grid. <b>Bonus words</b> fill the jar, and a full jar "
    "pays <color=#FFCC00>coins</color> you can spend on hints. Each day brings a new challenge with a quote to complete; "
    "finish a streak of days to earn a badge and a new background. 每日挑战 brings new words every day. "
    "Words can run in any of eight directions, forwards or backwards, so look carefully along the diagonals too. "
    "<size=60>Good luck!</size>";

TextGenerationSettings ParagraphSettings() {
    TextGenerationSettings s;
    s.fontSize = 40;
    s.pivot = {0, 1};
    s.generationExtents = {900, 1200};
    s.lineSpacing = 1.2f;
    s.textAnchor = TextAnchor::UpperCenter;
    return s;
}

// Wrapping, markup, kerning and quads of a paragraph, glyphs already in the atlas.
void BM_LayoutParagraph(benchmark::State& state) {
    TextGenerator g;
    const auto s = ParagraphSettings();
    // Without this untimed call the first pass would also pay for bringing the glyphs into the
    // atlas.
    g.Populate(kParagraph, s);
    for (auto _ : state) {
        g.Populate(kParagraph, s);
        benchmark::DoNotOptimize(g.Verts().data());
    }
    // Counts characters as items, so the rate printed is characters per second and stays
    // comparable if the paragraph changes length.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g.CharacterCount()));
}
BENCHMARK(BM_LayoutParagraph)->MeasureProcessCPUTime();

// The same paragraph fitted into a box that forces best fit well below its maximum.
void BM_LayoutParagraphBestFit(benchmark::State& state) {
    TextGenerator g;
    auto s = ParagraphSettings();
    // The width stays 900 and only the height drops, from 1200 to 400, so it is the height that
    // forces a smaller size.
    s.generationExtents = {900, 400};
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 80;
    g.Populate(kParagraph, s);
    for (auto _ : state) {
        g.Populate(kParagraph, s);
        benchmark::DoNotOptimize(g.Verts().data());
    }
    // Read after the loop, from the last layout: the size best fit settled on, between 10 and 80.
    state.counters["size"] = g.FontSizeUsedForBestFit();
}
BENCHMARK(BM_LayoutParagraphBestFit)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
