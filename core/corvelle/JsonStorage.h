#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/corvelle/Cv.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"

namespace Corvelle::Core {

// A record kept in one file of the persistent data folder.
template <typename T>
class IStorage {
public:
    virtual ~IStorage() = default;
    // The file's name.
    virtual const std::string& Key() const = 0;
    virtual T Load() = 0;
};

class StorageExtension {
public:
    // The persistent data folder joined with the key as one path component.
    template <typename T>
    static std::filesystem::path StoragePath(const IStorage<T>& storage) {
        return std::filesystem::path(engine::AppInfo::PersistentDataPath()) / storage.Key();
    }
    template <typename T>
    static bool Exists(const IStorage<T>& storage) {
        std::error_code ec;
        return std::filesystem::is_regular_file(StoragePath(storage), ec);
    }
};

// A small record (a type with QM_FIELDS) kept as compact JSON in the file
// named `key`. Data is read on first use; a missing, empty or corrupt file
// gives a new record (a corrupt file is deleted), never a failure. Main
// thread.
template <typename T>
class JsonStorage : public IStorage<T> {
public:
    explicit JsonStorage(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const override { return key_; }

    // The record, loaded on first use; change it in place, then Save.
    T& Data() {
        if (!data_) data_.emplace(Load());
        return *data_;
    }

    T Load() override {
        auto path = StorageExtension::StoragePath(*this);
        if (StorageExtension::Exists(*this)) {
            try {
                auto text = engine::File::ReadAllText(path, engine::kMaxJsonBytes);
                Cv::Log("Load: " + text, Plinthar::GameServices::LogLevel::Debug);
                auto json = engine::ParseJson<nlohmann::ordered_json>(text);
                if (!json.is_null()) return engine::FromJson<T>(json);
            } catch (...) {
                engine::Debug::LogError("'" + path.string() +
                                        "': " + engine::Debug::DescribeException(std::current_exception()));
            }
            // Nothing usable in it: it goes, and the next Save writes a new one.
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
        Cv::Log("Load : New", Plinthar::GameServices::LogLevel::Debug);
        return T{};
    }

    // Writes Data (loading it first if never read). A failed write is logged;
    // the record in memory stays as it is.
    void Save() {
        auto json = engine::ToJson(Data()).dump();
        Cv::Log("Save: " + json, Plinthar::GameServices::LogLevel::Debug);
        try {
            engine::File::WriteAtomic(StorageExtension::StoragePath(*this), json);
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }

private:
    std::string key_;
    std::optional<T> data_;
};

}  // namespace Corvelle::Core
