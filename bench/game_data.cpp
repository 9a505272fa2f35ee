/*
 * Measures the CPU cost of the game's data work: building the bonus-word lexicon, asking it for a
 * word, and loading a level's word map. Both lexicon benchmarks share one decoded copy of the
 * dictionary text, while the level benchmark needs the asset catalogue and config tables opened
 * first. These set-ups run once per process and ahead of the timed loops.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/File.h"
#include "game/data/config/BonusWordLexicon.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/DataScrambler.h"
#include "game/data/levels/LevelDataManager.h"

using GameFramework::Config::BonusWordLexicon;
using GameFramework::Config::ConfigTables;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(QM_SOURCE_DIR) / "assets";

const std::string& DictionaryText() {
    // Reading and decoding happen on the first call only. Callers fetch the text before their
    // loops, so neither step is timed.
    static const std::string text = [] {
        auto bytes = engine::File::ReadAllBytes(kAssets / "Config/WordDictionary.json");
        return DataScrambler::DecodeText(bytes);
    }();
    return text;
}

void OpenCatalogue() {
    // The static initialiser keeps the set-up to one run, though the level benchmark is entered
    // for each argument and possibly repeatedly for each.
    static bool opened = [] {
        engine::AssetCatalog::Instance().Initialize(kAssets);
        ConfigTables::Instance().Init();
        return true;
    }();
    (void)opened;
}

// Parsing the shipped word list and building the lexicon, as start-up does.
void BM_LexiconLoad(benchmark::State& state) {
    const std::string& text = DictionaryText();
    for (auto _ : state) {
        // Built and destroyed inside the loop, so freeing the lexicon is part of the measured
        // time.
        BonusWordLexicon lexicon(text);
        benchmark::DoNotOptimize(lexicon.Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LexiconLoad)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One swipe's question: half of the words are in the lexicon, half not.
void BM_LexiconLookUp(benchmark::State& state) {
    BonusWordLexicon lexicon(DictionaryText());
    const std::vector<std::string> words = {"garden", "QUILL", "marsh", "xqzt", "Lantern", "brnw", "river", "oooo"};
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps over the eight words, so i = 9 asks for "QUILL" again.
        benchmark::DoNotOptimize(lexicon.Contains(words[i++ % words.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LexiconLookUp)->MeasureProcessCPUTime();

// A level's word map from its file: catalogue load, unscramble, JSON, model.
void BM_LevelLoad(benchmark::State& state) {
    OpenCatalogue();
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto map = LevelDataManager::LoadRealWordMapConfig(level, LevelMode::Classic);
        benchmark::DoNotOptimize(map.CharID.data());
    }
}
BENCHMARK(BM_LevelLoad)->MeasureProcessCPUTime()->Arg(1)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
