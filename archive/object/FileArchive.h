#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "archive/ObjectArchiveKinds.h"
#include "archive/object/BasicObjectArchive.h"

namespace Plinthar::Archive {

// One text in a plain file, "ObjectFiles"/N.txt: written as UTF-8 without a
// byte-order mark, read as UTF-8 unless a UTF-16 byte-order mark says
// otherwise. An empty text is an empty file, and reads back as empty text.
class FileArchive final : public BasicObjectArchive<std::string>, public IFileArchive {
public:
    using BasicObjectArchive<std::string>::BasicObjectArchive;

    // The text of a file's bytes: a UTF-8 byte-order mark is dropped, UTF-16
    // LE and BE with their marks become UTF-8 (an unpaired surrogate or an
    // odd last byte becomes U+FFFD).
    static std::string DecodeText(std::string_view bytes);

protected:
    void ObjectSerialize(const std::filesystem::path& filePath, const std::string& data) override;
    // Failures reach the base, which takes the file as unreadable.
    std::optional<std::string> DeserializeObject(const std::filesystem::path& filePath) override;
    // Texts are values: the copy is the copy.
    std::string Clone(const std::string& obj) const override { return obj; }
    void OnDisposed() override;
};

}  // namespace Plinthar::Archive
