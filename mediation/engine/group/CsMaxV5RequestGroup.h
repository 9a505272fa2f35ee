#pragma once
#include <map>

#include "mediation/engine/group/BaseCsMaxV5PlusRequestGroup.h"

namespace Tarnwick::Core {

// One step up per run. Until a group of the format first steps up with
// success, its groups start with the default unit; from then on, for the
// rest of the process, with the unit of the recent fills.
class CsMaxV5RequestGroup : public BaseCsMaxV5PlusRequestGroup {
public:
    CsMaxV5RequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                        const CancelTokenPtr& tokenSource);

    // The format's flag; a format without an entry counts as true.
    bool FirstRequest4AdFormat() const;
    void SetFirstRequest4AdFormat(bool value);

    // Forgets every format's flag, as a new process has it.
    static void Reset();

protected:
    engine::Task<Api::AdParameterPtr> FindFirstRequestAdParameterImpl() override;

private:
    static std::map<Tarnwick::Api::AdFormat, bool>& FirstRequest4AdFormatDict();
};

}  // namespace Tarnwick::Core
