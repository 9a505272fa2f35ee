#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "archive/IArchive.h"
#include "archive/IArchiveCreator.h"
#include "archive/ObjectArchiveKinds.h"
#include "archive/object/FileArchive.h"
#include "archive/object/SerializerArchives.h"
#include "core/runtime/TypeName.h"

namespace Plinthar::Archive {

// The creator of a serializer kind: that kind's class for the element type,
// under the file name N + the kind's extension. Only Marker<T> maps to it
// (CreatorOf), so an interface with another number of type arguments cannot
// reach it: the static_assert stands for the kind's "must have one generic
// type argument." error.
template <template <typename> class Archive, template <typename> class Marker>
class SerializerArchiveCreator final : public IObjectArchiveCreator {
public:
    explicit SerializerArchiveCreator(std::string extension) : _extension(std::move(extension)) {}

    template <typename I>
    std::shared_ptr<IArchive> CreateInstance(const std::string& archive) const {
        static_assert(std::is_same_v<I, Marker<typename I::ValueType>>, "the kind must have one generic type argument.");
        return CreateObjectInstance<typename I::ValueType>(archive);
    }
    template <typename TGen>
    std::shared_ptr<IArchive> CreateObjectInstance(const std::string& archive) const {
        return std::make_shared<Archive<TGen>>(archive + _extension);
    }

private:
    std::string _extension;
};

using BinaryArchiveCreator = SerializerArchiveCreator<BinaryArchive, IBinaryArchive>;
using DataContractArchiveCreator = SerializerArchiveCreator<DataContractArchive, IDataContractArchive>;
using DcjArchiveCreator = SerializerArchiveCreator<DataContractJsonArchive, IDataContractJsonArchive>;
using JsonArchiveCreator = SerializerArchiveCreator<JsonArchive, IJsonArchive>;
using XmlArchiveCreator = SerializerArchiveCreator<XmlArchive, IXmlArchive>;

// The text file kind, N + ".txt".
class FileArchiveCreator final : public IArchiveCreator {
public:
    template <typename I>
    std::shared_ptr<IArchive> CreateInstance(const std::string& archive) const {
        static_assert(std::is_base_of_v<I, FileArchive>, "Can't create this interface in FileArchiveCreator!");
        return std::make_shared<FileArchive>(archive + ".txt");
    }
};

// A custom kind registered for one element type: its function makes the
// archive from N.
class CustomArchiveCreator final : public IArchiveCreator {
public:
    using Func = std::function<std::shared_ptr<IArchive>(const std::string& archive)>;
    explicit CustomArchiveCreator(Func func) : _func(std::move(func)) {}

    template <typename I>
    std::shared_ptr<IArchive> CreateInstance(const std::string& archive) const {
        return _func(archive);
    }

private:
    Func _func;
};

// CreatorOf<I>: the creator class that serves interface I (Type) and the key
// of the creators' table it is registered under (Key). A kind of its own
// adds a specialisation beside its creator.
template <typename I>
struct CreatorOf;

// A kind registered under its own kind name.
template <typename I, typename Creator>
struct KindCreator {
    using Type = Creator;
    static std::string Key() { return std::string(I::KindName); }
};

template <typename T>
struct CreatorOf<IBinaryArchive<T>> : KindCreator<IBinaryArchive<T>, BinaryArchiveCreator> {};
template <typename T>
struct CreatorOf<IDataContractArchive<T>> : KindCreator<IDataContractArchive<T>, DataContractArchiveCreator> {};
template <typename T>
struct CreatorOf<IDataContractJsonArchive<T>> : KindCreator<IDataContractJsonArchive<T>, DcjArchiveCreator> {};
template <typename T>
struct CreatorOf<IJsonArchive<T>> : KindCreator<IJsonArchive<T>, JsonArchiveCreator> {};
template <typename T>
struct CreatorOf<IXmlArchive<T>> : KindCreator<IXmlArchive<T>, XmlArchiveCreator> {};
template <>
struct CreatorOf<IFileArchive> : KindCreator<IFileArchive, FileArchiveCreator> {};

// Custom kinds are registered per element type, under the full name of the
// closed interface.
template <typename T>
struct CreatorOf<IObjectArchive<T>> {
    using Type = CustomArchiveCreator;
    static std::string Key() { return GameServices::FullTypeName<IObjectArchive<T>>(); }
};

}  // namespace Plinthar::Archive
