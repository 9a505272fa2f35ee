/*
 * Builds the geometry of sprite and texture graphics. Setters store a value and mark the graphic
 * dirty; the base class later calls OnPopulateMesh, which starts a mesh part for the texture and,
 * for a sprite, hands the rectangle and uv region to the routine for its type. Rectangle y runs up
 * while uv v runs down, so lower edges take the larger v. Sizes in sprite pixels become canvas
 * units by dividing by PixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// uv of the sprite's region: top-left and bottom-right, v down.
void SpriteUv(const Sprite& s, Vector2& uv0, Vector2& uv1) {
    float w = s.texture ? static_cast<float>(s.texture->Width()) : 1.0f;
    float h = s.texture ? static_cast<float>(s.texture->Height()) : 1.0f;
    // A sprite with an empty rect stands for its whole texture. For a 256 pixel wide texture, a
    // rect from x 64 to 128 gives u 0.25 to 0.5.
    if (s.texture && s.rect.width > 0 && s.rect.height > 0) {
        uv0 = {s.rect.xMin() / w, s.rect.yMin() / h};
        uv1 = {s.rect.xMax() / w, s.rect.yMax() / h};
    } else {
        uv0 = {0, 0};
        uv1 = {1, 1};
    }
}

// Size in pixels, from the sprite's rect or else the whole texture. It is zero when there is
// neither, so callers that divide by it must check.
Vector2 SpriteSize(const Sprite& s) {
    if (s.rect.width > 0 && s.rect.height > 0) return s.rect.size();
    if (s.texture) return {static_cast<float>(s.texture->Width()), static_cast<float>(s.texture->Height())};
    return {0, 0};
}

// A point of the unit square mapped into the rectangle and the uv region.
UIVertex MapUnit(Vector2 n, const Rect& rect, Vector2 uv0, Vector2 uv1, Color color) {
    UIVertex v;
    v.position = {rect.x + n.x * rect.width, rect.y + n.y * rect.height, 0};
    // n.y = 0, the bottom edge, yields uv1.y, and n.y = 1 yields uv0.y.
    v.uv = {uv0.x + (uv1.x - uv0.x) * n.x, uv1.y + (uv0.y - uv1.y) * n.y};  // uv v runs down, n.y up
    v.color = color;
    return v;
}

// Where a ray from p (inside the unit square) at `degrees` leaves the square.
Vector2 UnitSquareExit(Vector2 p, float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180.0f;
    float dx = std::cos(a), dy = std::sin(a);
    // Rounding leaves cos(90 degrees) slightly off zero. From p = (0, 0) a tiny negative dx would
    // give t = 0 and end the ray at its own start, so near-zero components are dropped.
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    // The ray leaves at the nearest side it is heading for, so the smallest t wins.
    float t = 1e9f;
    if (dx > 0) t = std::min(t, (1 - p.x) / dx);
    if (dx < 0) t = std::min(t, -p.x / dx);
    if (dy > 0) t = std::min(t, (1 - p.y) / dy);
    if (dy < 0) t = std::min(t, -p.y / dy);
    return {std::clamp(p.x + dx * t, 0.0f, 1.0f), std::clamp(p.y + dy * t, 0.0f, 1.0f)};
}

float Wrap360(float a) {
    // fmod keeps the sign of its input: -90 stays -90 and needs the added turn to become 270.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}
void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamping before the comparison means that setting 1.5 on a full image is no change and
    // causes no rebuild.
    amount = math::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
    fillCenter_ = v;
    SetVerticesDirty();
}

// Sprite pixels per canvas unit: a sprite at 200 against a canvas reference of 100 gives 2, so 64
// pixels span 32 units. The fallbacks keep zero or negative settings from reaching the callers'
// divisions.
float Image::PixelsPerUnit() const {
    float spritePpu = sprite_ && sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.0f;
    const Canvas* canvas = GetCanvas();
    float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return reference > 0 ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    Vector2 size = SpriteSize(*sprite_) * (1.0f / PixelsPerUnit());
    RectTransform* rt = GetRectTransform();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    SetVerticesDirty();
}

float Image::PreferredWidth() const {
    if (!sprite_) return 0;
    // The centre of a sliced sprite stretches, so only the two fixed borders ask for room.
    if (type_ == Type::Sliced) return (sprite_->border.x + sprite_->border.z) / PixelsPerUnit();
    return SpriteSize(*sprite_).x / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    if (!sprite_) return 0;
    if (type_ == Type::Sliced) return (sprite_->border.y + sprite_->border.w) / PixelsPerUnit();
    return SpriteSize(*sprite_).y / PixelsPerUnit();
}

void Image::OnPopulateMesh(UIMesh& mesh) {
    Rect rect = GetRectTransform()->GetRect();
    Vector2 uv0{0, 0}, uv1{1, 1};
    if (sprite_) SpriteUv(*sprite_, uv0, uv1);
    mesh.BeginPart(sprite_ ? sprite_->texture : nullptr);
    switch (type_) {
        case Type::Simple: PopulateSimple(mesh, rect, uv0, uv1); break;
        case Type::Sliced:
            // Without a border there is nothing to slice, so the sprite is drawn as Simple, which
            // also means preserveAspect_ applies.
            if (sprite_ && sprite_->HasBorder()) {
                PopulateSliced(mesh, rect, uv0, uv1);
            } else {
                PopulateSimple(mesh, rect, uv0, uv1);
            }
            break;
        case Type::Filled: PopulateFilled(mesh, rect, uv0, uv1); break;
    }
}

void Image::PopulateSimple(UIMesh& mesh, Rect rect, Vector2 uv0, Vector2 uv1) const {
    if (preserveAspect_ && sprite_) {
        Vector2 size = SpriteSize(*sprite_);
        if (size.x > 0 && size.y > 0 && rect.width > 0 && rect.height > 0) {
            float spriteRatio = size.x / size.y, rectRatio = rect.width / rect.height;
            Vector2 pivot = GetRectTransform()->Pivot();
            // The side with slack shrinks and the pivot shares out the rest. A 200x100 sprite in a
            // 100x100 rectangle gets h = 50, and pivot.y 0.5 moves it up by 25.
            if (spriteRatio > rectRatio) {
                float h = rect.width / spriteRatio;
                rect.y += (rect.height - h) * pivot.y;
                rect.height = h;
            } else {
                float w = rect.height * spriteRatio;
                rect.x += (rect.width - w) * pivot.x;
                rect.width = w;
            }
        }
    }
    mesh.AddRect(rect, GetColor(), uv0, uv1);
}

void Image::PopulateSliced(UIMesh& mesh, Rect rect, Vector2 uv0, Vector2 uv1) const {
    // Border in canvas units (left, bottom, right, top), shrunk together
    // when the rectangle is smaller than the two borders of an axis.
    float ppu = PixelsPerUnit();
    Vector4 b = sprite_->border;
    float l = b.x / ppu, bo = b.y / ppu, r = b.z / ppu, t = b.w / ppu;
    // With a width of 30 and borders of 20 each, k is 0.75 and both become 15. The middle column
    // then has no width and is skipped below.
    if (l + r > rect.width && l + r > 0) {
        float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (bo + t > rect.height && bo + t > 0) {
        float k = rect.height / (bo + t);
        bo *= k;
        t *= k;
    }
    Vector2 size = SpriteSize(*sprite_);
    float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin() + bo, rect.yMax() - t, rect.yMax()};
    // The uv step per sprite pixel. The lower bound of 1 avoids dividing by zero for a sprite
    // without a size.
    float du = (uv1.x - uv0.x) / std::max(size.x, 1.0f), dv = (uv1.y - uv0.y) / std::max(size.y, 1.0f);
    // Uv cuts use the unshrunk border b, so squeezed corners still show their whole border art,
    // only smaller.
    float us[4] = {uv0.x, uv0.x + b.x * du, uv1.x - b.z * du, uv1.x};
    // v runs down: the bottom row of the rectangle is the bottom of the region.
    float vs[4] = {uv1.y, uv1.y - b.y * dv, uv0.y + b.w * dv, uv0.y};
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !fillCenter_) continue;
            // Skips empty cells, such as the edges of a sprite with a border on some sides only.
            if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
            Rect cell = Rect::MinMax(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1]);
            // AddRect takes the top-left uv first, hence the v of the cell's upper edge, vs[yi +
            // 1], before that of its lower edge.
            mesh.AddRect(cell, GetColor(), {us[xi], vs[yi + 1]}, {us[xi + 1], vs[yi]});
        }
    }
}

void Image::PopulateFilled(UIMesh& mesh, Rect rect, Vector2 uv0, Vector2 uv1) const {
    if (fillAmount_ <= 0) return;
    Color color = GetColor();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vector2 lo{0, 0}, hi{1, 1};
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // These references alias lo and hi, so the code below trims one axis for either method.
        float& from = horizontal ? lo.x : lo.y;
        float& to = horizontal ? hi.x : hi.y;
        // Origin 1 fills from the right or top: an amount of 0.25 covers 0.75 to 1. Any other
        // value acts as origin 0.
        if (fillOrigin_ == 1) {
            from = 1 - fillAmount_;
        } else {
            to = fillAmount_;
        }
        UIVertex q[4] = {MapUnit(lo, rect, uv0, uv1, color), MapUnit({lo.x, hi.y}, rect, uv0, uv1, color),
                         MapUnit(hi, rect, uv0, uv1, color), MapUnit({hi.x, lo.y}, rect, uv0, uv1, color)};
        mesh.AddQuad(q);
        return;
    }

    // Radial fills: a fan around the centre point, from the start direction
    // through the square's corners met on the way to the end direction.
    // Angles in the unit square, degrees, counter-clockwise from +x.
    Vector2 centre;
    float span = 360, start = 0;
    // The origin indexes the four-entry tables below, and the setter does not limit it.
    int origin = std::clamp(fillOrigin_, 0, 3);
    float cwSign = fillClockwise_ ? -1.0f : 1.0f;
    if (fillMethod_ == FillMethod::Radial90) {
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float inward[4] = {45, -45, -135, 135};
        centre = corners[origin];
        span = 90;
        // inward points from the corner to the middle of the square, and the fill starts 45
        // degrees to one side of it. For origin 0 clockwise that is 45 + 45 = 90, sweeping down to
        // 0.
        start = inward[origin] + (fillClockwise_ ? 45.0f : -45.0f);
    } else if (fillMethod_ == FillMethod::Radial180) {
        static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float inward[4] = {90, 0, -90, 180};
        centre = edges[origin];
        span = 180;
        // Same scheme with a half turn: origin 0 clockwise starts at 90 + 90 = 180, along the
        // bottom edge to the left, and passes over the top to 0.
        start = inward[origin] + (fillClockwise_ ? 90.0f : -90.0f);
    } else {
        static constexpr float outward[4] = {-90, 180, 90, 0};
        centre = {0.5f, 0.5f};
        // A full circle starts towards the origin side, for example straight down for origin 0.
        start = outward[origin];
    }
    float sweep = span * fillAmount_;
    std::vector<Vector2> fan{centre, UnitSquareExit(centre, start)};
    struct Corner {
        float along;
        Vector2 p;
    };
    std::vector<Corner> passed;
    for (Vector2 c : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        Vector2 d = c - centre;
        // In Radial90 the centre is itself a corner, which has no direction from itself.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        // Degrees travelled from the start in the fill direction, so both directions can be
        // compared with sweep in the same way.
        float along = Wrap360(cwSign * (angle - start));
        // Corners lying on the start or end ray are left out, since the exit points already cover
        // them. Radial360 from the bottom at full amount passes corners at 45, 135, 225 and 315,
        // giving seven fan points and five triangles.
        if (along > 1e-4f && along < sweep - 1e-4f) passed.push_back({along, c});
    }
    // Corners were gathered in a fixed order; the fan needs them in the order the sweep meets them
    // or its triangles would overlap.
    std::sort(passed.begin(), passed.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& c : passed) fan.push_back(c.p);
    fan.push_back(UnitSquareExit(centre, start + cwSign * sweep));

    // Each triangle shares the centre vertex and reuses the previous rim vertex. The fan has at
    // least three points, so there is at least one triangle.
    std::uint32_t first = mesh.AddVertex(MapUnit(fan[0], rect, uv0, uv1, color));
    std::uint32_t prev = mesh.AddVertex(MapUnit(fan[1], rect, uv0, uv1, color));
    for (std::size_t i = 2; i < fan.size(); ++i) {
        std::uint32_t next = mesh.AddVertex(MapUnit(fan[i], rect, uv0, uv1, color));
        mesh.AddTriangle(first, prev, next);
        prev = next;
    }
}

// ---- RawImage

void RawImage::SetTexture(TexturePtr texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetAllDirty();
}

void RawImage::SetUvRect(Rect rect) {
    uvRect_ = rect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    RectTransform* rt = GetRectTransform();
    // A 256 pixel wide texture with uvRect_.width 0.5 gives a width of 128. Unlike Image, no
    // pixels-per-unit conversion applies.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, texture_->Width() * uvRect_.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, texture_->Height() * uvRect_.height);
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(UIMesh& mesh) {
    mesh.BeginPart(texture_);
    // uvRect is y up; texture uv runs down.
    Vector2 uv0{uvRect_.xMin(), 1 - uvRect_.yMax()}, uv1{uvRect_.xMax(), 1 - uvRect_.yMin()};
    // Selecting the upper half, uvRect_ (0, 0.5, 1, 0.5), gives v from 0 at the top to 0.5 at the
    // bottom.
    mesh.AddRect(GetRectTransform()->GetRect(), GetColor(), uv0, uv1);
}

}  // namespace engine
