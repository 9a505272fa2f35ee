/*
 * Works out the cell size, font, paddings and content area of a board from its rows and columns.
 * CreateLayoutMetricsData is the full route: it takes a row from the table when one matches, and
 * otherwise derives the sizes from the column count and then fits the heights. In the computed
 * case the paddings and the content area together fill the board's width and height exactly.
 */
#include "game/puzzle/board/WordBoardLayoutMetricsData.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct PredefinedLayout {
    int row, column;
    float grid, hotpot;
    std::int32_t font;
    float left, right, top, bottom, width, height;
};

// Keyed by rows x columns; the content area is derived.
constexpr std::array<PredefinedLayout, 7> kLayouts{{
    {4, 4, 238, 160, 130, 33, 33, 33, 46, 1018, 1031},   // Layout4x4
    {5, 5, 192, 130, 96, 29, 29, 27, 40, 1018, 1028},    // Layout5x5
    {6, 6, 163, 106, 80, 20, 20, 20, 32, 1018, 1029},    // Layout6x6
    {7, 6, 163, 106, 80, 20, 20, 20, 32, 1018, 1192},    // Layout7x6
    {8, 7, 140, 90, 64, 20, 20, 20, 32, 1018, 1172},     // Layout8x7
    {9, 8, 122, 80, 64, 20, 20, 20, 32, 1018, 1150},     // Layout9x8
    {10, 9, 109, 68, 56, 19, 19, 20, 30, 1018, 1140},    // Layout10x9
}};

}  // namespace

// The cells of one row share 960 units: 8 columns give 120.
float WordBoardLayoutMetricsData::GetGridSize(float dimension) { return 960.0f / dimension; }

float WordBoardLayoutMetricsData::GetHotpotSize(float dimension) {
    // A quadratic in the column count: 4 gives about 160, the same as the 4 x 4 table row.
    return 3.867f * dimension * dimension - 68.67f * dimension + 372.8f;
}

std::int32_t WordBoardLayoutMetricsData::GetFontSize(float dimension) {
    // Cut down to a whole number: 4 gives about 120.008, so 120. The upper test includes
    // 2147483648 because the largest int is one less, while -2147483648 itself still fits.
    const float size = 3.133f * dimension * dimension - 54.33f * dimension + 287.2f;
    // Out of range (infinite, NaN) gives the smallest int, as the float-to-int
    // conversion of the original platform does.
    if (!std::isfinite(size) || size >= 2147483648.0f || size < -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(size);
}

std::optional<WordBoardLayoutMetricsData> WordBoardLayoutMetricsData::GetPredefinedLayoutMetricsData(int row, int column) {
    for (const auto& l : kLayouts) {
        if (l.row != row || l.column != column) continue;
        // A row with font 0 counts as no match, which sends CreateLayoutMetricsData to the
        // formulas.
        if (l.font == 0) return std::nullopt;
        WordBoardLayoutMetricsData d;
        d.GridSize = l.grid;
        d.HotpotSize = l.hotpot;
        d.FontSize = l.font;
        d.LeftPadding = l.left;
        d.RightPadding = l.right;
        // The stored rows predate a 10-unit shorter board frame.
        d.TopPadding = l.top - 4;
        d.BottomPadding = l.bottom - 6;
        d.BoardWidth = l.width;
        d.BoardHeight = l.height - 10;
        // The trims of 4 and 6 add up to the 10 taken off the height, so the area keeps its size.
        // For 4 x 4 it is 1018 - 33 - 33 = 952 wide and 1021 - 29 - 40 = 952 high, four cells of
        // 238.
        d.ContentArea = engine::Rect(d.LeftPadding, d.TopPadding, d.BoardWidth - d.LeftPadding - d.RightPadding,
                                     d.BoardHeight - d.TopPadding - d.BottomPadding);
        return d;
    }
    return std::nullopt;
}

WordBoardLayoutMetricsData WordBoardLayoutMetricsData::CreateLayoutMetricsData(int row, int column) {
    if (row <= 0 || column <= 0) {
        throw std::invalid_argument("WordBoardLayoutMetricsData: a board needs at least one row and one column, not " +
                                    std::to_string(row) + " x " + std::to_string(column));
    }
    if (auto predefined = GetPredefinedLayoutMetricsData(row, column)) return *predefined;

    const float c = static_cast<float>(column);
    const float r = static_cast<float>(row);
    WordBoardLayoutMetricsData d;
    float g = GetGridSize(c);
    d.HotpotSize = GetHotpotSize(c);
    d.FontSize = GetFontSize(c);
    float w = g * c;
    float h = g * r;
    // Tall grids with large cells would overflow the board: fit the height
    // and shrink the cells (letters and hotspots keep their sizes).
    if (c < r && g > 70.0f) {
        // w is still about 960 here. g must follow the new height before w follows g: an h of 1030
        // on 10 rows and 8 columns would give g = 103 and w = 824.
        h = w + 70.0f + (DefaultSquareBoardHeight - w - BoardBottomMargin - BoardTopMargin) / 2.0f;
        g = h / r;
        w = g * c;
    }
    d.GridSize = g;
    d.BoardWidth = DefaultBoardWidth;
    d.LeftPadding = d.RightPadding = (DefaultBoardWidth - w) / 2.0f;
    if (c > r) {
        // Lower by one cell for each row short of a square: 5 rows and 6 columns have cells of 160
        // and a board 160 lower, which leaves the same spare height as a square board.
        d.BoardHeight = DefaultSquareBoardHeight - g * (c - r);
    } else if (c == r) {
        d.BoardHeight = DefaultSquareBoardHeight;
    } else {
        d.BoardHeight = DefaultNonSquareBoardHeight;
    }
    // Half of the height left after cells and margins; adding it above and below centres the grid
    // between the two margins.
    const float m = (d.BoardHeight - BoardBottomMargin - BoardTopMargin - h) / 2.0f;
    d.TopPadding = m + BoardTopMargin;
    d.BottomPadding = m + BoardBottomMargin;
    d.ContentArea = engine::Rect(d.LeftPadding, m + BoardTopMargin, w, h);
    return d;
}
