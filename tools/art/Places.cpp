/*
 * Paints place pictures and round badges from a scene description. ReadScene turns a line of words
 * into a Scene; PaintPlace and PaintBadge then draw it, seeding their choices from the place's
 * name so a repeat call gives the same picture. PaintPlace works from back to front, as later
 * shapes cover earlier ones: sky, sun or moon, clouds, far ranges, water, landmark, near land,
 * trees, edge shading. Its steps share one random sequence, so a draw added or removed in one step
 * changes what the later steps get. Skylines are functions of x that land, snow and trees sample.
 */
#include "tools/art/Places.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Colours of one time of day. The first three run down the sky, `haze` is what distant land fades
// towards, and `land` is the base from which the ranges, the landmark and the near ground are
// mixed.
struct Sky {
    Color top, middle, horizon, sun, land, haze;
};

// Time of day sets the light; the season tints the land.
Sky SkyFor(int time, int season) {
    // Indexed by `time`, 0 to 3, with no range check here. The hex strings are parsed once, on the
    // first call.
    static const Sky times[4] = {
        {Hex("#3B4A8C"), Hex("#C58AB8"), Hex("#FFC9A0"), Hex("#FFE9C2"), Hex("#6A6F95"), Hex("#F6C6B5")},  // dawn
        {Hex("#2F7FD1"), Hex("#7FC0EE"), Hex("#D9F1FF"), Hex("#FFFBEA"), Hex("#5E8C6A"), Hex("#CFE8F5")},  // day
        {Hex("#2B2D6E"), Hex("#D0607A"), Hex("#FFB36B"), Hex("#FFE0A0"), Hex("#5A4660"), Hex("#F2A08A")},  // dusk
        {Hex("#0B1030"), Hex("#1E2A5E"), Hex("#3E4F86"), Hex("#F4F1DE"), Hex("#1F2A40"), Hex("#3A4A78")},  // night
    };
    static const Color seasons[4] = {Hex("#7DBE6A"), Hex("#4E9A4A"), Hex("#C7813A"), Hex("#C9D6E3")};
    Sky s = times[time];
    // At night the season takes a fifth of the mix instead of just over half, so the land stays
    // dark.
    s.land = Mix(s.land, seasons[season], time == 3 ? 0.2f : 0.55f);
    return s;
}

Color Darker(Color c, float t) { return Mix(c, Color::Black(), t); }

// Box, Tri and Quad build outlines for Paint::Fill. Points must go round the edge in order, in
// either direction. Paint::Quad is a different call, which takes a colour for each corner.
Shape Box(float x, float y, float w, float h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }
Shape Tri(Vector2 a, Vector2 b, Vector2 c) { return {a, b, c}; }
Shape Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) { return {a, b, c, d}; }
// Rotates about a point. With y pointing down, a positive angle turns clockwise on the screen: a
// quarter turn takes a point on the right to below the centre.
Shape Turned(Shape s, Vector2 about, float radians) {
    const float c = std::cos(radians), n = std::sin(radians);
    for (auto& p : s) {
        float x = p.x - about.x, y = p.y - about.y;
        p = {about.x + x * c - y * n, about.y + x * n + y * c};
    }
    return s;
}

using Profile = std::function<float(float)>;

// A band of land from its skyline down to `bottom`, lit at the top: thin
// strips down to the skyline's lowest point, one quad for the body below.
void Land(Paint& p, const Profile& top, float bottom, Color crest, Color base, float step = 4) {
    // `high` is the smallest y, so the highest point on the screen, and `low` the largest. The
    // scan runs one step further right than the strips below, because a strip also samples its
    // right edge.
    float high = bottom, low = -1e9f;
    for (float x = -step; x < p.Width() + 2 * step; x += step) high = std::min(high, top(x)), low = std::max(low, top(x));
    // A skyline that dips under `bottom` must not push the body quad below it.
    low = std::min(low, bottom);
    // Shades by height over the whole band: with `high` at 100 and `bottom` at 300, y = 200 gets
    // an even mix. The floor of 1 avoids dividing by zero when the band has no height.
    auto at = [&](float y) { return Mix(crest, base, (y - high) / std::max(1.0f, bottom - high)); };
    for (float x = -step; x < p.Width() + step; x += step) {
        float a = top(x), b = top(x + step);
        if (a >= low && b >= low) continue;
        // Strips reach one pixel past `low`, under the body quad, so that no seam shows between
        // the two.
        const Vector2 corners[4] = {{x, a}, {x + step, b}, {x + step, low + 1}, {x, low + 1}};
        const Color colors[4] = {at(a), at(b), at(low + 1), at(low + 1)};
        p.Quad(corners, colors);
    }
    const float w = static_cast<float>(p.Width());
    const Vector2 body[4] = {{-step, low}, {w + step, low}, {w + step, bottom}, {-step, bottom}};
    const Color colors[4] = {at(low), at(low), base, base};
    p.Quad(body, colors);
}

// Snow caps on whatever of the skyline rises above `line`: each reaches
// part of the way down to it, with a ragged lower edge.
void Snow(Paint& p, const Profile& top, float line, Color snow) {
    // Pass the same profile that Land was given, and call this after Land, or the caps will not
    // sit on the range or will be painted over.
    const float step = 3;
    // The two sines move the share between 0.24 and 0.60. For a skyline at 100 and a line at 200,
    // the snow ends somewhere from 124 to 160.
    auto edge = [&](float x) {
        float t = top(x);
        return t + (line - t) * (0.42f + 0.12f * std::sin(x * 0.37f) + 0.06f * std::sin(x * 1.13f));
    };
    for (float x = 0; x < p.Width(); x += step) {
        float a = top(x), b = top(x + step);
        if (a >= line && b >= line) continue;
        // Where one end of the strip is below the line, `edge` comes out above the skyline there.
        // Taking the larger y closes the strip to a point at that end.
        const Vector2 corners[4] = {{x, a}, {x + step, b}, {x + step, std::max(b, edge(x + step))}, {x, std::max(a, edge(x))}};
        const Color colors[4] = {snow, snow, WithAlpha(snow, 0.9f), WithAlpha(snow, 0.9f)};
        p.Quad(corners, colors);
    }
}

