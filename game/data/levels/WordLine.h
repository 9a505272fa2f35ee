#pragma once
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Record.h"

namespace Gridquest::LevelDataStructure {

// A grid cell: x is the column (0 at the left), y the row (0 at the top).
struct MapPosition {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const MapPosition&) const = default;
    QM_FIELDS(MapPosition, x, y)
};

struct LineColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const LineColor&) const = default;
    QM_FIELDS(LineColor, r, g, b, a)
};

// Where one answer word lies: from the cell of its first letter to the cell
// of its last.
class WordLine {
public:
    enum class ShapeType { Horizontal = 0, Vertical = 1, Diagonal = 2 };

    MapPosition EndPoint1;
    MapPosition EndPoint2;
    LineColor Color;

    WordLine() = default;
    WordLine(MapPosition start, MapPosition end) : EndPoint1(start), EndPoint2(end) {}

    const std::vector<MapPosition>& GetPoints() const;
    bool IsReverse() const;
    bool HasReverseState() const;
    void Reverse();
    void ChangeEndPoint(MapPosition pt1, MapPosition pt2);
    bool ContainsPoint(MapPosition pos) const;
    ShapeType GetLineShapeType() const;
    bool IsSameLine(const WordLine& another) const { return IsSameLine(*this, another); }
    // End points equal in order; a line and its reverse are not Equal.
    bool Equals(const WordLine* line) const;
    bool IsIntersected(const WordLine& another) const { return IsIntersected(*this, another); }
    int GetDegree() const { return GetLineDegree(*this); }

    static bool IsSameLine(const WordLine& line1, const WordLine& line2);
    static WordLine CreateWordLineByPoints(std::vector<MapPosition> points);
    static std::vector<MapPosition> GetPoints(MapPosition start, MapPosition end);
    static bool IsIntersected(const WordLine& line1, const WordLine& line2);
    static int GetLineDegree(const WordLine& line);

    static constexpr auto Fields() {
        return std::tuple{engine::Field("EndPoint1", &WordLine::EndPoint1),
                          engine::Field("EndPoint2", &WordLine::EndPoint2), engine::Field("Color", &WordLine::Color)};
    }

private:
    // Built on first use; the end points are public fields, so a caller that
    // sets them directly must go through ChangeEndPoint to refresh this.
    mutable std::optional<std::vector<MapPosition>> _points;
};

}  // namespace Gridquest::LevelDataStructure
