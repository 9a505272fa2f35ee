/*
 * Models a straight line of grid cells between two end points, with its direction, angle and
 * overlap with other lines. The cells are worked out on first use and kept in _points, so a change
 * of the end points has to drop or reverse that list, as ChangeEndPoint and Reverse do.
 */
#include "game/data/levels/WordLine.h"

#include <algorithm>

namespace Gridquest::LevelDataStructure {

const std::vector<MapPosition>& WordLine::GetPoints() const {
    if (!_points) _points = GetPoints(EndPoint1, EndPoint2);
    return *_points;
}

bool WordLine::IsReverse() const {
    if (GetLineShapeType() == ShapeType::Vertical) return EndPoint2.y < EndPoint1.y;
    // A diagonal is reversed only when it runs towards both smaller x and smaller y: (3,3) to
    // (1,1) is, (3,1) to (1,3) is not.
    bool horizontalOrUp = GetLineShapeType() == ShapeType::Horizontal || EndPoint2.y < EndPoint1.y;
    return EndPoint2.x < EndPoint1.x && horizontalOrUp;
}

bool WordLine::HasReverseState() const {
    int dx = EndPoint2.x - EndPoint1.x;
    int dy = EndPoint2.y - EndPoint1.y;
    // False for diagonals on which x and y move in opposite ways; for these IsReverse is false in
    // either direction.
    return !((dx < 0 && dy > 0) || (dx > 0 && dy < 0));
}

void WordLine::Reverse() {
    std::swap(EndPoint1, EndPoint2);
    if (_points && _points->size() >= 2) std::reverse(_points->begin(), _points->end());
}

void WordLine::ChangeEndPoint(MapPosition pt1, MapPosition pt2) {
    EndPoint1 = pt1;
    EndPoint2 = pt2;
    _points.reset();
}

bool WordLine::ContainsPoint(MapPosition pos) const {
    const auto& points = GetPoints();
    return std::find(points.begin(), points.end(), pos) != points.end();
}

WordLine::ShapeType WordLine::GetLineShapeType() const {
    if (EndPoint1.x == EndPoint2.x) return ShapeType::Vertical;
    if (EndPoint1.y == EndPoint2.y) return ShapeType::Horizontal;
    return ShapeType::Diagonal;
}

// Direction counts here, unlike in IsSameLine, which also accepts swapped ends.
bool WordLine::Equals(const WordLine* line) const {
    return line != nullptr && EndPoint1 == line->EndPoint1 && EndPoint2 == line->EndPoint2;
}

bool WordLine::IsSameLine(const WordLine& line1, const WordLine& line2) {
    return (line1.EndPoint1 == line2.EndPoint1 && line1.EndPoint2 == line2.EndPoint2) ||
           (line1.EndPoint1 == line2.EndPoint2 && line1.EndPoint2 == line2.EndPoint1);
}

WordLine WordLine::CreateWordLineByPoints(std::vector<MapPosition> points) {
    WordLine line;
    if (!points.empty()) {
        line.EndPoint1 = points.front();
        line.EndPoint2 = points.back();
    }
    // The given cells are kept as they are and not recomputed, so an empty list stays empty. The
    // end points must be read before this move.
    line._points = std::move(points);
    return line;
}

std::vector<MapPosition> WordLine::GetPoints(MapPosition start, MapPosition end) {
    std::vector<MapPosition> points;
    int stepX = end.x >= start.x ? 1 : -1;
    int stepY = end.y >= start.y ? 1 : -1;
    if (start.x == end.x) {
        // The end test follows the push, so both ends are included and a line of one cell gives
        // one point.
        for (int y = start.y;; y += stepY) {
            points.push_back({start.x, y});
            if (y == end.y) break;
        }
    } else if (start.y == end.y) {
        for (int x = start.x;; x += stepX) {
            points.push_back({x, start.y});
            if (x == end.x) break;
        }
    } else {
        // A line that is not exactly diagonal stops at its shorter axis.
        for (int x = start.x, y = start.y; (stepX > 0 ? x <= end.x : x >= end.x) && (stepY > 0 ? y <= end.y : y >= end.y);
             x += stepX, y += stepY) {
            points.push_back({x, y});
        }
    }
    return points;
}

// Only a shared cell counts: (0,0)-(1,1) and (0,1)-(1,0) cross between cells and give false.
bool WordLine::IsIntersected(const WordLine& line1, const WordLine& line2) {
    for (const auto& p : line1.GetPoints()) {
        if (line2.ContainsPoint(p)) return true;
    }
    return false;
}

// Snaps to steps of 45 degrees, counterclockwise with y growing downwards: (0,0) to (2,-2) gives
// 45, and (0,0) to (3,1) gives 315. Two equal end points give 90.
int WordLine::GetLineDegree(const WordLine& line) {
    int dx = line.EndPoint2.x - line.EndPoint1.x;
    int dy = line.EndPoint2.y - line.EndPoint1.y;
    if (dx == 0) return dy <= 0 ? 90 : 270;
    if (dy == 0) return dx < 0 ? 180 : 0;
    if (dx < 0) return dy <= 0 ? 135 : 225;
    return dy <= 0 ? 45 : 315;
}

}  // namespace Gridquest::LevelDataStructure