// Builds a skyline as a function from x to y. Random draws happen here, and the returned function
// holds copies of them, so sampling it again gives the same y and does not advance `rng`. `base`
// is the y the land rises from and `height` its scale; a higher point has a smaller y.
Profile MakeProfile(const std::string& land, Seeded& rng, float base, float height, float width) {
    const float f1 = rng.Range(1.5f, 3.0f), f2 = rng.Range(4, 7), f3 = rng.Range(9, 14);
    const float p1 = rng.Range(0, 6.28f), p2 = rng.Range(0, 6.28f), p3 = rng.Range(0, 6.28f);
    // The weights add up to 1, so the wave stays between -1 and 1. Slow, medium and fast sines
    // give broad hills with smaller bumps on them.
    auto wave = [=](float x) {
        float u = x / width;
        return 0.55f * std::sin(u * f1 * 2 * kPi * 0.5f + p1) + 0.3f * std::sin(u * f2 * kPi + p2) + 0.15f * std::sin(u * f3 * kPi + p3);
    };
    if (land == "mountains") {
        // Peaks of their own heights at uneven spacing, joined by straight
        // flanks with a rocky jitter.
        std::vector<Vector2> peaks;
        // Starts left of the picture and runs to 1.4 widths, so flanks cross both edges. A round
        // adds a peak and then a lower point to its right, with `y` holding a share of the height,
        // not a coordinate.
        for (float x = -width * rng.Range(0.05f, 0.3f); x < width * 1.4f; x += width * rng.Range(0.12f, 0.34f)) {
            peaks.push_back({x, rng.Range(0.35f, 1.0f)});
            peaks.push_back({x + width * rng.Range(0.05f, 0.14f), rng.Range(0.05f, 0.4f)});
        }
        return [=](float x) {
            // Finds the segment that holds x, stopping at the last one for an x beyond the points.
            std::size_t i = 1;
            while (i + 1 < peaks.size() && peaks[i].x < x) ++i;
            const Vector2 a = peaks[i - 1], b = peaks[i];
            // A peak may start a little left of the valley before it, 0.12 of the width against
            // 0.14, so the divisor is held at 1 or more and t at 0 to 1.
            float t = std::clamp((x - a.x) / std::max(1.0f, b.x - a.x), 0.0f, 1.0f);
            float v = a.y + (b.y - a.y) * t + 0.04f * std::sin(x * 0.21f + p3) + 0.03f * std::sin(x * 0.53f + p2);
            return base - height * (0.25f + 0.75f * v);
        };
    }
    if (land == "karst") {
        // Cuts the width into 5 to 8 equal cells, one tower in each. `k` is the cell's number and
        // `t` the position across it.
        const float peaks = rng.Range(5, 8), phase = rng.Range(0, 1);
        return [=](float x) {
            float u = x / width * peaks + phase;
            float t = u - std::floor(u);
            float k = std::floor(u);
            // The sine of the cell number acts as a cheap hash, giving a tower one height, from
            // 0.6 to 1, across its whole cell.
            float tall = 0.6f + 0.4f * std::abs(std::sin(k * 12.9898f + p1));
            // The power below 1 makes the sides steep and the top broad: a tenth of the way in,
            // the sine is 0.31 but the result is about 0.49.
            return base - height * tall * (0.3f + 0.7f * std::pow(std::sin(t * kPi), 0.6f)) - height * 0.05f * wave(x);
        };
    }
    if (land == "canyon") {
        return [=](float x) {
            float v = wave(x);
            // Cuts the wave flat at both ends to make mesas and a valley floor. In between it is a
            // ramp: v = -0.05 gives 0.15 / 0.3 = 0.5, half of the rise.
            float mesa = v > 0.1f ? 1.0f : v > -0.2f ? (v + 0.2f) / 0.3f : 0.0f;
            return base - height * (0.25f + 0.7f * mesa);
        };
    }
    if (land == "sea") return [=](float) { return base; };
    // Scales down the gentler lands: for a height of 100, desert rises at most 35 above the base
    // and hills 80. A name with no case above gets the hills' shape.
    const float flat = land == "desert" || land == "savanna" ? 0.35f : land == "fields" ? 0.5f : 0.8f;
    return [=](float x) { return base - height * flat * (0.5f + 0.5f * wave(x)); };
}

