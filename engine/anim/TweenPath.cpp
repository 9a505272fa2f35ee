#include "engine/anim/TweenPath.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TweenPath::TweenPath(PathType type, std::vector<Vector3> points, int resolution, bool closed)
    : type_(type), points_(std::move(points)), resolution_(resolution), closed_(closed) {
    if (resolution_ < 1) throw std::invalid_argument("A path's resolution must be at least 1.");
    if (type_ == PathType::CatmullRom) {
        if (points_.size() < 2) throw std::invalid_argument("A Catmull-Rom path needs at least two points.");
        segments_ = static_cast<int>(points_.size()) - 1;
        if (closed_) {
            points_.push_back(points_.front());
            ++segments_;
        }
    } else {
        if (points_.size() < 4 || (points_.size() - 1) % 3 != 0) {
            throw std::invalid_argument(
                "A cubic Bezier path needs its waypoints in threes: waypoint, then two control points.");
        }
        if (closed_) {
            // A straight closing segment: controls on the line at its thirds.
            Vector3 from = points_[points_.size() - 3];
            Vector3 to = points_.front();
            points_.push_back(to);
            points_.push_back(Vector3::LerpUnclamped(from, to, 1.0f / 3.0f));
            points_.push_back(Vector3::LerpUnclamped(from, to, 2.0f / 3.0f));
        }
        segments_ = static_cast<int>(points_.size() - 1) / 3;
    }
    lengths_.reserve(static_cast<std::size_t>(segments_ * resolution_) + 1);
    lengths_.push_back(0.0f);
    Vector3 prev = points_.front();
    for (int s = 0; s < segments_; ++s) {
        for (int i = 1; i <= resolution_; ++i) {
            Vector3 p = CurvePoint(s, static_cast<float>(i) / static_cast<float>(resolution_));
            lengths_.push_back(lengths_.back() + Vector3::Distance(prev, p));
            prev = p;
        }
    }
}

Vector3 TweenPath::CurvePoint(int segment, float u) const {
    segment = std::clamp(segment, 0, segments_ - 1);
    if (type_ == PathType::CubicBezier) {
        // Segment s ends at the waypoint of triple s and starts at the
        // previous triple's waypoint (the start point for the first).
        std::size_t b = static_cast<std::size_t>(segment) * 3;
        const Vector3& p0 = segment == 0 ? points_[0] : points_[b - 2];
        const Vector3& end = points_[b + 1];
        const Vector3& c1 = points_[b + 2];
        const Vector3& c2 = points_[b + 3];
        float v = 1.0f - u;
        return p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + end * (u * u * u);
    }
    // Catmull-Rom over p1..p2 with neighbours p0 and p3.
    int last = static_cast<int>(points_.size()) - 1;
    auto at = [&](int i) -> Vector3 {
        if (i >= 0 && i <= last) return points_[static_cast<std::size_t>(i)];
        if (closed_) {
            // points_ repeats the start at its end; wrap over the distinct ones.
            int n = last;
            return points_[static_cast<std::size_t>(((i % n) + n) % n)];
        }
        // Mirrored ends: the phantom neighbour continues the first or last chord.
        return i < 0 ? points_[0] * 2.0f - points_[1] : points_[last] * 2.0f - points_[last - 1];
    };
    Vector3 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 TweenPath::PointAt(float percentage) const {
    if (!(percentage > 0.0f)) return points_.front();
    // The last segment's end: the last point of a Catmull-Rom path, the
    // last waypoint of a Bezier one (the start, once closed).
    if (percentage >= 1.0f) return type_ == PathType::CatmullRom ? points_.back() : points_[points_.size() - 3];
    float total = lengths_.back();
    if (total <= 0.0f) return points_.front();
    float d = percentage * total;
    // The sample piece that holds distance d, then the curve parameter within
    // it in proportion to the distance, so the point stays on the curve.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    std::size_t piece = static_cast<std::size_t>(it - lengths_.begin()) - 1;
    piece = std::min(piece, lengths_.size() - 2);
    float a = lengths_[piece], b = lengths_[piece + 1];
    float f = b > a ? (d - a) / (b - a) : 0.0f;
    int segment = static_cast<int>(piece) / resolution_;
    int sub = static_cast<int>(piece) % resolution_;
    return CurvePoint(segment, (static_cast<float>(sub) + f) / static_cast<float>(resolution_));
}

}  // namespace engine
