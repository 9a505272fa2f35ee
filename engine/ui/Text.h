#pragma once
#include <string>
#include <string_view>

#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Font;

// A text label: the text laid out by the engine's text generator in the
// object's rectangle, at the canvas's scale so glyphs are crisp. Components
// on the same object that implement IVertexModifier (gradients, letter
// spacing) edit the glyph vertices, in component order; the generator's
// metrics stay as laid out.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // None: the registry's default font.
    const Font* GetFont() const { return font_; }
    void SetFont(const Font* font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v);
    int ResizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size);

    // Screen pixels per canvas unit the text is laid out at.
    float PixelsPerUnit() const;
    // The settings for laying the text out in `extents` (canvas units).
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout in the current rectangle (scaled pixels; divide by
    // PixelsPerUnit for units), redone when the text, settings or size changed.
    const TextGenerator& CachedTextGenerator() const;

    // Canvas units: unwrapped width, and height wrapped at the rectangle's width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    std::string text_;
    const Font* font_ = nullptr;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool richText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    mutable TextGenerator generator_;
    mutable bool generated_ = false;
};

}  // namespace engine
