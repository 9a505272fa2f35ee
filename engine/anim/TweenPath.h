#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType {
    // Through every point. The open ends continue as if mirrored, so the
    // curve leaves the first point heading for the second.
    CatmullRom,
    // After the start point, points come in threes: a waypoint, then the
    // control point near the previous waypoint, then the control point near
    // this one (the curve of one segment is previous, first control, second
    // control, waypoint).
    CubicBezier,
};

// A path sampled into straight pieces, `resolution` per curve segment, so
// that it can be travelled at constant speed.
class TweenPath {
public:
    // `points` starts with the start point. Closing a Catmull-Rom path wraps
    // the curve round through the start; closing a Bezier path adds a straight
    // segment back to the start. Too few points, a Bezier list not in threes,
    // or a resolution below 1 fail with std::invalid_argument.
    TweenPath(PathType type, std::vector<Vector3> points, int resolution = 10, bool closed = false);

    PathType Type() const { return type_; }
    bool IsClosed() const { return closed_; }
    int Resolution() const { return resolution_; }
    int SegmentCount() const { return segments_; }
    // The length of the sampled path.
    float Length() const { return lengths_.back(); }

    // The point at `percentage` (0..1, clamped) of the path's length: the
    // start at 0, the last point (the start again when closed) at 1.
    Vector3 PointAt(float percentage) const;
    // The point of curve segment `segment` at its own parameter `u` (0..1).
    Vector3 CurvePoint(int segment, float u) const;

private:
    PathType type_;
    std::vector<Vector3> points_;
    int resolution_;
    bool closed_;
    int segments_ = 0;
    std::vector<float> lengths_;  // distance along the path at each sample
};

}  // namespace engine
