#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwick::Core {

// An absolute URI taken apart ("scheme://authority/path?query#fragment").
// The parts stay as written (not decoded); the scheme is in lower case, as
// URIs compare it.
struct UriParts {
    std::string Scheme;
    std::string Authority;
    std::string Path;
    std::string Query;  // without its "?"
    std::string Fragment;

    // None for text that is no absolute URI: no scheme of a letter then
    // letters, digits, "+", "-" or ".", followed by ":", or a blank.
    static std::optional<UriParts> Parse(std::string_view text);
    // The first value of `name` in the query, percent-decoded.
    std::optional<std::string> QueryValue(const std::string& name) const;
};

}  // namespace Tarnwick::Core