// Landmarks, standing on `ground` at `cx`, `size` tall, in one colour
// with a lighter accent for windows and lit faces.
void Landmark(Paint& p, const std::string& mark, float cx, float ground, float size, Color c, Color lit, Seeded& rng) {
    // Offsets below are fractions of the size, and y grows downwards: with ground 500 and size
    // 100, `ground - s * 0.55f` is 445. Parts that should hide others must be painted later. The
    // windmills and the town draw from `rng` and the other marks do not, so giving one of those a
    // random part would change the rest of its picture.
    const float s = size;
    if (mark == "tower") {
        p.Fill(Quad({cx - s * 0.3f, ground}, {cx - s * 0.2f, ground}, {cx - s * 0.03f, ground - s * 0.55f}, {cx - s * 0.1f, ground - s * 0.55f}), c);
        p.Fill(Quad({cx + s * 0.2f, ground}, {cx + s * 0.3f, ground}, {cx + s * 0.1f, ground - s * 0.55f}, {cx + s * 0.03f, ground - s * 0.55f}), c);
        p.Fill(Box(cx - s * 0.22f, ground - s * 0.3f, s * 0.44f, s * 0.035f), c);
        p.Fill(Box(cx - s * 0.13f, ground - s * 0.57f, s * 0.26f, s * 0.03f), c);
        p.Fill(Quad({cx - s * 0.09f, ground - s * 0.55f}, {cx + s * 0.09f, ground - s * 0.55f}, {cx + s * 0.025f, ground - s * 0.95f}, {cx - s * 0.025f, ground - s * 0.95f}), c);
        p.Fill(Box(cx - s * 0.008f, ground - s, s * 0.016f, s * 0.06f), c);
    } else if (mark == "castle" || mark == "abbey") {
        float w = s * 0.9f;
        p.Fill(Box(cx - w / 2, ground - s * 0.4f, w, s * 0.4f), c);
        // Seven battlements at w / 6.5 apart and w / 14 wide: the last ends at about 0.994 of the
        // wall, just inside its right edge.
        for (int i = 0; i < 7; ++i) p.Fill(Box(cx - w / 2 + i * w / 6.5f, ground - s * 0.45f, w / 14, s * 0.06f), c);
        // Pairs of sideways offset, as a share of the wall's width, and height, as a share of the
        // size. The roof adds another 0.22.
        const float towers[3][2] = {{-0.45f, 0.7f}, {0.45f, 0.65f}, {0.05f, 0.9f}};
        for (auto& t : towers) {
            float tx = cx + t[0] * w, th = s * t[1];
            p.Fill(Box(tx - s * 0.07f, ground - th, s * 0.14f, th), c);
            p.Fill(Tri({tx - s * 0.1f, ground - th}, {tx + s * 0.1f, ground - th}, {tx, ground - th - s * 0.22f}), c);
            p.Fill(Box(tx - s * 0.015f, ground - th * 0.7f, s * 0.03f, s * 0.06f), lit);
        }
        if (mark == "abbey") p.Fill(Tri({cx - w * 0.8f, ground}, {cx + w * 0.8f, ground}, {cx, ground - s * 0.25f}), c);
    } else if (mark == "pyramids") {
        const float sizes[3][2] = {{-0.45f, 0.55f}, {0.1f, 1.0f}, {0.7f, 0.7f}};
        for (auto& q : sizes) {
            float px = cx + q[0] * s, h = s * q[1];
            p.Fill(Tri({px - h, ground}, {px + h, ground}, {px, ground - h}), c);
            // The lit face shares the apex and the right corner with the pyramid and covers most
            // of its right half, which leaves the left side dark.
            p.Fill(Tri({px, ground - h}, {px + h, ground}, {px + h * 0.15f, ground}), lit);
        }
    } else if (mark == "steps") {
        for (int i = 0; i < 6; ++i) {
            float w = s * (1.3f - i * 0.19f), h = s * 0.12f;
            // The extra pixel makes a tier overlap the one below, so the background does not show
            // through the joint.
            p.Fill(Box(cx - w / 2, ground - (i + 1) * h, w, h + 1), i % 2 ? c : Mix(c, lit, 0.35f));
        }
        p.Fill(Box(cx - s * 0.12f, ground - s * 0.86f, s * 0.24f, s * 0.16f), c);
        p.Fill(Box(cx - s * 0.04f, ground - s * 0.8f, s * 0.08f, s * 0.1f), lit);
    } else if (mark == "temple") {
        float w = s * 1.1f;
        p.Fill(Box(cx - w / 2, ground - s * 0.08f, w, s * 0.08f), c);
        // The first column starts at -0.45 of the width and the seventh ends at about 0.447, so
        // the row looks centred under the beam.
        for (int i = 0; i < 7; ++i) p.Fill(Box(cx - w * 0.45f + i * w * 0.142f, ground - s * 0.5f, s * 0.05f, s * 0.42f), c);
        p.Fill(Box(cx - w * 0.5f, ground - s * 0.6f, w, s * 0.1f), c);
        p.Fill(Tri({cx - w * 0.52f, ground - s * 0.6f}, {cx + w * 0.52f, ground - s * 0.6f}, {cx, ground - s * 0.78f}), c);
    } else if (mark == "domes") {
        p.Fill(Box(cx - s * 0.45f, ground - s * 0.35f, s * 0.9f, s * 0.35f), c);
        p.Fill(Ellipse(cx, ground - s * 0.5f, s * 0.22f, s * 0.2f), c);
        p.Fill(Tri({cx - s * 0.05f, ground - s * 0.66f}, {cx + s * 0.05f, ground - s * 0.66f}, {cx, ground - s * 0.82f}), c);
        for (int side = -1; side <= 1; side += 2) {
            p.Fill(Ellipse(cx + side * s * 0.3f, ground - s * 0.38f, s * 0.09f, s * 0.08f), c);
            float mx = cx + side * s * 0.62f;
            p.Fill(Box(mx - s * 0.025f, ground - s * 0.7f, s * 0.05f, s * 0.7f), c);
            p.Fill(Ellipse(mx, ground - s * 0.72f, s * 0.04f, s * 0.04f), c);
        }
        p.Fill(Ellipse(cx, ground - s * 0.18f, s * 0.07f, s * 0.11f), lit);
    } else if (mark == "pagoda") {
        for (int i = 0; i < 5; ++i) {
            // A storey rises 0.17 but is 0.18 tall with its roof, so the next one covers the join.
            // Widths shrink from 0.75 to 0.31 of the size.
            float y = ground - i * s * 0.17f, w = s * (0.75f - i * 0.11f);
            p.Fill(Box(cx - w * 0.35f, y - s * 0.12f, w * 0.7f, s * 0.12f), c);
            p.Fill(Quad({cx - w * 0.62f, y - s * 0.12f}, {cx + w * 0.62f, y - s * 0.12f}, {cx + w * 0.4f, y - s * 0.18f}, {cx - w * 0.4f, y - s * 0.18f}), c);
            p.Fill(Box(cx - w * 0.05f, y - s * 0.1f, w * 0.1f, s * 0.05f), lit);
        }
        p.Fill(Box(cx - s * 0.01f, ground - s, s * 0.02f, s * 0.18f), c);
    } else if (mark == "spires") {
        for (int i = 0; i < 6; ++i) {
            // The squared sine keeps the heights between 0.6 and 1. It depends on the index alone,
            // so the group has the same outline in different places.
            float x = cx + (i - 2.5f) * s * 0.13f, h = s * (0.6f + 0.4f * std::sin(i * 1.1f + 0.5f) * std::sin(i * 1.1f + 0.5f));
            p.Fill(Box(x - s * 0.045f, ground - h * 0.8f, s * 0.09f, h * 0.8f), c);
            p.Fill(Tri({x - s * 0.045f, ground - h * 0.8f}, {x + s * 0.045f, ground - h * 0.8f}, {x, ground - h}), c);
        }
        p.Fill(Box(cx - s * 0.4f, ground - s * 0.3f, s * 0.8f, s * 0.3f), c);
    } else if (mark == "clocktower") {
        p.Fill(Box(cx - s * 0.6f, ground - s * 0.28f, s * 0.9f, s * 0.28f), c);
        for (int i = 0; i < 8; ++i) p.Fill(Tri({cx - s * 0.58f + i * s * 0.11f, ground - s * 0.28f}, {cx - s * 0.54f + i * s * 0.11f, ground - s * 0.28f}, {cx - s * 0.56f + i * s * 0.11f, ground - s * 0.36f}), c);
        p.Fill(Box(cx + s * 0.22f, ground - s * 0.8f, s * 0.16f, s * 0.8f), c);
        p.Fill(Tri({cx + s * 0.2f, ground - s * 0.8f}, {cx + s * 0.4f, ground - s * 0.8f}, {cx + s * 0.3f, ground - s}), c);
        p.Fill(Circle(cx + s * 0.3f, ground - s * 0.68f, s * 0.055f), lit);
    } else if (mark == "stones") {
        for (int i = 0; i < 5; ++i) {
            float x = cx + (i - 2) * s * 0.26f, h = s * (i % 2 ? 0.38f : 0.45f);
            p.Fill(Box(x - s * 0.05f, ground - h, s * 0.1f, h), c);
            p.Fill(Box(x + s * 0.04f, ground - h, s * 0.14f, h), c);
            // The lintel spans both uprights of its pair. It goes on the even, taller pairs and
            // leaves the odd ones bare.
            if (i % 2 == 0) p.Fill(Box(x - s * 0.07f, ground - h - s * 0.07f, s * 0.28f, s * 0.07f), c);
        }
    } else if (mark == "bridge") {
        for (int side = -1; side <= 1; side += 2) {
            float tx = cx + side * s * 0.35f;
            p.Fill(Box(tx - s * 0.07f, ground - s * 0.75f, s * 0.14f, s * 0.75f), c);
            p.Fill(Tri({tx - s * 0.08f, ground - s * 0.75f}, {tx + s * 0.08f, ground - s * 0.75f}, {tx, ground - s * 0.92f}), c);
            p.Fill(Box(tx - s * 0.02f, ground - s * 0.55f, s * 0.04f, s * 0.08f), lit);
            // `side` mirrors the outline and so reverses its winding, which Fill accepts.
            p.Fill(Quad({tx + side * s * 0.06f, ground - s * 0.6f}, {tx + side * s * 0.07f, ground - s * 0.58f}, {tx + side * s * 0.65f, ground - s * 0.25f}, {tx + side * s * 0.65f, ground - s * 0.27f}), c);
        }
        p.Fill(Box(cx - s * 1.1f, ground - s * 0.25f, s * 2.2f, s * 0.06f), c);
        p.Fill(Box(cx - s * 0.28f, ground - s * 0.62f, s * 0.56f, s * 0.04f), c);
    } else if (mark == "windmills") {
        for (int i = 0; i < 3; ++i) {
            float x = cx + (i - 1) * s * 0.6f, h = s * (i == 1 ? 0.7f : 0.5f);
            p.Fill(Quad({x - h * 0.16f, ground}, {x + h * 0.16f, ground}, {x + h * 0.1f, ground - h}, {x - h * 0.1f, ground - h}), c);
            p.Fill(Ellipse(x, ground - h, h * 0.12f, h * 0.1f), c);
            // Four blades look the same after a quarter turn, so a spin of up to a quarter covers
            // the different positions.
            float spin = rng.Range(0, kPi / 2);
            for (int b = 0; b < 4; ++b) {
                // The blade is built pointing straight up from the hub and then turned about it.
                // Its lower end must stay at the hub, or the four would not meet.
                p.Fill(Turned(Box(x - h * 0.03f, ground - h - h * 0.7f, h * 0.06f, h * 0.7f), {x, ground - h}, spin + b * kPi / 2), c);
            }
            p.Fill(Box(x - h * 0.03f, ground - h * 0.4f, h * 0.06f, h * 0.12f), lit);
        }
    } else if (mark == "sails") {
        for (int i = 0; i < 4; ++i) {
            float x = cx + (i - 1.5f) * s * 0.28f, h = s * (0.7f - std::abs(i - 1.5f) * 0.12f);
            Shape shell;
            // Eleven points climb a quarter sine, and the single point added after the loop brings
            // the outline back to its base.
            for (int k = 0; k <= 10; ++k) {
                float t = k / 10.0f;
                shell.push_back({x - s * 0.2f + t * s * 0.38f, ground - s * 0.2f - h * 0.8f * std::sin(t * kPi * 0.5f) * (1 - t * 0.15f)});
            }
            shell.push_back({x + s * 0.2f, ground - s * 0.2f});
            p.Fill(shell, Mix(lit, Color::White(), 0.5f));
        }
        // Painted after the shells because it is slightly taller than their base, 0.22 against
        // 0.2, and hides their feet.
        p.Fill(Box(cx - s * 0.7f, ground - s * 0.22f, s * 1.4f, s * 0.22f), c);
    } else if (mark == "arena") {
        p.Fill(Quad({cx - s * 0.7f, ground}, {cx + s * 0.7f, ground}, {cx + s * 0.6f, ground - s * 0.55f}, {cx - s * 0.45f, ground - s * 0.62f}), c);
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 8; ++i) {
                float x = cx - s * 0.5f + i * s * 0.14f, y = ground - s * (0.15f + row * 0.16f);
                p.Fill(Box(x, y - s * 0.08f, s * 0.06f, s * 0.08f), lit);
                p.Fill(Ellipse(x + s * 0.03f, y - s * 0.08f, s * 0.03f, s * 0.025f), lit);
            }
        }
    } else if (mark == "church") {
        for (int i = 0; i < 3; ++i) {
            float w = s * (0.7f - i * 0.2f), y = ground - i * s * 0.26f;
            p.Fill(Box(cx - w * 0.4f, y - s * 0.2f, w * 0.8f, s * 0.2f), c);
            p.Fill(Tri({cx - w * 0.55f, y - s * 0.18f}, {cx + w * 0.55f, y - s * 0.18f}, {cx, y - s * 0.4f}), c);
        }
        p.Fill(Box(cx - s * 0.04f, ground - s * 0.14f, s * 0.08f, s * 0.14f), lit);
    } else if (mark == "pillars") {
        for (int i = 0; i < 3; ++i) {
            // The comparison counts as 0 or 1, so the middle pillar is 0.8 tall and its neighbours
            // 0.55.
            float x = cx + (i - 1) * s * 0.42f, h = s * (0.55f + 0.25f * (i == 1));
            p.Fill(RoundRect(x - s * 0.14f, ground - h, s * 0.28f, h + 2, s * 0.12f), c);
        }
        p.Fill(Box(cx - s * 0.08f, ground - s * 0.9f, s * 0.16f, s * 0.1f), c);
        p.Fill(Tri({cx - s * 0.1f, ground - s * 0.9f}, {cx + s * 0.1f, ground - s * 0.9f}, {cx, ground - s * 0.98f}), c);
        p.Fill(Box(cx - s * 0.02f, ground - s * 0.86f, s * 0.04f, s * 0.04f), lit);
    } else if (mark == "rock") {
        // Fixed colours are used here in place of `c`, so the rock stays red at different times of
        // day. It reaches 0.08 of the size below the ground, which sinks its rounded lower
        // corners.
        p.Fill(RoundRect(cx - s * 0.9f, ground - s * 0.42f, s * 1.8f, s * 0.5f, s * 0.2f), Hex("#B5532E"));
        p.Fill(RoundRect(cx - s * 0.86f, ground - s * 0.42f, s * 1.7f, s * 0.12f, s * 0.12f), WithAlpha(Hex("#E0895A"), 0.8f));
    } else if (mark == "volcano") {
        p.Fill(Quad({cx - s * 1.4f, ground}, {cx + s * 1.4f, ground}, {cx + s * 0.16f, ground - s}, {cx - s * 0.16f, ground - s}), c);
        p.Fill(Quad({cx - s * 0.16f, ground - s}, {cx + s * 0.16f, ground - s}, {cx + s * 0.45f, ground - s * 0.72f}, {cx - s * 0.45f, ground - s * 0.72f}), Hex("#F4F7FB"));
    } else if (mark == "wall") {
        for (int i = 0; i < 9; ++i) {
            float x0 = cx - s * 1.5f + i * s * 0.34f, y0 = ground - s * 0.3f * std::sin(i * 0.7f) - s * 0.1f;
            // The right end uses the formula of the next segment's left end, with i + 1, so the
            // segments join without a gap. Change both together.
            float x1 = x0 + s * 0.34f, y1 = ground - s * 0.3f * std::sin((i + 1) * 0.7f) - s * 0.1f;
            p.Fill(Quad({x0, y0}, {x1, y1}, {x1, y1 + s * 0.09f}, {x0, y0 + s * 0.09f}), c);
            if (i % 3 == 0) p.Fill(Box(x0 - s * 0.05f, y0 - s * 0.12f, s * 0.1f, s * 0.2f), c);
        }
    } else if (mark == "terraces") {
        p.Fill(Tri({cx + s * 0.1f, ground - s * 0.3f}, {cx + s * 0.9f, ground}, {cx + s * 0.45f, ground - s * 1.0f}), c);
        for (int i = 0; i < 5; ++i) {
            float w = s * (1.1f - i * 0.17f);
            p.Fill(Box(cx - w / 2 - s * 0.2f, ground - (i + 1) * s * 0.08f, w, s * 0.08f + 1), i % 2 ? c : Mix(c, lit, 0.3f));
        }
        for (int i = 0; i < 4; ++i) p.Fill(Box(cx - s * 0.45f + i * s * 0.12f, ground - s * 0.5f, s * 0.07f, s * 0.08f), c);
    } else if (mark == "boat") {
        p.Fill(Quad({cx - s * 0.3f, ground - s * 0.1f}, {cx + s * 0.3f, ground - s * 0.1f}, {cx + s * 0.22f, ground}, {cx - s * 0.22f, ground}), c);
        p.Fill(Box(cx - s * 0.01f, ground - s * 0.6f, s * 0.02f, s * 0.5f), c);
        p.Fill(Tri({cx + s * 0.02f, ground - s * 0.58f}, {cx + s * 0.02f, ground - s * 0.14f}, {cx + s * 0.28f, ground - s * 0.14f}), lit);
    } else if (mark == "town" || !mark.empty()) {
        float x = cx - s * 1.2f;
        // Houses are laid from left to right until 2.4 sizes are filled. At size 100 a house and
        // its gap take 15.5 to 27.5 pixels, so a town has 9 to 16 houses.
        while (x < cx + s * 1.2f) {
            float w = s * rng.Range(0.14f, 0.26f), h = s * rng.Range(0.16f, 0.42f);
            p.Fill(Box(x, ground - h, w, h), c);
            if (rng.Next() < 0.6f) {
                p.Fill(Tri({x - w * 0.08f, ground - h}, {x + w * 1.08f, ground - h}, {x + w / 2, ground - h - w * 0.55f}), c);
            } else {
                p.Fill(Ellipse(x + w / 2, ground - h, w * 0.4f, w * 0.35f), c);
            }
            for (float wy = ground - h + s * 0.05f; wy < ground - s * 0.06f; wy += s * 0.09f) {
                // A window row may stay dark. The number is drawn in either case, so the choice
                // does not change how many draws the town uses.
                if (rng.Next() < 0.6f) p.Fill(Box(x + w * 0.3f, wy, w * 0.18f, s * 0.04f), lit);
            }
            x += w + s * 0.015f;
        }
    }
}

