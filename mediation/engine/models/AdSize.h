#pragma once

namespace Tarnwick::Core {

// A banner's size in density-independent pixels, with the three sizes every
// network shares.
class AdSize {
public:
    AdSize(int width, int height) : _width(width), _height(height) {}
    virtual ~AdSize() = default;

    int Width() const { return _width; }
    int Height() const { return _height; }

    static const AdSize Banner;           // 320 x 50
    static const AdSize LeaderBoard;      // 728 x 90
    static const AdSize MediumRectangle;  // 300 x 250

private:
    int _width;
    int _height;
};

inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::LeaderBoard{728, 90};
inline const AdSize AdSize::MediumRectangle{300, 250};

}  // namespace Tarnwick::Core
