#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "archive/ArchiveCache.h"
#include "archive/IObjectArchiveDelegate.h"
#include "archive/object/BasicObjectArchive.h"

namespace Plinthar::Archive {

// An object archive in a file format of a package's own, "ObjectFiles"/N plus
// the registered extension (Archives::RegisterObjectArchiveCreator).
template <typename T>
class CustomObjectArchive final : public BasicObjectArchive<T> {
public:
    // `cacheKey` is the registry's key for the archive, kept so that
    // disposing releases that very entry: the file name may not reduce back
    // to the archive name (an extension without a dot, or with two).
    CustomObjectArchive(std::string fileName, std::shared_ptr<IObjectArchiveDelegate<T>> delegate, std::string cacheKey)
        : BasicObjectArchive<T>(std::move(fileName)), _delegate(std::move(delegate)), _cacheKey(std::move(cacheKey)) {}

protected:
    void ObjectSerialize(const std::filesystem::path& filePath, const T& data) override {
        _delegate->ObjectSerialize(filePath, data);
    }
    std::optional<T> DeserializeObject(const std::filesystem::path& filePath) override {
        return _delegate->DeserializeObject(filePath);
    }
    void OnDisposed() override { ArchiveCache::ReleaseKey(_cacheKey); }

private:
    std::shared_ptr<IObjectArchiveDelegate<T>> _delegate;
    std::string _cacheKey;
};

}  // namespace Plinthar::Archive
