#pragma once
#include <memory>
#include <set>
#include <string>

#include "analytics/events/UserStrategy.h"
#include "archive/ObjectArchiveKinds.h"

namespace Corvelle::Analysis {

class IDynamicTagController {
public:
    virtual ~IDynamicTagController() = default;
    virtual bool ContainsTag(const std::string& tag) const = 0;
    // True when the tag is new.
    virtual bool SendTag(const std::string& tag) = 0;
    virtual void Clear() = 0;
};

// The events a strategy group has seen since its last change of group.
class DynamicTagController : public IDynamicTagController {
public:
    explicit DynamicTagController(std::string archiveKey);
    bool ContainsTag(const std::string& tag) const override { return Labels.count(tag) != 0; }
    bool SendTag(const std::string& tag) override;
    void Clear() override;
    void SaveArchive();

    std::string ArchiveKey;
    std::set<std::string> Labels;
    std::shared_ptr<Plinthar::Archive::IJsonArchive<LabelContainer>> Archive;
};

}  // namespace Corvelle::Analysis
