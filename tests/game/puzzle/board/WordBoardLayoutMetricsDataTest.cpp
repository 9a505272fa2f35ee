/*
 * Checks how a word board's size in rows and columns turns into cell size, hotspot size, font
 * size, paddings and content area. One table drives the main test, mixing sizes with predefined
 * metrics and sizes worked out by formula. Two further tests pin which orientation of 7 by 6 is
 * predefined, and what the formulas do with an infinite size or a count below one.
 */
#include <climits>
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/puzzle/board/WordBoardLayoutMetricsData.h"

namespace {

// In each row the paddings and the content area add up to the board: for 5 x 5, 29 + 960 + 29 =
// 1018 across and 23 + 961 + 34 = 1018 down. A changed padding therefore needs its content
// rectangle changed too.
struct MetricsCase {
    int row, column;
    float grid, hotpot;
    int font;
    float left, right, top, bottom, width, height;
    engine::Rect content;
};

// Predefined rows (with their corrections) and computed ones.
const MetricsCase kCases[] = {
    {4, 4, 238, 160, 130, 33, 33, 29, 40, 1018, 1021, {33, 29, 952, 952}},
    {5, 5, 192, 130, 96, 29, 29, 23, 34, 1018, 1018, {29, 23, 960, 961}},
    {7, 6, 163, 106, 80, 20, 20, 16, 26, 1018, 1182, {20, 16, 978, 1140}},
    {10, 9, 109, 68, 56, 19, 19, 16, 24, 1018, 1130, {19, 16, 980, 1090}},
    // More columns than rows: the board loses one cell's height per extra column.
    {6, 7, 960.0f / 7, 3.867f * 49 - 68.67f * 7 + 372.8f, 60, 29, 29, 27.5f, 40.5f, 1018, 1028 - 960.0f / 7,
     {29, 27.5f, 960, 960.0f / 7 * 6}},
    // Tall grid with large cells: the height is fitted and the cells shrink.
    {12, 10, 87.375f, 3.867f * 100 - 68.67f * 10 + 372.8f, 57, 72.125f, 72.125f, 18.25f, 31.25f, 1018, 1098,
     {72.125f, 18.25f, 873.75f, 1048.5f}},
};

TEST(WordBoardLayoutMetricsDataTest, TableOfLayouts) {
    for (const auto& c : kCases) {
        // Names the layout in a failure message, since the expectations below are shared by the
        // whole table.
        SCOPED_TRACE(::testing::Message() << c.row << " x " << c.column);
        auto d = WordBoardLayoutMetricsData::CreateLayoutMetricsData(c.row, c.column);
        EXPECT_FLOAT_EQ(d.GridSize, c.grid);
        EXPECT_FLOAT_EQ(d.HotpotSize, c.hotpot);
        EXPECT_EQ(d.FontSize, c.font);
        EXPECT_FLOAT_EQ(d.LeftPadding, c.left);
        EXPECT_FLOAT_EQ(d.RightPadding, c.right);
        EXPECT_NEAR(d.TopPadding, c.top, 1e-3);
        EXPECT_NEAR(d.BottomPadding, c.bottom, 1e-3);
        EXPECT_FLOAT_EQ(d.BoardWidth, c.width);
        EXPECT_NEAR(d.BoardHeight, c.height, 1e-3);
        EXPECT_NEAR(d.ContentArea.x, c.content.x, 1e-3);
        EXPECT_NEAR(d.ContentArea.y, c.content.y, 1e-3);
        EXPECT_NEAR(d.ContentArea.width, c.content.width, 1e-3);
        EXPECT_NEAR(d.ContentArea.height, c.content.height, 1e-3);
    }
}

// Rows come first in these calls, so (7, 6) and (6, 7) are different boards. The second has no
// predefined row and gets 960 / 7, about 137.14, as its cell size instead of 163.
TEST(WordBoardLayoutMetricsDataTest, OnlySevenRowsBySixColumnsIsPredefined) {
    EXPECT_TRUE(WordBoardLayoutMetricsData::GetPredefinedLayoutMetricsData(7, 6).has_value());
    EXPECT_FALSE(WordBoardLayoutMetricsData::GetPredefinedLayoutMetricsData(6, 7).has_value());
    auto computed = WordBoardLayoutMetricsData::CreateLayoutMetricsData(6, 7);
    auto predefined = WordBoardLayoutMetricsData::CreateLayoutMetricsData(7, 6);
    EXPECT_NE(computed.GridSize, predefined.GridSize);
}

TEST(WordBoardLayoutMetricsDataTest, FormulasAndBadInput) {
    EXPECT_FLOAT_EQ(WordBoardLayoutMetricsData::GetGridSize(8), 120);
    // 3.133*64 - 54.33*8 + 287.2 = 53.07..., truncated.
    EXPECT_EQ(WordBoardLayoutMetricsData::GetFontSize(8), 53);
    // A size with no finite font size must still give a fixed int; a plain cast of such a float is
    // undefined in C++.
    EXPECT_EQ(WordBoardLayoutMetricsData::GetFontSize(INFINITY), INT_MIN);
    EXPECT_THROW(WordBoardLayoutMetricsData::CreateLayoutMetricsData(0, 5), std::invalid_argument);
    EXPECT_THROW(WordBoardLayoutMetricsData::CreateLayoutMetricsData(5, -1), std::invalid_argument);
}

}  // namespace
