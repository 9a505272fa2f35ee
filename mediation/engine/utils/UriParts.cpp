#include "mediation/engine/utils/UriParts.h"

#include <cctype>

#include "analytics/android/HttpUtils.h"

namespace Tarnwick::Core {
namespace {

bool IsSchemeChar(char c, bool first) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // bytes above 127.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

}  // namespace

std::optional<UriParts> UriParts::Parse(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeChar(text[i], i == 0)) return std::nullopt;
    }
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) return std::nullopt;
    }
    UriParts uri;
    for (char c : text.substr(0, colon)) uri.Scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto rest = text.substr(colon + 1);
    // The fragment goes before the query because it may hold a "?" itself: "a:b#c?d" has the
    // fragment "c?d" and no query.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        uri.Fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        uri.Query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    // Without "//" there is no authority, and "mailto:x" keeps "x" as its path.
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        auto slash = rest.find('/');
        uri.Authority = std::string(rest.substr(0, slash));
        // With no slash the authority took everything, so the path is empty.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    uri.Path = std::string(rest);
    return uri;
}

std::optional<std::string> UriParts::QueryValue(const std::string& name) const {
    for (const auto& [key, value] : Corvelle::Analysis::HttpUtils::ParseQueryString(Query)) {
        if (key == name) return value;
    }
    return std::nullopt;
}

}  // namespace Tarnwick::Core
