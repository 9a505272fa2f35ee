/*
 * Turns values into XML text and back on top of pugixml, below the templates that walk a value's
 * type. For writing, the declaration goes into the document first, the elements are filled with
 * text, and the tree is saved as UTF-8. For reading, the text becomes a tree, and the parsers here
 * take each element's own text, trim it where it is a number or a boolean, and check its form and
 * range. Bad input ends in an XmlError, which for a single value starts with the element's path.
 */
#include "archive/object/XmlCodec.h"

#include <charconv>
#include <sstream>

#include "engine/core/Number.h"

namespace Plinthar::Archive::xml_detail {
namespace {

constexpr const char* kNil = "xsi:nil";

// The result is a view into the argument, so callers keep the string they trim in a variable of
// its own. For " 42\n" the first kept index is 1 and the last 2, which gives a length of 2; blank
// text gives an empty view.
std::string_view TrimAscii(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Recurses into child elements, unlike Text, which takes the direct text and CDATA alone: for
// <a>x<b>y</b></a> this gives "xy" and Text gives "x".
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

}  // namespace

void Fail(const pugi::xml_node& at, const std::string& problem) {
    throw XmlError(at.path() + ": " + problem);
}

std::string InnerText(const pugi::xml_node& node) {
    std::string out;
    AppendText(node, out);
    return out;
}

// A missing attribute reads as false, so an ordinary element is not nil.
bool IsNil(const pugi::xml_node& node) { return node.attribute(kNil).as_bool(); }

void SetNil(pugi::xml_node node) { node.append_attribute(kNil) = "true"; }

void ReportAttributes(const pugi::xml_node& node, const XmlUnknownHandlers* handlers) {
    if (!handlers || !handlers->UnknownAttribute) return;
    for (auto attribute : node.attributes()) {
        std::string_view name = attribute.name();
        // These come with the format itself, so the xmlns:xsi that encoding puts on the root is
        // not reported as unknown.
        if (name == "xmlns" || name.starts_with("xmlns:") || name == kNil) continue;
        handlers->UnknownAttribute(attribute);
    }
}

void ReportNode(const pugi::xml_node& node, const XmlUnknownHandlers* handlers) {
    if (handlers && handlers->UnknownNode) handlers->UnknownNode(node);
}

void SetText(pugi::xml_node node, std::string_view text) {
    // Empty text adds no child at all; Text then finds nothing to join and gives "" again.
    if (!text.empty()) node.text().set(text.data(), text.size());
}

std::string Text(const pugi::xml_node& node) {
    std::string out;
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    }
    return out;
}

namespace {
template <typename F>
std::string RealTextOf(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    return engine::ToString(value);  // the shortest text that reads back the same
}
}  // namespace

std::string RealText(double value) { return RealTextOf(value); }
// Kept apart from the double form because widening first would spell out digits a float does not
// hold: 0.1f would become 0.10000000149011612.
std::string RealText(float value) { return RealTextOf(value); }

bool ParseBool(const pugi::xml_node& at) {
    auto raw = Text(at);
    auto text = TrimAscii(raw);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    // Fail never returns, so no path leaves without a result. The match is exact, and "True" ends
    // here.
    Fail(at, "expected a boolean, got \"" + std::string(text) + "\"");
}

namespace {

// The whole text of `at` as a number of type N, or a failure naming it.
template <typename N>
N ParseWhole(const pugi::xml_node& at, const char* expected) {
    auto raw = Text(at);
    auto text = TrimAscii(raw);
    // from_chars takes no leading plus, so "+5" is cut to "5" first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    N value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow is let through to the next check, since from_chars still consumes all the digits
    // then. "12a" stops at the "a" and fails here, as does "-1" for an unsigned type.
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
        Fail(at, std::string("expected ") + expected + ", got \"" + raw + "\"");
    }
    if (error == std::errc::result_out_of_range) Fail(at, raw + " is out of range");
    return value;
}

}  // namespace

std::int64_t ParseSigned(const pugi::xml_node& at, std::int64_t min, std::int64_t max) {
    auto value = ParseWhole<std::int64_t>(at, "an integer");
    // Catches what fits 64 bits but not the narrower target: 300 for an 8-bit integer parses, then
    // exceeds the maximum of 127. The caller's cast relies on this.
    if (value < min || value > max) Fail(at, Text(at) + " is out of range");
    return value;
}

std::uint64_t ParseUnsigned(const pugi::xml_node& at, std::uint64_t max) {
    auto value = ParseWhole<std::uint64_t>(at, "an unsigned integer");
    if (value > max) Fail(at, Text(at) + " is out of range");
    return value;
}

double ParseReal(const pugi::xml_node& at) {
    auto raw = Text(at);
    auto text = TrimAscii(raw);
    if (text == "INF") return std::numeric_limits<double>::infinity();
    if (text == "-INF") return -std::numeric_limits<double>::infinity();
    double value = 0;
    if (!engine::TryParseDouble(text, value)) Fail(at, "expected a number, got \"" + raw + "\"");
    return value;
}

// Must run before the root is appended, as an XML declaration has to stand first in the document.
void AddDeclaration(pugi::xml_document& document) {
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
}

std::string Save(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(out).str();
}

void Load(pugi::xml_document& document, std::string_view text) {
    // Line ends stay as they are: the writer does not escape a carriage
    // return, so folding "\r\n" would change a text on its way back. A lone
    // blank text is kept, so "  " reads back as "  ".
    constexpr unsigned flags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    // pugixml parses a copy of its own, so the tree does not depend on `text` after this call.
    auto result = document.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
    if (!result) {
        throw XmlError(std::string("not well-formed XML: ") + result.description() + " at offset " +
                       std::to_string(result.offset));
    }
    if (!document.document_element()) throw XmlError("not well-formed XML: no root element");
}

}  // namespace Plinthar::Archive::xml_detail
