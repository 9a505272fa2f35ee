#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

// The geometry of the letter board for one grid size, in the level screen's
// reference units (the board is 1018 wide). The board renderer keeps one
// copy per level; every position, hotspot test and line length on the board
// comes from it.
struct WordBoardLayoutMetricsData {
    float GridSize = 0;
    float HotpotSize = 0;
    std::int32_t FontSize = 0;
    float LeftPadding = 0;
    float RightPadding = 0;
    float TopPadding = 0;
    float BottomPadding = 0;
    float BoardWidth = 0;
    float BoardHeight = 0;
    // x and y from the board's top-left corner, y downward.
    engine::Rect ContentArea;

    static constexpr float DefaultBoardWidth = 1018;
    static constexpr float DefaultSquareBoardHeight = 1028;
    static constexpr float DefaultNonSquareBoardHeight = 1098;
    static constexpr float BoardTopMargin = 9;
    static constexpr float BoardBottomMargin = 22;

    // The predefined layout for exactly this pair, else the computed one.
    // Throws std::invalid_argument unless both counts are positive.
    static WordBoardLayoutMetricsData CreateLayoutMetricsData(int row, int column);
    // None when the pair has no predefined layout (or its font size is 0).
    static std::optional<WordBoardLayoutMetricsData> GetPredefinedLayoutMetricsData(int row, int column);

    static float GetGridSize(float dimension);
    static float GetHotpotSize(float dimension);
    static std::int32_t GetFontSize(float dimension);
};
