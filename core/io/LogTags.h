#pragma once
#include <string>

namespace Plinthar::IO {

// The tag an adapter writes: the base tag alone for a missing tag or one
// equal to it, else base + separator + tag ("GameLog-[Audio]").
std::string FormatTag(const std::string& baseTag, const std::string& separator, const std::string& tag);

}  // namespace Plinthar::IO
