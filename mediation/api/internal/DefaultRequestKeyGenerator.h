#pragma once
#include <mutex>
#include <random>
#include <string>

#include "mediation/api/internal/IRequestKeyGenerator.h"

struct evp_md_st;

namespace Tarnwick::Core::Api {

// The MD5 of the app id, a new GUID, the time in milliseconds and a random
// number below a million, as 32 upper-case hex digits. Safe from any thread.
class DefaultRequestKeyGenerator : public IRequestKeyGenerator {
public:
    DefaultRequestKeyGenerator();
    std::string GenerateRequestKey() override;

    // The digest of `text` in that form.
    std::string Md5Hex(const std::string& text) const;

private:
    const evp_md_st* _md5;
    std::mutex _lock;
    // Its own source, so keys draw nothing from the game's random sequence.
    std::mt19937 _random;
};

}  // namespace Tarnwick::Core::Api
