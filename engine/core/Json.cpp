/*
 * Holds the parts of the JSON conversion that need no templates: error text with the path to the
 * bad value, number and key conversion, and type names for messages. The templates in the header
 * call these while walking a value, and a failure ends in Fail, which turns the chain of path
 * nodes into a JsonError.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace engine {

namespace {

std::string Message(const std::string& path, const std::string& problem) {
    if (path.empty()) return "Cannot read JSON: " + problem;
    return "Cannot read JSON field '" + path + "': " + problem;
}

}  // namespace

// The base class is built before path_, so Message reads the path before it is moved from.
JsonError::JsonError(std::string path, const std::string& problem)
    : std::runtime_error(Message(path, problem)), path_(std::move(path)) {}

namespace json_detail {

// Nodes link from the failing value up to the root, so they are collected and then walked in
// reverse. Field Lines, index 2, field Start gives "Lines[2].Start". This must never return, since
// callers such as ReadInteger have no value to give after it.
void Fail(const PathNode& at, const std::string& problem) {
    std::vector<const PathNode*> chain;
    for (const PathNode* n = &at; n != nullptr; n = n->parent) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PathNode& n = **it;
        switch (n.kind) {
            case PathNode::Kind::Root: break;
            case PathNode::Kind::Field:
                if (!path.empty()) path += '.';
                path += n.field;
                break;
            case PathNode::Kind::Key:
                path += "[\"";
                path += n.key;
                path += "\"]";
                break;
            case PathNode::Kind::Index:
                path += '[';
                path += std::to_string(n.index);
                path += ']';
                break;
        }
    }
    throw JsonError(std::move(path), problem);
}

std::string Shorten(std::string text) {
    constexpr std::size_t kMax = 40;
    if (text.size() <= kMax) return text;
    // Cut at a character boundary, never inside a UTF-8 sequence.
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "...";
}

// For 0.1f the shortest text is "0.1", so the double 0.1 is returned, where a plain cast would be
// written as 0.10000000149011612. The cast back to float confirms that nothing was lost.
double FloatToDouble(float value) {
    char buf[32];
    auto written = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    auto read = std::from_chars(buf, written.ptr, d);
    if (written.ec == std::errc{} && read.ec == std::errc{} && static_cast<float>(d) == value) return d;
    return static_cast<double>(value);
}

std::optional<double> NonFiniteFromText(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Call only for values that are not finite; any finite number would also be named as an infinity.
const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string IntegerName(std::size_t size, bool isSigned) {
    return (isSigned ? "int" : "uint") + std::to_string(size * 8);
}

// "uint" sounds like "you", so takes "a".
std::string WithArticle(const std::string& typeName) {
    bool vowel = !typeName.empty() && std::string_view("aeio").find(typeName[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + typeName;
}

// from_chars stops at the first character it cannot use, so the end pointer must be compared too:
// "12x" would otherwise pass as 12.
bool ParseSignedKey(std::string_view text, std::int64_t& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

bool ParseUnsignedKey(std::string_view text, std::uint64_t& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

}  // namespace json_detail
}  // namespace engine