// `x` and `ground` mark the foot of the trunk, and `h` scales the tree. Palms and blossoms draw
// from `rng`, the other kinds do not.
void Tree(Paint& p, const std::string& kind, float x, float ground, float h, Color c, Seeded& rng) {
    if (kind == "pines") {
        p.Fill(Box(x - h * 0.03f, ground - h * 0.25f, h * 0.06f, h * 0.25f), c);
        for (int i = 0; i < 3; ++i) {
            float y = ground - h * (0.2f + i * 0.27f), w = h * (0.32f - i * 0.07f);
            p.Fill(Tri({x - w, y}, {x + w, y}, {x, y - h * 0.42f}), c);
        }
    } else if (kind == "palms") {
        float lean = rng.Range(-0.25f, 0.25f) * h;
        for (int i = 0; i < 6; ++i) {
            float t0 = i / 6.0f, t1 = (i + 1) / 6.0f;
            // The lean grows with the square of the height, so the trunk leaves the ground upright
            // and bends towards the top: halfway up it has moved a quarter of the lean.
            float x0 = x + lean * t0 * t0, x1 = x + lean * t1 * t1;
            p.Fill(Quad({x0 - h * 0.025f, ground - h * t0 * 0.8f}, {x0 + h * 0.025f, ground - h * t0 * 0.8f}, {x1 + h * 0.02f, ground - h * t1 * 0.8f}, {x1 - h * 0.02f, ground - h * t1 * 0.8f}), c);
        }
        Vector2 top{x + lean, ground - h * 0.8f};
        for (int i = 0; i < 7; ++i) {
            // Fans seven fronds from the left, over the top, to the right. A frond is built to the
            // right of the crown and turned about it; negative angles point up because y grows
            // downwards.
            float a = -kPi * 0.95f + i * kPi * 0.95f / 6;
            p.Fill(Turned(Ellipse(top.x + h * 0.2f, top.y, h * 0.22f, h * 0.045f), top, a + 0.15f * std::sin(i * 2.0f)), c);
        }
    } else if (kind == "acacia") {
        p.Fill(Quad({x - h * 0.03f, ground}, {x + h * 0.03f, ground}, {x + h * 0.08f, ground - h * 0.6f}, {x + h * 0.03f, ground - h * 0.6f}), c);
        p.Fill(Ellipse(x + h * 0.05f, ground - h * 0.66f, h * 0.42f, h * 0.1f), c);
        p.Fill(Ellipse(x + h * 0.15f, ground - h * 0.72f, h * 0.28f, h * 0.07f), c);
    } else if (kind == "bamboo") {
        for (int i = 0; i < 3; ++i) {
            float sx = x + (i - 1) * h * 0.07f, sh = h * (0.9f + 0.1f * i);
            p.Fill(Box(sx - h * 0.012f, ground - sh, h * 0.024f, sh), c);
            for (int k = 1; k < 5; ++k) {
                float y = ground - sh * k / 5;
                // Odd leaves turn by -0.5 and point right, even ones by 0.5 plus half a turn and
                // point left. Both kinds rise from the stem.
                p.Fill(Turned(Ellipse(sx + h * 0.07f, y, h * 0.07f, h * 0.015f), {sx, y}, (k % 2 ? -0.5f : 0.5f) + (k % 2 ? 0 : kPi)), c);
            }
        }
    } else {
        // Takes "round" and any kind without a case above. Blossoms keep their own trunk and petal
        // colours; the rest is one silhouette in `c`.
        const bool blossom = kind == "blossoms";
        p.Fill(Box(x - h * 0.04f, ground - h * 0.45f, h * 0.08f, h * 0.45f), blossom ? Hex("#4A2F35") : c);
        const Color leaf = blossom ? Hex("#F6A9C8") : c;
        const float blobs[5][3] = {{0, 0.62f, 0.26f}, {-0.2f, 0.5f, 0.2f}, {0.2f, 0.52f, 0.21f}, {-0.08f, 0.78f, 0.18f}, {0.12f, 0.74f, 0.18f}};
        for (auto& b : blobs) p.Fill(Circle(x + b[0] * h, ground - b[1] * h, b[2] * h), leaf);
        if (blossom) {
            for (int i = 0; i < 8; ++i) p.Fill(Circle(x + rng.Range(-0.3f, 0.3f) * h, ground - rng.Range(0.45f, 0.85f) * h, h * 0.04f), Hex("#FFE0EC"));
        }
    }
}

}  // namespace

