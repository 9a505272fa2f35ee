/*
 * Splits query strings into name-value pairs, decodes percent escapes and cuts text to a length in
 * UTF-16 units. Both parsers split before they decode, so an escaped "&" or "=" stays inside its
 * name or value. They differ on plus signs, on pieces without "=" and on pieces with several.
 */
#include "analytics/android/HttpUtils.h"

#include "engine/core/Utf8.h"

namespace Corvelle::Analysis {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps empty pieces and returns at least one: "a&&b" gives "a", "", "b", and an empty text gives
// one empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::string HttpUtils::UrlDecode(const std::string& text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An incomplete or invalid escape is copied as it stands, so "100%" is unchanged. Decoding
        // is a single pass: "%2541" becomes "%41", not "A".
        if (c == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 &&
            Hex(text[i + 2]) >= 0) {
            out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

NameValueCollection HttpUtils::ParseQueryString(const std::string& query) {
    NameValueCollection out;
    std::string text = query.starts_with('?') ? query.substr(1) : query;
    // Without this check Split would yield one empty pair, as it does in ParseQueryImpl.
    if (text.empty()) return out;
    for (const auto& piece : Split(text, '&')) {
        auto eq = piece.find('=');
        if (eq == std::string::npos) {
            // A piece without "=" is a value with an empty name: "flag" gives "" with "flag", the
            // reverse of ParseQueryImpl.
            out.emplace_back("", UrlDecode(piece, true));
        } else {
            // Only the first "=" separates: "a=b=c" gives "a" with "b=c".
            out.emplace_back(UrlDecode(piece.substr(0, eq), true), UrlDecode(piece.substr(eq + 1), true));
        }
    }
    return out;
}

NameValueCollection HttpUtils::ParseQueryImpl(const std::string& query) {
    NameValueCollection out;
    std::string text = query.starts_with('?') ? query.substr(1) : query;
    for (const auto& piece : Split(text, '&')) {
        auto parts = Split(piece, '=');
        if (parts.size() == 1) {
            out.emplace_back(UrlDecode(parts[0], false), "");
        } else if (parts.size() == 2) {
            out.emplace_back(UrlDecode(parts[0], false), UrlDecode(parts[1], false));
        }
    }
    return out;
}

std::string HttpUtils::SubMaxLength(const std::string& text, int maxLength) {
    if (text.empty() || engine::Utf8::Utf16Length(text) <= maxLength) return text;
    std::string out;
    int units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = engine::Utf8::Next(text, pos);
        const int width = c > 0xFFFF ? 2 : 1;
        // A character above U+FFFF takes two units and is never split: two letters and an emoji
        // cut to 3 units leave just the two letters.
        if (units + width > maxLength) break;
        units += width;
        out.append(text, start, pos - start);
    }
    return out;
}

}  // namespace Corvelle::Analysis
