/*
 * Looks for the first thing that would keep a level from being played to its end and words it as a
 * message. The tests run in a fixed order, because later ones rely on earlier ones: sizes are
 * bounded before they are multiplied, list lengths are matched before they are indexed together,
 * and end points are checked before cells are listed. The WordMap checks only say yes or no, so
 * where an answer is at fault this code finds which one to name.
 */
#include "game/data/levels/WordMapCheck.h"

#include <cstdlib>

#include "engine/core/Utf8.h"

namespace Gridquest::LevelDataStructure {

namespace {

std::string Cell(MapPosition p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// An answer as a message shows it: quoted, and cut short.
std::string Answer(const WordMap& map, std::size_t i) {
    std::string word = map.AnswerWords[i];
    if (word.size() > 24) {
        // Steps back while the first byte cut off is a UTF-8 continuation byte, so no character is
        // split. If a two-byte character fills bytes 23 and 24, the cut moves from 24 to 23 and
        // leaves it out whole.
        std::size_t cut = 24;
        while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
        word = word.substr(0, cut) + "...";
    }
    return "answer " + std::to_string(i) + " (\"" + word + "\")";
}

bool OnGrid(const WordMap& map, MapPosition p) { return p.x >= 0 && p.y >= 0 && p.x < map.Column && p.y < map.Row; }

}  // namespace

std::string FindUnplayableReason(const WordMap& map) {
    // Comes first because it also keeps Row * Column, used below, at 144 or less.
    if (map.Row < 1 || map.Column < 1 || map.Row > MaxGridSide || map.Column > MaxGridSide) {
        return "the grid is " + std::to_string(map.Row) + " x " + std::to_string(map.Column) +
               "; a board lays out 1 to " + std::to_string(MaxGridSide) + " cells a side";
    }
    if (!map.CheckMapDimensionAndCharMapConsistency()) {
        return "the grid has " + std::to_string(map.CharID.size()) + " letters for " + std::to_string(map.Row * map.Column) +
               " cells";
    }
    if (map.Lines.empty()) return "it has no answer lines";
    // Limits the pairwise comparison of lines further down to a small number.
    if (map.Lines.size() > map.CharID.size()) {
        return std::to_string(map.Lines.size()) + " answers on a grid of " + std::to_string(map.CharID.size()) + " cells";
    }
    // Answer() indexes AnswerWords by line number, so the lengths must agree before the loop.
    if (map.Lines.size() != map.AnswerWords.size()) {
        return std::to_string(map.AnswerWords.size()) + " answers for " + std::to_string(map.Lines.size()) + " lines";
    }
    // Before any cell list is built: an end point far off the grid would
    // make one of millions of cells.
    for (std::size_t i = 0; i < map.Lines.size(); ++i) {
        const WordLine& line = map.Lines[i];
        const std::string which = Answer(map, i);
        if (!OnGrid(map, line.EndPoint1) || !OnGrid(map, line.EndPoint2)) {
            return which + " runs from " + Cell(line.EndPoint1) + " to " + Cell(line.EndPoint2) + ", off the grid";
        }
        const int dx = std::abs(line.EndPoint2.x - line.EndPoint1.x);
        const int dy = std::abs(line.EndPoint2.y - line.EndPoint1.y);
        // A straight line has one difference of 0 or both equal: (0, 0) to (3, 3) passes, (0, 0)
        // to (3, 1) does not.
        if (dx != 0 && dy != 0 && dx != dy) {
            return which + " runs from " + Cell(line.EndPoint1) + " to " + Cell(line.EndPoint2) + ", not a straight line";
        }
        // Comparing with earlier lines only tests each pair once and names the later answer as the
        // duplicate.
        for (std::size_t j = 0; j < i; ++j) {
            if (WordLine::IsSameLine(line, map.Lines[j])) {
                return which + " lies on the line of answer " + std::to_string(j);
            }
        }
    }
    if (!map.CheckAnswerWordAndLineConsistency() || !map.CheckCharMapAndAnswerWordConsistency()) {
        for (std::size_t i = 0; i < map.Lines.size(); ++i) {
            const std::string letters = map.GetMapCharsByWordLine(map.Lines[i]);
            if (letters != engine::Utf8::ToUpper(map.AnswerWords[i])) {
                return Answer(map, i) + " reads \"" + letters + "\" on the grid";
            }
        }
    }
    if (!map.CheckAnswerWordAndPromptWordConsistency()) return "the prompts do not match the answers";
    if (!map.CheckIfPromptWordValid()) return "a prompt is empty";
    // An empty string is the sign of a playable level, so each fault above must return some text.
    return {};
}

}  // namespace Gridquest::LevelDataStructure
