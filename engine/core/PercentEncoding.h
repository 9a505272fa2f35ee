#pragma once
#include <string>
#include <string_view>

namespace engine {

// Every byte of `text` but the unreserved characters of RFC 3986 (letters,
// digits, "-", ".", "_", "~") and those in `keep` as %XX (upper-case hex),
// so the text goes into an address as one value.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

}  // namespace engine
