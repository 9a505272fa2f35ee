#pragma once

namespace Gridquest::LevelDataStructure {

// The kind of a level; the numbers are stored in level files.
enum class GridquestType { Theme = 0, Antonym = 1, Synonym = 2, Sentence = 3, Rhyme = 4 };

}  // namespace Gridquest::LevelDataStructure

enum class LevelMode { Classic = 0, DailyChallenge = 1 };
