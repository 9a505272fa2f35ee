#pragma once
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "archive/ArchiveCache.h"
#include "archive/ObjectArchiveKinds.h"
#include "archive/object/BasicObjectArchive.h"
#include "archive/object/CborCodec.h"
#include "archive/object/JsonCodec.h"
#include "archive/object/XmlCodec.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"

// The five object archive kinds that differ only in their file format and
// the words they log when a file cannot be read. What binds is the folder,
// the extension, the ".tmp" backup, whole-file writes and those log lines;
// the formats are ours.

namespace Plinthar::Archive {

// Each format: its codec, how a failed read is logged, and whether failing
// to open the file is left to the base (the XML family) or logged as a read
// failure like the rest.
struct BinaryFormat {
    static constexpr engine::LogType FailureLog = engine::LogType::Error;
    static constexpr std::string_view FailurePrefix = "Deserialize failed:";
    static constexpr bool GuardsOpen = true;
    template <typename T> static std::string Encode(const T& value) { return CborCodec::Encode(value); }
    template <typename T> static T Decode(std::string_view bytes) { return CborCodec::Decode<T>(bytes); }
};

struct JsonFormat {
    static constexpr engine::LogType FailureLog = engine::LogType::Error;
    static constexpr std::string_view FailurePrefix = "Deserialize failed:";
    static constexpr bool GuardsOpen = true;
    template <typename T> static std::string Encode(const T& value) { return JsonCodec::Encode(value); }
    template <typename T> static T Decode(std::string_view text) { return JsonCodec::Decode<T>(text); }
};

struct DataContractJsonFormat {
    static constexpr engine::LogType FailureLog = engine::LogType::Warning;
    static constexpr std::string_view FailurePrefix = "Failed to serialize. Reason: ";
    static constexpr bool GuardsOpen = false;
    template <typename T> static std::string Encode(const T& value) { return JsonCodec::Encode(value); }
    template <typename T> static T Decode(std::string_view text) { return JsonCodec::Decode<T>(text); }
};

struct DataContractFormat {
    static constexpr engine::LogType FailureLog = engine::LogType::Warning;
    static constexpr std::string_view FailurePrefix = "Failed to serialize. Reason: ";
    static constexpr bool GuardsOpen = false;
    template <typename T> static std::string Encode(const T& value) { return XmlCodec::Encode(value); }
    template <typename T> static T Decode(std::string_view text) { return XmlCodec::Decode<T>(text); }
};

// Reports what a read skips, and goes on.
const XmlUnknownHandlers& XmlSkipWarnings();

struct XmlFormat {
    static constexpr engine::LogType FailureLog = engine::LogType::Warning;
    static constexpr std::string_view FailurePrefix = "Failed to serialize. Reason: ";
    static constexpr bool GuardsOpen = false;
    template <typename T> static std::string Encode(const T& value) { return XmlCodec::Encode(value); }
    template <typename T> static T Decode(std::string_view text) { return XmlCodec::Decode<T>(text, &XmlSkipWarnings()); }
};

// What the five kinds share; Marker is the kind's interface.
template <typename T, typename Format, typename Marker>
class SerializerArchive : public BasicObjectArchive<T>, public Marker {
public:
    using BasicObjectArchive<T>::BasicObjectArchive;

protected:
    using Writer = typename BasicObjectArchive<T>::Writer;

    void ObjectSerialize(const std::filesystem::path& filePath, const T& data) override {
        engine::File::WriteAllText(filePath, Format::Encode(data));
    }

    std::optional<T> DeserializeObject(const std::filesystem::path& filePath) override {
        std::string content;
        if constexpr (!Format::GuardsOpen) content = engine::File::ReadAllText(filePath);
        try {
            if constexpr (Format::GuardsOpen) content = engine::File::ReadAllText(filePath);
            return Format::template Decode<T>(content);
        } catch (...) {
            engine::Debug::Write(Format::FailureLog, std::string(Format::FailurePrefix) +
                                                         engine::Debug::DescribeException(std::current_exception()));
            return std::nullopt;
        }
    }

    // The value is encoded here, on the main thread; the worker only writes.
    Writer PrepareWrite(const T& value) override {
        return [content = Format::Encode(value)](const std::filesystem::path& filePath) {
            engine::File::WriteAllText(filePath, content);
        };
    }

    void OnDisposed() override { ArchiveCache::Release(Marker::KindName, this->ArchiveName()); }
};

// CBOR, ".bin".
template <typename T>
class BinaryArchive final : public SerializerArchive<T, BinaryFormat, IBinaryArchive<T>> {
public:
    using SerializerArchive<T, BinaryFormat, IBinaryArchive<T>>::SerializerArchive;
};

// XML, ".xxml"; unknown members are skipped silently.
template <typename T>
class DataContractArchive final : public SerializerArchive<T, DataContractFormat, IDataContractArchive<T>> {
public:
    using SerializerArchive<T, DataContractFormat, IDataContractArchive<T>>::SerializerArchive;
};

// Compact JSON, ".xjson".
template <typename T>
class DataContractJsonArchive final : public SerializerArchive<T, DataContractJsonFormat, IDataContractJsonArchive<T>> {
public:
    using SerializerArchive<T, DataContractJsonFormat, IDataContractJsonArchive<T>>::SerializerArchive;
};

// Compact JSON, ".json": the kind the packages use.
template <typename T>
class JsonArchive final : public SerializerArchive<T, JsonFormat, IJsonArchive<T>> {
public:
    using SerializerArchive<T, JsonFormat, IJsonArchive<T>>::SerializerArchive;
};

// XML, ".xml"; each unknown element and attribute is a warning.
template <typename T>
class XmlArchive final : public SerializerArchive<T, XmlFormat, IXmlArchive<T>> {
public:
    using SerializerArchive<T, XmlFormat, IXmlArchive<T>>::SerializerArchive;
};

}  // namespace Plinthar::Archive
