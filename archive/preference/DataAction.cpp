#include "archive/preference/DataAction.h"

#include <algorithm>

namespace Plinthar::Archive {

Archive::Value DataAction::ToValue() const {
    return {TypeId, Offset, std::max(static_cast<std::int32_t>(Data.size()) - 4, 0), Value};
}

DataAction DataAction::FromValue(const Archive::Value& entry) {
    DataAction action;
    action.Offset = entry.Offset;
    action.TypeId = entry.TypeId;
    action.Value = entry.Data;
    return action;
}

}  // namespace Plinthar::Archive
