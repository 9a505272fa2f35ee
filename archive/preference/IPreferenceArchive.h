#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/IArchive.h"
#include "archive/preference/Value.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Archive {

// A small typed key-value store in "Preferences"/N.prefs. Reads come from
// memory; a write changes memory at once and reaches the file in the
// background, so a value set is read back at once, and in the next run.
// Opened through Archives (include archive/preference/PreferenceArchiveCreator.h).
class IPreferenceArchive : public virtual IArchive {
public:
    static constexpr std::string_view KindName = "IPreferenceArchive";

    // Main thread only; "Archive is Disposed!" once disposed, and "The
    // different type of Key k already exist." for a key of another kind.
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    // The default for an absent key; FormatException "The value type of the
    // key [k] is not matched." for a key of another kind.
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual std::vector<std::pair<std::string, PreferenceData>> GetAll() const = 0;
    // Removes every key and rewrites the file empty; gives how many went.
    virtual int DeleteAll() = 0;
    // Completes once every write so far is in the file (or has failed).
    virtual engine::Task<> WaitForCompletion() = 0;
};

}  // namespace Plinthar::Archive
