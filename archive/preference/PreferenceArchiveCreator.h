#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "archive/ArchiveCreators.h"
#include "archive/preference/IPreferenceArchive.h"
#include "archive/preference/PreferenceArchive.h"

namespace Plinthar::Archive {

// The preference kind: a PreferenceArchive of name N, which adds ".prefs"
// itself. Asking it for an interface its archive is not does not compile,
// standing for "Can't create {0} in PreferenceArchiveCreator!".
class PreferenceArchiveCreator final : public IArchiveCreator {
public:
    template <typename I>
    std::shared_ptr<IArchive> CreateInstance(const std::string& archive) const {
        static_assert(std::is_base_of_v<I, PreferenceArchive>, "Can't create this interface in PreferenceArchiveCreator!");
        return std::make_shared<PreferenceArchive>(archive);
    }
};

template <>
struct CreatorOf<IPreferenceArchive> : KindCreator<IPreferenceArchive, PreferenceArchiveCreator> {};

}  // namespace Plinthar::Archive
