#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Utf8.h"

namespace engine {

// The style a character is drawn in, as the markup around it sets it.
struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    int size = 0;                  // from a <size=N> tag; 0: the text's own size
    std::optional<Color32> color;  // from a <color> tag; none: the text's colour
    constexpr bool operator==(const RichTextStyle&) const = default;
};

// The markup of a text: for every character whether it belongs to a tag,
// and the style of the characters that do not.
//
// Tags, names in lower case: <b>, <i>, <size=N> (N a positive whole number) and <color=V> (V is
// #RRGGBB, #RRGGBBAA or a colour name such as red or white), each closed by
// its </name>. A tag counts only when it is well formed and closed by a
// matching tag at the same nesting; any other text between < and > is
// plain text, as is a tag left unclosed or closed out of order.
class RichText {
public:
    static RichText Parse(const std::vector<Utf8CodePoint>& text, RichTextStyle base);
    // Every character plain, in the base style.
    static RichText Plain(std::size_t length, RichTextStyle base);

    bool IsMarkup(std::size_t i) const { return markup_[i]; }
    const RichTextStyle& Style(std::size_t i) const { return styles_[i]; }
    std::size_t Length() const { return markup_.size(); }

    // #RRGGBB, #RRGGBBAA or a colour name; none for anything else.
    static std::optional<Color32> ParseColor(std::string_view value);

private:
    std::vector<bool> markup_;
    std::vector<RichTextStyle> styles_;
};

}  // namespace engine
