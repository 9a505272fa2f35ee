/*
 * Chooses the first unit of a run by a per-format flag that all groups of this class share in the
 * process. The constructor subscribes to the group's own upward success only while the flag is
 * still true; the handler turns it false, and FindFirstRequestAdParameterImpl then leaves the
 * default unit for the optimized search.
 */
#include "mediation/engine/group/CsMaxV5RequestGroup.h"

#include <memory>

namespace Tarnwick::Core {

std::map<Tarnwick::Api::AdFormat, bool>& CsMaxV5RequestGroup::FirstRequest4AdFormatDict() {
    static std::map<Tarnwick::Api::AdFormat, bool> dict;
    return dict;
}

void CsMaxV5RequestGroup::Reset() { FirstRequest4AdFormatDict().clear(); }

CsMaxV5RequestGroup::CsMaxV5RequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                                         const CancelTokenPtr& tokenSource)
    : BaseCsMaxV5PlusRequestGroup(controllerLogic, std::move(requests), tokenSource, 1) {
    if (!FirstRequest4AdFormat()) return;
    // The event is the group's own, so the handler cannot outlive it; the
    // shared id lets the handler remove itself.
    auto id = std::make_shared<engine::EventHandle>();
    *id = OnUpwardSuccessEvent().Add([this, id] {
        SetFirstRequest4AdFormat(false);
        OnUpwardSuccessEvent().Remove(*id);
    });
}

bool CsMaxV5RequestGroup::FirstRequest4AdFormat() const {
    const auto& dict = FirstRequest4AdFormatDict();
    auto found = dict.find(ReqParam->AdFormat);
    return found == dict.end() || found->second;
}

void CsMaxV5RequestGroup::SetFirstRequest4AdFormat(bool value) { FirstRequest4AdFormatDict()[ReqParam->AdFormat] = value; }

engine::Task<Api::AdParameterPtr> CsMaxV5RequestGroup::FindFirstRequestAdParameterImpl() {
    // The flag is read at the call, so a success of another group of the format since construction
    // already counts.
    if (FirstRequest4AdFormat()) co_return DefaultAdParameter;
    co_return co_await FindOptimizedAdParameter();
}

}  // namespace Tarnwick::Core
