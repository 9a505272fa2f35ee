/*
 * Animates a value through a getter and a setter that the caller supplies. Create builds a tween
 * and hands it to TweenRunner; Startup then reads the start value, and Render turns a loop and
 * position into a fraction and writes the blended value or path point. AccessorCore wraps both
 * user calls, so a failing one kills the tween. The start is captured once, and the relative and
 * From settings must be made before that.
 */
#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/anim/TweenPath.h"
#include "engine/anim/detail/TweenCore.h"
#include "engine/anim/detail/TweenRunner.h"
#include "engine/core/Math.h"

namespace engine::detail {

// start + (end - start) * k, exactly `end` at k == 1 (so a tween lands on
// its end value whatever the rounding).
inline float Blend(float s, float e, double k) { return k == 1.0 ? e : s + (e - s) * static_cast<float>(k); }
inline double Blend(double s, double e, double k) { return k == 1.0 ? e : s + (e - s) * k; }
// Whole steps, rounded half to even as the engine rounds.
inline int Blend(int s, int e, double k) {
    if (k == 1.0) return e;
    // Halves go to the even neighbour in the default rounding mode: 0 to 5 at k 0.5 is 2.5 and
    // gives 2, while 0 to 7 is 3.5 and gives 4. Subtracting in double keeps e - s from overflowing
    // int.
    double v = std::nearbyint(static_cast<double>(s) + (static_cast<double>(e) - s) * k);
    // An incremental loop passes k above 1, so v can leave int's range, where the cast below would
    // be undefined.
    v = std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(v);
}
inline Vector2 Blend(Vector2 s, Vector2 e, double k) { return {Blend(s.x, e.x, k), Blend(s.y, e.y, k)}; }
inline Vector3 Blend(Vector3 s, Vector3 e, double k) {
    return {Blend(s.x, e.x, k), Blend(s.y, e.y, k), Blend(s.z, e.z, k)};
}
inline Color Blend(Color s, Color e, double k) {
    return {Blend(s.r, e.r, k), Blend(s.g, e.g, k), Blend(s.b, e.b, k), Blend(s.a, e.a, k)};
}

template <typename T>
T Offset(T base, T by) {
    return base + by;
}
template <>
inline int Offset(int base, int by) {
    // Summed in the wider type and then clamped, so the largest int plus 1 stays the largest int
    // instead of overflowing.
    long long v = static_cast<long long>(base) + by;
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A tween that reads and writes one value through a getter and a setter.
// A getter or setter that throws kills the tween.
template <typename T>
class AccessorCore : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

protected:
    AccessorCore(Getter getter, Setter setter, double duration)
        : TweenCore(duration, Ease::OutQuad), getter_(std::move(getter)), setter_(std::move(setter)) {
        // Tests the members, because the parameters have already been moved from.
        if (!getter_ || !setter_) throw std::invalid_argument("A tween needs a getter and a setter.");
    }

    // Gives an empty result after killing the tween when the getter is gone or its call fails;
    // callers must then stop. The getter is called through a local copy, since ReleaseClosures may
    // clear the member while the call is still running.
    std::optional<T> Read() {
        std::optional<T> v;
        auto getter = getter_;
        if (!getter || !CallUser([&] { v = getter(); })) KillNow();
        return v;
    }
    // Uses a local copy of the setter for the same reason as Read.
    void Write(T v) {
        auto setter = setter_;
        if (!setter || !CallUser([&] { setter(v); })) KillNow();
    }

    void ReleaseClosures() override {
        TweenCore::ReleaseClosures();
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    Getter getter_;
    Setter setter_;
};

// Drives one value from its start (read when the tween first runs) to an end.
template <typename T>
class ValueCore final : public AccessorCore<T> {
    using Base = AccessorCore<T>;

public:
    static std::shared_ptr<ValueCore> Create(typename Base::Getter getter, typename Base::Setter setter, T end,
                                             double duration) {
        // The constructor is private, so a tween is always born in a shared_ptr, which the
        // runner's list needs.
        std::shared_ptr<ValueCore> t(new ValueCore(std::move(getter), std::move(setter), end, duration));
        TweenRunner::Instance().Add(t);
        return t;
    }

    void SetRelative(bool relative) override {
        // After capture end_ is already absolute, and the flag would no longer be read.
        if (captured_) throw std::logic_error("SetRelative must come before the tween starts or From.");
        relative_ = relative;
    }

    // Turns the tween round: the given value becomes the start, the current one the end, and the
    // start is written at once. With a current value of 10 and an end_ of 3, it runs from 3 to 10,
    // or from 13 to 10 when relative.
    void MakeFrom(bool relative) override {
        if (captured_ || this->HasStarted()) throw std::logic_error("From must come before the tween starts.");
        std::optional<T> current = this->Read();
        if (!current) return;
        start_ = relative ? Offset(*current, end_) : end_;
        end_ = *current;
        relative_ = false;
        // Makes Startup return early; otherwise it would read back the value written below as a
        // new start.
        captured_ = true;
        this->Write(start_);
    }

protected:
    // Fixes the start and makes a relative end absolute: a current value of 10 with a relative end
    // of 5 runs to 15. A failed read leaves captured_ false.
    void Startup() override {
        if (captured_) return;
        std::optional<T> current = this->Read();
        if (!current) return;
        captured_ = true;
        start_ = *current;
        if (relative_) end_ = Offset(start_, end_);
    }

    void Render(long long loop, double pos, bool) override {
        double f = this->Fraction(loop, pos);
        // Incremental loops carry on where the last one ended: from 0 to 10, loop 2 at fraction
        // 0.5 gives k 2.5 and writes 25.
        double k = this->loopType_ == LoopType::Incremental ? static_cast<double>(loop) + f : f;
        this->Write(Blend(start_, end_, k));
    }

private:
    ValueCore(typename Base::Getter getter, typename Base::Setter setter, T end, double duration)
        : Base(std::move(getter), std::move(setter), duration), end_(end) {}

    T start_{};
    // An offset from the start while a relative tween is not yet captured, an absolute value
    // afterwards.
    T end_;
    bool relative_ = false;
    bool captured_ = false;
};

// Moves a point along a path that starts where the value is when the tween
// first runs.
class PathCore final : public AccessorCore<Vector3> {
public:
    static std::shared_ptr<PathCore> Create(Getter getter, Setter setter, std::vector<Vector3> waypoints,
                                            double duration, PathType type, int resolution, bool closed) {
        // Checks the waypoints now rather than when the tween first runs.
        std::vector<Vector3> probe{Vector3{}};
        // The origin stands in for the start value, which is not known yet. The path built from
        // these points is discarded; only its constructor's checks matter.
        probe.insert(probe.end(), waypoints.begin(), waypoints.end());
        (void)TweenPath(type, std::move(probe), resolution, closed);
        std::shared_ptr<PathCore> t(
            new PathCore(std::move(getter), std::move(setter), std::move(waypoints), duration, type, resolution, closed));
        TweenRunner::Instance().Add(t);
        return t;
    }

protected:
    void Startup() override {
        // A repeated call keeps the first path and its start point.
        if (path_) return;
        std::optional<Vector3> start = Read();
        if (!start) return;
        std::vector<Vector3> points{*start};
        points.insert(points.end(), waypoints_.begin(), waypoints_.end());
        path_.emplace(type_, std::move(points), resolution_, closed_);
    }

    // Relies on Startup having built path_. Unlike ValueCore, it adds no whole loops to the
    // fraction.
    void Render(long long loop, double pos, bool) override { Write(path_->PointAt(Fraction(loop, pos))); }

private:
    PathCore(Getter getter, Setter setter, std::vector<Vector3> waypoints, double duration, PathType type,
             int resolution, bool closed)
        : AccessorCore(std::move(getter), std::move(setter), duration),
          waypoints_(std::move(waypoints)),
          type_(type),
          resolution_(resolution),
          closed_(closed) {}

    std::vector<Vector3> waypoints_;
    PathType type_;
    int resolution_;
    bool closed_;
    std::optional<TweenPath> path_;
};

}  // namespace engine::detail