// Words may come in any order. One found in neither list, and not a flag, is the landmark, so a
// new land or tree has to be added here too. For example "sea palms town" gives land "sea", trees
// "palms", mark "town" and water. A second land or tree replaces the first, while a second
// landmark throws.
Scene ReadScene(const std::string& words) {
    static const std::vector<std::string> lands = {"mountains", "hills", "desert", "sea", "canyon", "karst", "savanna", "fields"};
    static const std::vector<std::string> trees = {"pines", "round", "palms", "acacia", "blossoms", "bamboo"};
    Scene s;
    std::istringstream in(words);
    for (std::string w; in >> w;) {
        if (std::find(lands.begin(), lands.end(), w) != lands.end()) s.land = w;
        else if (std::find(trees.begin(), trees.end(), w) != trees.end()) s.trees = w;
        else if (w == "water") s.water = true;
        else if (w == "snow") s.snow = true;
        else if (w == "night") s.night = true;
        else if (w == "aurora") s.aurora = s.night = true;
        else if (s.mark.empty()) s.mark = w;
        else throw std::invalid_argument("scene \"" + words + "\": a second landmark \"" + w + "\"");
    }
    if (s.land == "sea") s.water = true;
    return s;
}

Seeded::Seeded(const std::string& name) {
    // FNV-1a of the name, then xorshift.
    std::uint64_t h = 1469598103934665603ull;
    // Reading the bytes as unsigned gives names with non-ASCII characters the same seed whether
    // plain char is signed or not.
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    // Xorshift maps 0 to 0, so a zero seed would make Next return 0 for ever.
    state_ = h ? h : 1;
}

float Seeded::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // Keeps the top 24 bits, which a float holds exactly. The result can be 0 but not 1: the
    // largest is 16777215 / 16777216. Pure integer steps up to here make the sequence the same
    // everywhere.
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
}

