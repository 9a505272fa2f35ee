#pragma once
#include <cstdint>
#include <string>

namespace Tarnwick::Core {

// A store of small values by key. A value stored as another type, or a
// long that is not a number, reads as the default.
class IPrefs {
public:
    virtual ~IPrefs() = default;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void Remove(const std::string& key) = 0;
};

}  // namespace Tarnwick::Core
