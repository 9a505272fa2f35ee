#include "core/io/LogTags.h"

namespace Plinthar::IO {

std::string FormatTag(const std::string& baseTag, const std::string& separator, const std::string& tag) {
    if (tag.empty() || tag == baseTag) return baseTag;
    return baseTag + separator + tag;
}

}  // namespace Plinthar::IO