engine::Texture PaintPlace(const std::string& name, const Scene& scene, int width, int height) {
    Seeded rng(name);
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    // A scene that fixes the time or the season skips that draw, so adding "night" or "snow" to a
    // place also shifts its later choices.
    int time = scene.night ? 3 : rng.Pick(3);
    int season = scene.snow ? 3 : rng.Pick(3);
    // Maps 0 and 2 to autumn, 1 and 3 to summer. A desert with snow therefore has summer's tint.
    if (scene.land == "desert" || scene.land == "savanna") season = 2 - (season % 2) * 1;  // dry: summer or autumn
    Sky sky = SkyFor(time, season);
    Paint p(width, height, 2);

    // For a height of 1000 the horizon lies between 500 and 580. Most heights further down are
    // measured from it, so the layers move together.
    const float horizon = H * rng.Range(0.5f, 0.58f);
    // Sky in two bands, then what lights it.
    {
        const Vector2 a[4] = {{0, 0}, {W, 0}, {W, H * 0.3f}, {0, H * 0.3f}};
        const Color ca[4] = {sky.top, sky.top, sky.middle, sky.middle};
        p.Quad(a, ca);
        const Vector2 b[4] = {{0, H * 0.3f}, {W, H * 0.3f}, {W, horizon + 2}, {0, horizon + 2}};
        const Color cb[4] = {sky.middle, sky.middle, sky.horizon, sky.horizon};
        p.Quad(b, cb);
        // Fills from the horizon to the bottom edge, so gaps between the ranges and the near land
        // show haze and the picture has no clear pixels.
        const Vector2 c[4] = {{0, horizon}, {W, horizon}, {W, H}, {0, H}};
        const Color cc[4] = {sky.horizon, sky.horizon, sky.haze, sky.haze};
        p.Quad(c, cc);
    }
    if (time == 3) {
        for (int i = 0; i < 90; ++i) {
            p.Fill(Circle(rng.Range(0, W), rng.Range(0, horizon * 0.8f), rng.Range(0.6f, 1.8f)), WithAlpha(Color::White(), rng.Range(0.4f, 0.95f)));
        }
    }
    if (scene.aurora) {
        for (int i = 0; i < 5; ++i) {
            float x0 = rng.Range(-0.2f, 0.8f) * W, y0 = H * rng.Range(0.08f, 0.2f), span = W * rng.Range(0.4f, 0.7f);
            for (int k = 0; k < 24; ++k) {
                float t = k / 24.0f, t1 = (k + 1) / 24.0f, x = x0 + span * t, x1 = x0 + span * t1;
                // A strip's right edge uses the formula of the next one's left edge, which keeps
                // the curtain whole. The light is strongest at its lower edge.
                float y = y0 + H * 0.06f * std::sin(t * 5 + i), y1 = y0 + H * 0.06f * std::sin(t1 * 5 + i);
                const Vector2 q[4] = {{x, y}, {x1, y1}, {x1, y1 + H * 0.22f}, {x, y + H * 0.22f}};
                const Color green = Hex(i % 2 ? "#5CF2A8" : "#7FE0FF");
                const Color cq[4] = {WithAlpha(green, 0), WithAlpha(green, 0), WithAlpha(green, 0.28f), WithAlpha(green, 0.28f)};
                p.Quad(q, cq);
            }
        }
    }
    // By day the sun stands high, otherwise it is close to the horizon. With the horizon at 540
    // that is 135 to 270 by day and 297 to 459 at other times.
    const float sunX = W * rng.Range(0.15f, 0.85f), sunY = horizon * rng.Range(time == 1 ? 0.25f : 0.55f, time == 1 ? 0.5f : 0.85f);
    const float sunR = W * (time == 3 ? 0.05f : 0.075f);
    p.Glow(sunX, sunY, sunR * 4, WithAlpha(sky.sun, time == 3 ? 0.18f : 0.4f));
    p.Fill(Circle(sunX, sunY, sunR), sky.sun);
    if (time == 3) {
        // A crescent: the sky's own colour over most of the disc.
        Color behind = sunY < H * 0.3f ? Mix(sky.top, sky.middle, sunY / (H * 0.3f)) : Mix(sky.middle, sky.horizon, (sunY - H * 0.3f) / (horizon - H * 0.3f));
        // `behind` repeats the two sky bands painted above, including their border at 0.3 of the
        // height. If those bands change, it must change with them, or the dark part of the moon
        // will show as a disc.
        p.Fill(Circle(sunX + sunR * 0.45f, sunY - sunR * 0.25f, sunR * 0.85f), behind);
    }
    if (time != 3) {
        for (int i = 0, n = 3 + rng.Pick(3); i < n; ++i) {
            float cx = rng.Range(-0.1f, 1.1f) * W, cy = rng.Range(0.06f, 0.4f) * H, s = W * rng.Range(0.07f, 0.13f);
            // Opaque puffs over a shaded underside, so they read as one cloud.
            const Color cloud = Mix(Color::White(), sky.horizon, 0.2f), under = Mix(cloud, sky.middle, 0.35f);
            // The last term is 0, 1, 1, 1, 0 for the five puffs, which lifts the middle three. All
            // undersides go first; painted in pairs, a puff's shade would fall on its neighbour.
            for (int k = 0; k < 5; ++k) p.Fill(Ellipse(cx + (k - 2) * s * 0.6f, cy + s * 0.08f - s * 0.25f * (k % 2 + (k == 2)), s * 0.55f, s * 0.4f), under);
            for (int k = 0; k < 5; ++k) p.Fill(Ellipse(cx + (k - 2) * s * 0.6f, cy - s * 0.04f - s * 0.25f * (k % 2 + (k == 2)), s * 0.5f, s * 0.36f), cloud);
        }
    }

    // Ranges from far to near, each less hazy.
    const bool water = scene.water;
    const float waterline = horizon + H * 0.08f;
    const std::string far = scene.land == "sea" || scene.land == "fields" || scene.land == "savanna" || scene.land == "desert"
                                ? (scene.land == "desert" ? "desert" : "hills")
                                : scene.land;
    // Both ranges may have the same kind of land, but the second continues the random sequence and
    // so gets another outline. It is also lower and stands nearer.
    Profile back = MakeProfile(far, rng, horizon + H * 0.02f, H * 0.22f, W);
    Profile middle = MakeProfile(far, rng, horizon + H * 0.07f, H * 0.16f, W);
    const Color farColor = Mix(sky.land, sky.haze, 0.6f), midColor = Darker(Mix(sky.land, sky.haze, 0.22f), 0.08f);
    if (scene.land != "sea") {
        // The ranges run 4 pixels past the waterline. The water is painted later and covers that
        // strip, so no gap opens between them.
        Land(p, back, waterline + 4, farColor, Mix(farColor, sky.haze, 0.5f));
        // The random draw comes last in the test, so it is used up by mountains without snow and
        // by no other land. About half of those get caps on the far range; the middle range needs
        // the "snow" word.
        if (scene.land == "mountains" && (scene.snow || season == 3 || rng.Next() < 0.5f)) Snow(p, back, horizon - H * 0.1f, Mix(Color::White(), sky.haze, 0.3f));
        Land(p, middle, waterline + 4, midColor, Mix(midColor, sky.haze, 0.45f));
        if (scene.land == "mountains" && scene.snow) Snow(p, middle, horizon - H * 0.02f, Mix(Color::White(), sky.haze, 0.15f));
    } else {
        Profile islands = MakeProfile("hills", rng, horizon + H * 0.02f, H * 0.05f, W);
        Land(p, [&](float x) { return std::min(islands(x) + H * 0.03f, waterline); }, waterline + 2, farColor, farColor);
    }
    // A haze where the land meets the sky.
    {
        const Vector2 q[4] = {{0, horizon - H * 0.05f}, {W, horizon - H * 0.05f}, {W, waterline + 4}, {0, waterline + 4}};
        const Color cq[4] = {WithAlpha(sky.haze, 0), WithAlpha(sky.haze, 0), WithAlpha(sky.haze, 0.45f), WithAlpha(sky.haze, 0.45f)};
        p.Quad(q, cq);
    }

    const float markX = W * rng.Range(0.35f, 0.65f);
    const Color markColor = Darker(Mix(sky.land, sky.haze, 0.25f), 0.35f);
    // Dusk and night, times 2 and 3, get warm lit windows; dawn and day get a pale tint of the
    // horizon.
    const Color lit = time >= 2 ? Hex("#FFD27A") : Mix(sky.horizon, Color::White(), 0.4f);
    float ground = water ? waterline : H * 0.74f;
    if (water) {
        // The water mirrors the sky and the ranges, broken by ripples.
        const float bottom = H;  // the near land covers its lower part
        const Vector2 q[4] = {{0, waterline}, {W, waterline}, {W, bottom}, {0, bottom}};
        const Color deep = Darker(Mix(sky.middle, sky.top, 0.5f), 0.15f);
        const Color cq[4] = {Mix(sky.horizon, deep, 0.3f), Mix(sky.horizon, deep, 0.3f), deep, deep};
        p.Quad(q, cq);
        if (scene.land != "sea") {
            Land(p, [&](float x) { return 2 * waterline - middle(x); }, waterline, WithAlpha(midColor, 0.0f), WithAlpha(midColor, 0.45f));
        }
        // The path of light below the sun. The gradient ends where the box does, so its alpha
        // reaches 0 at the lower edge and no line shows there.
        p.Fill(Box(sunX - sunR * 0.8f, waterline, sunR * 1.6f, (bottom - waterline) * 0.6f),
               Gradient{WithAlpha(sky.sun, 0.35f), WithAlpha(sky.sun, 0), waterline, waterline + (bottom - waterline) * 0.6f});
        for (int i = 0; i < 40; ++i) {
            float y = rng.Range(waterline + 4, bottom), len = W * rng.Range(0.03f, 0.12f), x = rng.Range(-0.05f, 1.0f) * W;
            // Ripples thicken towards the viewer: with height 1000 and the waterline at 620, one
            // at y = 920 is 1.2 + 0.3 * 4 = 2.4 pixels thick.
            p.Fill(Box(x, y, len, 1.2f + (y - waterline) / H * 4), WithAlpha(Color::White(), rng.Range(0.12f, 0.3f)));
        }
    }
    if (!scene.mark.empty()) {
        const float size = H * (scene.mark == "volcano" ? 0.2f : scene.mark == "rock" ? 0.16f : 0.2f);
        // On water a landmark stands one pixel above the waterline. Boat and bridge use the
        // waterline itself, and the next line moves the boat down by 0.04 of the height, out onto
        // the water.
        const float at = water && scene.mark != "boat" && scene.mark != "bridge" ? waterline - 1 : ground;
        Landmark(p, scene.mark, markX, at + (scene.mark == "boat" ? H * 0.04f : 0), size, markColor, lit, rng);
        if (water && scene.mark != "boat") {
            // Its reflection, faint.
            p.Fill(Box(markX - size * 0.5f, at, size, size * 0.25f), Gradient{WithAlpha(markColor, 0.3f), WithAlpha(markColor, 0), at, at + size * 0.25f});
        }
    }

    // The near land, darkest, with the trees on it.
    Profile near = MakeProfile(scene.land == "sea" ? "hills" : scene.land == "mountains" ? "hills" : far, rng,
                               water ? H * 0.86f : H * 0.8f, H * 0.08f, W);
    // With water the near land starts lower, at 0.86 of the height instead of 0.8, to leave more
    // of the water in view. Night darkens it by over half.
    const Color nearColor = Darker(sky.land, time == 3 ? 0.55f : 0.25f);
    Color groundColor = scene.land == "desert" ? Mix(Hex("#E2B56A"), sky.haze, 0.2f) : nearColor;
    if (scene.land == "desert") groundColor = Darker(groundColor, time == 3 ? 0.6f : 0.1f);
    // Comes after the water and the landmark, so it covers the lower part of the water. It has to
    // come before the trees, which stand on it.
    Land(p, near, H + 2, groundColor, Darker(groundColor, 0.45f));
    if (scene.land == "fields") {
        for (int i = -8; i <= 8; ++i) {
            // Rows spread from the middle for perspective: 0.02 of the width apart at the far end
            // and 0.2 at the near end. The outer ones leave the picture at the sides.
            float x0 = W / 2 + i * W * 0.02f, x1 = W / 2 + i * W * 0.2f;
            p.Fill(Quad({x0, H * 0.82f}, {x0 + W * 0.008f, H * 0.82f}, {x1 + W * 0.07f, H}, {x1, H}), Hex("#8E6CC7"));
        }
    }
    if (scene.land == "desert" && scene.mark == "lines") {
        for (int i = 0; i < 6; ++i) {
            float y = H * rng.Range(0.84f, 0.97f);
            p.Fill(Turned(Box(W * rng.Range(0.1f, 0.6f), y, W * 0.3f, 2.5f), {W / 2, y}, rng.Range(-0.3f, 0.3f)), WithAlpha(Hex("#FFE9C0"), 0.6f));
        }
    }
    if (!scene.trees.empty()) {
        const Color treeColor = Darker(groundColor, 0.35f);
        for (int i = 0, n = 5 + rng.Pick(5); i < n; ++i) {
            float x = rng.Range(0, 1) * W;
            // Keeps trees off the landmark. With width 1000 and the mark at 500, a tree at 450
            // moves to 330, and one exactly at 500 moves right to 620.
            if (std::abs(x - markX) < W * 0.12f) x = x < markX ? x - W * 0.12f : x + W * 0.12f;
            float h = H * rng.Range(0.08f, 0.15f);
            // Samples the profile that Land has just drawn, so the trunk meets the ground. The 6
            // pixels sink its foot below the skyline, which hides a gap on a slope.
            Tree(p, scene.trees, x, near(x) + 6, h, treeColor, rng);
        }
    }
    // Darker edges keep the screen's controls readable.
    {
        const Vector2 top[4] = {{0, 0}, {W, 0}, {W, H * 0.18f}, {0, H * 0.18f}};
        const Color ct[4] = {WithAlpha(Color::Black(), 0.28f), WithAlpha(Color::Black(), 0.28f), WithAlpha(Color::Black(), 0), WithAlpha(Color::Black(), 0)};
        p.Quad(top, ct);
        const Vector2 bottom[4] = {{0, H * 0.82f}, {W, H * 0.82f}, {W, H}, {0, H}};
        const Color cb[4] = {WithAlpha(Color::Black(), 0), WithAlpha(Color::Black(), 0), WithAlpha(Color::Black(), 0.3f), WithAlpha(Color::Black(), 0.3f)};
        p.Quad(bottom, cb);
    }
    return p.Finish();
}

