#pragma once
#include <cstddef>
#include <functional>
#include <typeinfo>

namespace Tarnwick::Core {

// A banner's size in density-independent pixels, with the three sizes every
// network shares. Sizes of a derived type (an adaptive banner's, say) equal
// only sizes of their own type.
class AdSize {
public:
    AdSize(int width, int height) : _width(width), _height(height) {}
    virtual ~AdSize() = default;
    AdSize(const AdSize&) = default;
    AdSize& operator=(const AdSize&) = default;

    int Width() const { return _width; }
    int Height() const { return _height; }

    static const AdSize Banner;           // 320 x 50
    static const AdSize LeaderBoard;      // 728 x 90
    static const AdSize MediumRectangle;  // 300 x 250

    bool Equals(const AdSize& other) const {
        return typeid(*this) == typeid(other) && _width == other._width && _height == other._height;
    }
    // Two missing sizes are equal; a missing one equals no size.
    static bool Equals(const AdSize* left, const AdSize* right) {
        if (left == nullptr || right == nullptr) return left == right;
        return left->Equals(*right);
    }
    friend bool operator==(const AdSize& left, const AdSize& right) { return left.Equals(right); }

    int GetHashCode() const {
        // Wraps as a 32-bit hash does.
        auto hash = (781u ^ static_cast<unsigned>(_width)) * 11u;
        return static_cast<int>(hash ^ static_cast<unsigned>(_height));
    }

    bool IsBannerOrLeaderBoard() const { return Equals(Banner) || Equals(LeaderBoard); }
    bool IsMediumRectangle() const { return Equals(MediumRectangle); }
    // One of the three shared sizes.
    bool Supported() const { return IsBannerOrLeaderBoard() || IsMediumRectangle(); }

private:
    int _width;
    int _height;
};

inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::LeaderBoard{728, 90};
inline const AdSize AdSize::MediumRectangle{300, 250};

}  // namespace Tarnwick::Core

template <>
struct std::hash<Tarnwick::Core::AdSize> {
    std::size_t operator()(const Tarnwick::Core::AdSize& size) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(size.GetHashCode()));
    }
};
