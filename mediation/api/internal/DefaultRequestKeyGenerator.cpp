/*
 * Builds request keys by hashing several changing values together, so that two requests made in
 * the same millisecond still differ.
 */
#include "mediation/api/internal/DefaultRequestKeyGenerator.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

#include "engine/core/AppInfo.h"
#include "engine/core/Guid.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core::Api {

DefaultRequestKeyGenerator::DefaultRequestKeyGenerator() : _md5(EVP_md5()), _random(std::random_device{}()) {}

std::string DefaultRequestKeyGenerator::GenerateRequestKey() {
    int random = 0;
    {
        // Guards the generator, whose state changes with each draw; the hashing runs outside the
        // lock.
        std::lock_guard lock(_lock);
        random = std::uniform_int_distribution<int>(0, 999999)(_random);
    }
    return Md5Hex(engine::AppInfo::Identifier() + engine::Guid::NewGuid().ToString() +
                  std::to_string(GameTime::GetTimestamps()) + std::to_string(random));
}

std::string DefaultRequestKeyGenerator::Md5Hex(const std::string& text) const {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    // EVP_Digest returns 1 on success; any other result throws, so no partial key gets out.
    if (_md5 == nullptr || EVP_Digest(text.data(), text.size(), digest.data(), &size, _md5, nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // The high half of the byte goes first, so 0xA7 becomes "A7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace Tarnwick::Core::Api