namespace {

// The first match wins, so the order sets the priority: landmark, night, snow, trees, water. The
// sea is tested before the towers, so a sea scene with a "tower" gets the ship, while one with a
// "castle" keeps the castle. Landmarks not named here, such as "volcano", fall through to the
// scene's other features.
const char* MotifIcon(const Scene& scene) {
    const std::string& m = scene.mark;
    if (m == "castle" || m == "abbey" || m == "wall") return "castle";
    if (m == "temple" || m == "arena" || m == "stones" || m == "domes" || m == "spires" || m == "church") return "temple";
    if (m == "boat" || scene.land == "sea") return "ship";
    if (m == "bridge" || m == "clocktower" || m == "tower" || m == "town") return "city";
    if (scene.aurora || scene.night) return "moon";
    if (scene.snow) return "snow";
    if (!scene.trees.empty()) return "tree";
    if (scene.water) return "water";
    return "sun";
}

}  // namespace

engine::Texture PaintBadge(Kit& kit, const std::string& name, const Scene& scene, int size) {
    // The suffix gives the badge a sequence of its own, so changing the draws in PaintPlace leaves
    // its colour alone.
    Seeded rng(name + "#badge");
    const Style& style = kit.GetStyle();
    Paint p(size, size, 4);
    // Leaves the width of the blur free round the disc for the shadow: size 256 with blur 8 gives
    // R = 120. The discs are centred 2 pixels higher, as the shadow falls downwards.
    const float c = size / 2.0f, R = size / 2.0f - style.shadowBlur;
    static const char* hues[] = {"#2E86DE", "#10AC84", "#EE5253", "#8854D0", "#F39C12", "#16A085", "#D35400", "#3867D6"};
    // The argument must equal the number of hues above.
    const Color inner = Hex(hues[rng.Pick(8)]);
    const Color gold = Hex("#FFC83D"), goldDark = Hex("#8F5400");
    p.Shadow(Circle(c, c - 2, R), style.shadowOffset, style.shadowBlur, WithAlpha(Color::Black(), style.shadowAlpha));
    // Discs are stacked from large to small, and what the next one leaves uncovered becomes a
    // ring. With R = 120 and outline 6 the radii are 120, 114, 96 and 92.4, so the gold rim runs
    // from 96 to 114.
    p.Fill(Circle(c, c - 2, R), goldDark);
    p.Fill(Circle(c, c - 2, R - style.outline), Gradient{Hex("#FFF1A8"), gold, c - R, c + R});
    p.Fill(Circle(c, c - 2, R * 0.8f), goldDark);
    p.Fill(Circle(c, c - 2, R * 0.8f - style.outline * 0.6f), Gradient{Mix(inner, Color::White(), 0.3f), Darker(inner, 0.25f), c - R, c + R});
    for (int i = 0; i < 12; ++i) {
        // Twelve dots, 30 degrees apart, at 0.9 of R, which falls inside the gold rim.
        float a = 2 * kPi * i / 12;
        p.Fill(Circle(c + std::cos(a) * R * 0.9f, c - 2 + std::sin(a) * R * 0.9f, R * 0.03f), WithAlpha(goldDark, 0.6f));
    }
    kit.Sticker(p, kit.IconCode(MotifIcon(scene)), c, c - R * 0.38f, R * 0.36f, WithAlpha(Color::White(), 0.9f), Darker(inner, 0.45f));
    // An empty name gives an empty string here and does not throw.
    std::string initial = name.substr(0, 1);
    kit.Label(p, initial, c, c + R * 0.12f, R * 0.62f, Color::White(), Darker(inner, 0.5f));
    // The ribbon across the bottom.
    const float ry = c + R * 0.55f, rw = R * 1.5f, rh = R * 0.3f;
    const Color red = Hex("#E5484D"), redDark = Hex("#7A1418");
    // The folded tails are painted first, so that the band covers their inner ends.
    for (int side = -1; side <= 1; side += 2) {
        float ex = c + side * rw * 0.5f;
        p.Fill(Quad({ex, ry - rh * 0.35f}, {ex + side * rh * 0.9f, ry - rh * 0.35f}, {ex + side * rh * 0.6f, ry + rh * 0.15f}, {ex, ry + rh * 0.65f}), redDark);
    }
    p.Fill(RoundRect(c - rw / 2, ry - rh / 2, rw, rh, rh * 0.2f), redDark);
    // Inset by 3 pixels at the top and sides. The height is 7 less, which leaves 4 at the bottom,
    // so the dark edge is a little heavier there.
    p.Fill(RoundRect(c - rw / 2 + 3, ry - rh / 2 + 3, rw - 6, rh - 7, rh * 0.18f), Gradient{Hex("#FF8A8D"), red, ry - rh / 2, ry + rh / 2});
    for (int i = -1; i <= 1; ++i) kit.Sticker(p, kit.IconCode("star"), c + i * rh * 0.9f, ry - 1, rh * 0.55f, gold, goldDark);
    return p.Finish();
}

