#pragma once

namespace Plinthar::Archive {

// What the registry keeps for each archive kind. A creator is stateless but
// for its extension; the archive itself is made by the creator's typed
// CreateInstance<I> (and, for the serializer kinds, CreateObjectInstance<TGen>),
// which the registry reaches through CreatorOf<I> (ArchiveCreators.h), since
// a virtual function cannot be a template.
class IArchiveCreator {
public:
    virtual ~IArchiveCreator() = default;
};

// A creator that can also make an archive for another element type than the
// interface names (Archives::GetArchive<I, TGen>).
class IObjectArchiveCreator : public IArchiveCreator {};

}  // namespace Plinthar::Archive
