#pragma once
#include "core/settings/PackageModuleSettings.h"

namespace Corvelle::Analysis {

// Settings of an event extension: always started and enabled, never in
// debug mode, whatever a stored settings file says.
template <class T>
class AlwaysOnExtensionSettings : public Plinthar::GameServices::PackageModuleSettings<T> {
public:
    bool AutoInit() const override { return true; }
    void SetAutoInit(bool) override {}
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    bool Debug() const override { return false; }
    void SetDebug(bool) override {}
};

}  // namespace Corvelle::Analysis
