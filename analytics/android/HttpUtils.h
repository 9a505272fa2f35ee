#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvelle::Analysis {

// Name-value pairs in order; a name may repeat.
using NameValueCollection = std::vector<std::pair<std::string, std::string>>;

class HttpUtils {
public:
    // Standard form parsing: "+" is a space, keys and values percent-decoded.
    static NameValueCollection ParseQueryString(const std::string& query);
    // One leading "?" dropped; pieces split at "&" (an empty one gives an
    // empty key and value); "k" gives k with ""; "k=v" gives k with v; more
    // than one "=" is skipped. Percent-decoded, "+" stays a plus sign.
    static NameValueCollection ParseQueryImpl(const std::string& query);
    // The first maxLength UTF-16 units; absent, empty or short texts unchanged.
    static std::string SubMaxLength(const std::string& text, int maxLength);
    static std::string UrlDecode(const std::string& text, bool plusIsSpace);
};

}  // namespace Corvelle::Analysis
