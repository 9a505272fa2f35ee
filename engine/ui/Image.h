#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// A sprite drawn in a rectangle: whole (optionally keeping its aspect),
// nine-sliced by the sprite's border, or partly filled along an axis or
// around a point. Without a sprite it is a plain rectangle in its colour.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method: Horizontal Left=0 Right=1; Vertical Bottom=0
    // Top=1; Radial90 BottomLeft=0 TopLeft=1 TopRight=2 BottomRight=3;
    // Radial180 and Radial360 Bottom=0 Left=1 Top=2 Right=3.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };

    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);

    // Canvas units per sprite pixel follow the sprite's pixels per unit
    // against the canvas's reference pixels per unit.
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's own size (nothing without a sprite).
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    void PopulateSimple(UIMesh& mesh, Rect rect, Vector2 uv0, Vector2 uv1) const;
    void PopulateSliced(UIMesh& mesh, Rect rect, Vector2 uv0, Vector2 uv1) const;
    void PopulateFilled(UIMesh& mesh, Rect rect, Vector2 uv0, Vector2 uv1) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
};

// A whole texture, or the part of it `uvRect` selects (0..1, y up as in
// the rectangle: (0, 0, 1, 1) is the whole picture).
class RawImage : public Graphic {
public:
    const TexturePtr& GetTexture() const { return texture_; }
    void SetTexture(TexturePtr texture);
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect rect);
    // Sizes the rectangle to the texture's pixels times the selected part.
    void SetNativeSize();

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    TexturePtr texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