// Repeats the disc sizes and centre of PaintBadge, so one badge can replace the other without a
// shift; change them together. It takes no name or scene, so one picture serves for different
// places.
engine::Texture PaintLockedBadge(Kit& kit, int size) {
    const Style& style = kit.GetStyle();
    Paint p(size, size, 4);
    const float c = size / 2.0f, R = size / 2.0f - style.shadowBlur;
    p.Shadow(Circle(c, c - 2, R), style.shadowOffset, style.shadowBlur, WithAlpha(Color::Black(), style.shadowAlpha));
    p.Fill(Circle(c, c - 2, R), Hex("#4E545E"));
    p.Fill(Circle(c, c - 2, R - style.outline), Gradient{Hex("#D5D9DF"), Hex("#9AA1AB"), c - R, c + R});
    p.Fill(Circle(c, c - 2, R * 0.8f), Hex("#4E545E"));
    p.Fill(Circle(c, c - 2, R * 0.8f - style.outline * 0.6f), Gradient{Hex("#8A929E"), Hex("#5F6773"), c - R, c + R});
    kit.Sticker(p, kit.IconCode("lock"), c, c - 4, R * 0.7f, Hex("#E6E9ED"), Hex("#343A42"));
    return p.Finish();
}

engine::Texture Shrink(const engine::Texture& picture, int factor) {
    // A remainder is dropped: 1025 pixels at factor 4 give 256, and the last column is not read.
    // The factor must be at least 1.
    engine::Texture out(picture.Width() / factor, picture.Height() / factor);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    auto px = picture.GetPixel(x * factor + dx, y * factor + dy);
                    // Channels are summed without weighting by alpha, which gives true averages
                    // where the picture is opaque, as the places are.
                    r += px.r, g += px.g, b += px.b, a += px.a;
                }
            }
            // Half of n is added to round to nearest: at factor 2, a sum of 10 gives (10 + 2) / 4
            // = 3.
            const std::uint32_t n = factor * factor;
            out.SetPixel(x, y, {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                                static_cast<std::uint8_t>((b + n / 2) / n), static_cast<std::uint8_t>((a + n / 2) / n)});
        }
    }
    return out;
}

}  // namespace art
