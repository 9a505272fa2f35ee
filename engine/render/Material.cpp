/*
 * Looks up shader passes, gives property names their integer ids and keeps a material's float
 * values under those ids.
 */
#include "engine/render/Material.h"

#include <mutex>
#include <stdexcept>

namespace engine {

const Shader::Pass& Shader::GetPass(int pass) const {
    if (pass < 0 || pass >= PassCount()) {
        throw std::out_of_range("Shader \"" + name_ + "\" has no pass " + std::to_string(pass));
    }
    return passes_[static_cast<std::size_t>(pass)];
}

int Shader::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard lock(mutex);
    // The size is read before the insertion, so ids run 1, 2, 3 in order of first request and a
    // known name keeps its own. They can differ between runs.
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    (void)added;
    return it->second;
}

Material::Material(ShaderPtr shader) : shader_(std::move(shader)) {
    if (!shader_) throw std::invalid_argument("A material needs a shader");
}

void Material::SetFloat(int id, float value) {
    floats_[id] = value;
    // Counts every call, even one that sets the same value.
    ++revision_;
}

float Material::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
