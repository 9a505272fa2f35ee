// Level files and saved word maps: the codec, the reader and the checks a
// map passes before play (as the level catalogue reads them), then the
// queries level play makes of a map that passed them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "game/data/levels/DataScrambler.h"
#include "game/data/levels/LevelFileCodec.h"
#include "game/data/levels/WordMapCheck.h"

using namespace Gridquest::LevelDataStructure;

namespace {

void Play(const WordMap& map) {
    std::map<std::string, std::vector<WordLine>> repeats;
    map.CheckIfAnswerWordRepeat(repeats);
    map.GetConfusedWordCharIndexes();
    map.GetAnswerWordCharIndexes();
    map.GetSortedPromptWordsAndIndexesForNonSentence();
    map.GetWholeDiscourse();
    map.GetCurrentDiscourse({0, 2});
    for (const auto& line : map.Lines) {
        map.GetPromptWordByWordLine(line);
        map.GetMapCharsByWordLine(line);
        map.GetPotentialWordLinesByMapPosition(line.EndPoint1, static_cast<int>(line.GetPoints().size()));
    }
    // What play saves reads back as the same map.
    WordMap back = LevelFileCodec::ReadWordMap(LevelFileCodec::DecodeSavedMap(LevelFileCodec::EncodeSavedMap(map)));
    if (!FindUnplayableReason(back).empty() || back.Lines.size() != map.Lines.size() || back.CharID != map.CharID) {
        __builtin_trap();
    }
}

void Read(const std::string& json) {
    try {
        WordMap map = LevelFileCodec::ReadWordMap(json);
        if (FindUnplayableReason(map).empty()) Play(map);
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataScrambler::Bytes bytes(data, data + size);
    Read(DataScrambler::DecodeText(bytes));  // a level file
    // A saved map: Base64 of the same.
    try {
        Read(LevelFileCodec::DecodeSavedMap(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const std::exception&) {
    }
    return 0;
}
