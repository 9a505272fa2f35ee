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
    double v = std::nearbyint(static_cast<double>(s) + (static_cast<double>(e) - s) * k);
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
    long long v = static_cast<long long>(base) + by;
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Drives one value through a getter and a setter. The start is read when
// the tween first runs; a getter or setter that throws kills the tween.
template <typename T>
class ValueCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    static std::shared_ptr<ValueCore> Create(Getter getter, Setter setter, T end, double duration) {
        if (!getter || !setter) throw std::invalid_argument("A tween needs a getter and a setter.");
        std::shared_ptr<ValueCore> t(new ValueCore(std::move(getter), std::move(setter), end, duration));
        TweenRunner::Instance().Add(t);
        return t;
    }

    void SetRelative(bool relative) override {
        if (captured_) throw std::logic_error("SetRelative must come before the tween starts or From.");
        relative_ = relative;
    }

    void MakeFrom(bool relative) override {
        if (captured_ || HasStarted()) throw std::logic_error("From must come before the tween starts.");
        std::optional<T> current = Read();
        if (!current) return;
        start_ = relative ? Offset(*current, end_) : end_;
        end_ = *current;
        relative_ = false;
        captured_ = true;
        Write(start_);
    }

protected:
    void Startup() override {
        if (captured_) return;
        std::optional<T> current = Read();
        if (!current) return;
        captured_ = true;
        start_ = *current;
        if (relative_) end_ = Offset(start_, end_);
    }

    void Render(long long loop, double pos, bool) override {
        double f = Fraction(loop, pos);
        double k = loopType_ == LoopType::Incremental ? static_cast<double>(loop) + f : f;
        Write(Blend(start_, end_, k));
    }

    void ReleaseClosures() override {
        TweenCore::ReleaseClosures();
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    ValueCore(Getter getter, Setter setter, T end, double duration)
        : TweenCore(duration, Ease::OutQuad), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    std::optional<T> Read() {
        std::optional<T> v;
        auto getter = getter_;
        if (!getter || !CallUser([&] { v = getter(); })) KillNow();
        return v;
    }
    void Write(T v) {
        auto setter = setter_;
        if (!setter || !CallUser([&] { setter(v); })) KillNow();
    }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool relative_ = false;
    bool captured_ = false;
};

// Drives only the alpha of a colour; the other channels are read back each
// step, so changes made to them meanwhile stay.
class AlphaCore final : public TweenCore {
public:
    using Getter = std::function<Color()>;
    using Setter = std::function<void(Color)>;

    static std::shared_ptr<AlphaCore> Create(Getter getter, Setter setter, float end, double duration) {
        if (!getter || !setter) throw std::invalid_argument("A tween needs a getter and a setter.");
        std::shared_ptr<AlphaCore> t(new AlphaCore(std::move(getter), std::move(setter), end, duration));
        TweenRunner::Instance().Add(t);
        return t;
    }

    void SetRelative(bool relative) override {
        if (captured_) throw std::logic_error("SetRelative must come before the tween starts or From.");
        relative_ = relative;
    }

    void MakeFrom(bool relative) override {
        if (captured_ || HasStarted()) throw std::logic_error("From must come before the tween starts.");
        std::optional<Color> current = Read();
        if (!current) return;
        start_ = relative ? current->a + end_ : end_;
        end_ = current->a;
        relative_ = false;
        captured_ = true;
        current->a = start_;
        Write(*current);
    }

protected:
    void Startup() override {
        if (captured_) return;
        std::optional<Color> current = Read();
        if (!current) return;
        captured_ = true;
        start_ = current->a;
        if (relative_) end_ += start_;
    }

    void Render(long long loop, double pos, bool) override {
        double f = Fraction(loop, pos);
        double k = loopType_ == LoopType::Incremental ? static_cast<double>(loop) + f : f;
        std::optional<Color> c = Read();
        if (!c) return;
        c->a = Blend(start_, end_, k);
        Write(*c);
    }

    void ReleaseClosures() override {
        TweenCore::ReleaseClosures();
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    AlphaCore(Getter getter, Setter setter, float end, double duration)
        : TweenCore(duration, Ease::OutQuad), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    std::optional<Color> Read() {
        std::optional<Color> v;
        auto getter = getter_;
        if (!getter || !CallUser([&] { v = getter(); })) KillNow();
        return v;
    }
    void Write(Color v) {
        auto setter = setter_;
        if (!setter || !CallUser([&] { setter(v); })) KillNow();
    }

    Getter getter_;
    Setter setter_;
    float start_ = 0;
    float end_;
    bool relative_ = false;
    bool captured_ = false;
};

// Moves a point along a path that starts where the value is when the tween
// first runs.
class PathCore final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    static std::shared_ptr<PathCore> Create(Getter getter, Setter setter, std::vector<Vector3> waypoints,
                                            double duration, PathType type, int resolution, bool closed) {
        if (!getter || !setter) throw std::invalid_argument("A tween needs a getter and a setter.");
        // Checks the waypoints now rather than when the tween first runs.
        std::vector<Vector3> probe{Vector3{}};
        probe.insert(probe.end(), waypoints.begin(), waypoints.end());
        (void)TweenPath(type, std::move(probe), resolution, closed);
        std::shared_ptr<PathCore> t(
            new PathCore(std::move(getter), std::move(setter), std::move(waypoints), duration, type, resolution, closed));
        TweenRunner::Instance().Add(t);
        return t;
    }

    // The path, once the tween has run (its start is read then).
    const std::optional<TweenPath>& Path() const { return path_; }

protected:
    void Startup() override {
        if (path_) return;
        std::optional<Vector3> start;
        auto getter = getter_;
        if (!getter || !CallUser([&] { start = getter(); })) return KillNow();
        std::vector<Vector3> points{*start};
        points.insert(points.end(), waypoints_.begin(), waypoints_.end());
        path_.emplace(type_, std::move(points), resolution_, closed_);
    }

    void Render(long long loop, double pos, bool) override {
        Vector3 p = path_->PointAt(Fraction(loop, pos));
        auto setter = setter_;
        if (!setter || !CallUser([&] { setter(p); })) KillNow();
    }

    void ReleaseClosures() override {
        TweenCore::ReleaseClosures();
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    PathCore(Getter getter, Setter setter, std::vector<Vector3> waypoints, double duration, PathType type,
             int resolution, bool closed)
        : TweenCore(duration, Ease::OutQuad),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          waypoints_(std::move(waypoints)),
          type_(type),
          resolution_(resolution),
          closed_(closed) {}

    Getter getter_;
    Setter setter_;
    std::vector<Vector3> waypoints_;
    PathType type_;
    int resolution_;
    bool closed_;
    std::optional<TweenPath> path_;
};

}  // namespace engine::detail
