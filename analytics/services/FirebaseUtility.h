#pragma once
#include <string>

#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// The Firebase Analytics instance id, fetched once and cached in the
// attribution storage.
class FirebaseUtility {
public:
    static engine::Task<std::string> GetFirebaseUserPseudoIdAsync();
    static void Initialize();
    static bool IsInitialized();
    static void Reset();
};

}  // namespace Corvelle::Analysis
