/*
 * Turns text with b, i, size and color tags into a style and a markup flag for every code point.
 * FindTags collects the well-formed tags, PairTags marks those that open and close in proper
 * nesting, and Parse walks the text once with a stack of styles, applying the paired ones. The
 * tags keep their own entries in the result, so an index into the text is also an index into the
 * styles.
 */
#include "engine/text/RichText.h"

#include <array>
#include <string>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Size, Color };

// Positions count code points, not bytes. The size and color fields carry a value only on an
// opening tag of that kind.
struct Tag {
    std::size_t begin = 0;  // index of '<'
    std::size_t end = 0;    // one past '>'
    TagKind kind = TagKind::Bold;
    bool closing = false;
    int size = 0;
    Color32 color;
    bool paired = false;
};

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// The colour names the engine's rich text knows.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", {0, 255, 255, 255}},      {"black", {0, 0, 0, 255}},
    {"blue", {0, 0, 255, 255}},        {"brown", {165, 42, 42, 255}},
    {"cyan", {0, 255, 255, 255}},      {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},   {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},    {"lightblue", {173, 216, 230, 255}},
    {"lime", {0, 255, 0, 255}},        {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},      {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},     {"orange", {255, 165, 0, 255}},
    {"purple", {128, 0, 128, 255}},    {"red", {255, 0, 0, 255}},
    {"silver", {192, 192, 192, 255}},  {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},   {"yellow", {255, 255, 0, 255}},
}};

// Returns -1 for anything that is not a hex digit, which ParseColor turns into no colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whole positive number of at most six digits, so a tag cannot ask for an
// absurd size; anything else is no size.
std::optional<int> ParseSize(std::string_view s) {
    // The digit limit also keeps the sum below at 999999 or less, so it cannot overflow an int.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    // Leading zeros are accepted, so "012" is 12, but "0" and "000" are no size.
    if (v <= 0) return std::nullopt;
    return v;
}

// Takes the text between the brackets and matches it exactly: "B" and "b " are not tags. A closing
// tag carries no value, so "/size=24" is refused.
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "b") tag.kind = TagKind::Bold;
        else if (body == "i") tag.kind = TagKind::Italic;
        else if (body == "size") tag.kind = TagKind::Size;
        else if (body == "color") tag.kind = TagKind::Color;
        else return std::nullopt;
        return tag;
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return tag;
    }
    if (body == "i") {
        tag.kind = TagKind::Italic;
        return tag;
    }
    constexpr std::string_view kSize = "size=";
    constexpr std::string_view kColor = "color=";
    // For "size=24" the prefix is cut off and "24" is parsed; a bad value makes the whole tag
    // ordinary text.
    if (body.substr(0, kSize.size()) == kSize) {
        auto size = ParseSize(body.substr(kSize.size()));
        if (!size) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *size;
        return tag;
    }
    if (body.substr(0, kColor.size()) == kColor) {
        // The value is passed on as written, so quotes around a colour name make it unknown.
        auto color = RichText::ParseColor(body.substr(kColor.size()));
        if (!color) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return tag;
    }
    return std::nullopt;
}

// Every well-formed tag in order; the text between '<' and the next '>'
// must be ASCII without another '<'.
std::vector<Tag> FindTags(const std::vector<Utf8CodePoint>& text) {
    std::vector<Tag> tags;
    std::string body;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i].value != U'<') continue;
        body.clear();
        std::size_t j = i + 1;
        bool ascii = true;
        // Stopping at another '<' lets a later tag still be found: in "a < b <b>" the first
        // bracket is given up and the scan goes on to the real tag.
        for (; j < text.size() && text[j].value != U'>' && text[j].value != U'<'; ++j) {
            // The mask below would turn U+00E2 into 'b', so such a body has to be remembered as
            // not ASCII.
            if (text[j].value >= 0x80) ascii = false;
            body.push_back(static_cast<char>(text[j].value & 0x7F));
        }
        // On this path i stays at the '<', so the characters after it are still searched.
        if (j >= text.size() || text[j].value != U'>' || !ascii) continue;
        if (auto tag = ParseTag(body)) {
            tag->begin = i;
            tag->end = j + 1;
            tags.push_back(*tag);
            // Leaves i on the '>', and the loop's increment steps past it.
            i = j;
        }
    }
    return tags;
}

// A closing tag pairs with the innermost open tag when it is of the same
// kind; what stays unpaired is shown as text.
void PairTags(std::vector<Tag>& tags) {
    // Indexes of opening tags still waiting for a partner. In "<b><i></b></i>" the "</b>" meets an
    // open i and is left unpaired without closing anything; "</i>" then pairs, and "<b>" stays
    // open to the end. An unclosed inner tag thus keeps the outer one from pairing as well.
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (!tags[k].closing) {
            open.push_back(k);
        } else if (!open.empty() && tags[open.back()].kind == tags[k].kind) {
            tags[open.back()].paired = true;
            tags[k].paired = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::optional<Color32> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255 and is replaced only when eight digits are given.
        std::uint8_t c[4] = {0, 0, 0, 255};
        // Two digits make one channel: "#FF8000" gives 255, 128, 0 and the default alpha.
        for (std::size_t k = 0; k < hex.size(); k += 2) {
            int hi = HexDigit(hex[k]), lo = HexDigit(hex[k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[k / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return Color32{c[0], c[1], c[2], c[3]};
    }
    for (const auto& named : kNamedColors) {
        // Names match in lower case only, so "Red" is unknown.
        if (named.name == value) return named.color;
    }
    return std::nullopt;
}

// Gives every position the base style and no markup; Parse also starts from this result.
RichText RichText::Plain(std::size_t length, RichTextStyle base) {
    RichText rt;
    rt.markup_.assign(length, false);
    rt.styles_.assign(length, base);
    return rt;
}

RichText RichText::Parse(const std::vector<Utf8CodePoint>& text, RichTextStyle base) {
    RichText rt = Plain(text.size(), base);
    std::vector<Tag> tags = FindTags(text);
    PairTags(tags);

    // The base style stays at the bottom: a paired closing tag pops only what its own opening tag
    // pushed.
    std::vector<RichTextStyle> stack{base};
    // Tags are ordered by position, so one index moving forward is enough. Unpaired tags are
    // passed over, and their characters are styled as ordinary text.
    std::size_t next = 0;  // next tag to apply
    for (std::size_t i = 0; i < text.size(); ++i) {
        while (next < tags.size() && (!tags[next].paired || tags[next].end <= i)) ++next;
        if (next < tags.size() && tags[next].begin == i) {
            const Tag& tag = tags[next];
            for (std::size_t k = tag.begin; k < tag.end; ++k) {
                rt.markup_[k] = true;
                // The push or pop comes after this, so an opening tag gets the style outside it
                // and a closing tag the style inside.
                rt.styles_[k] = stack.back();
            }
            if (tag.closing) {
                stack.pop_back();
            } else {
                // Starting from a copy lets nested tags add up: a size inside bold stays bold, and
                // the pop restores all that held before.
                RichTextStyle s = stack.back();
                switch (tag.kind) {
                    case TagKind::Bold: s.bold = true; break;
                    case TagKind::Italic: s.italic = true; break;
                    case TagKind::Size: s.size = tag.size; break;
                    case TagKind::Color: s.color = tag.color; break;
                }
                stack.push_back(s);
            }
            // For "<b>" at 0 the end is 3, so i becomes 2 and the loop goes on at 3, the first
            // character after the tag.
            i = tag.end - 1;
            ++next;
            continue;
        }
        rt.styles_[i] = stack.back();
    }
    return rt;
}

}  // namespace engine
