#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTexture.h"

namespace engine {

class Material;

// What a material draws with: numbered passes, each rendering a source
// picture into a target on the CPU, reading the material's properties.
class Shader {
public:
    using Pass = std::function<void(const Material& material, const Texture& source, RenderTexture& target)>;

    Shader(std::string name, std::vector<Pass> passes) : name_(std::move(name)), passes_(std::move(passes)) {}

    const std::string& Name() const { return name_; }
    int PassCount() const { return static_cast<int>(passes_.size()); }
    // Throws std::out_of_range for a pass the shader does not have.
    const Pass& GetPass(int pass) const;

    // The id of a property name, the same for every material and run.
    static int PropertyToID(std::string_view name);

private:
    std::string name_;
    std::vector<Pass> passes_;
};

using ShaderPtr = std::shared_ptr<const Shader>;

// A shader with named float properties. Copying makes a material of its
// own, as a view copies its template's material to change it alone.
class Material {
public:
    explicit Material(ShaderPtr shader);

    const ShaderPtr& GetShader() const { return shader_; }
    int PassCount() const { return shader_ ? shader_->PassCount() : 0; }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    // 0 for a property never set.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const { return floats_.contains(id); }
    // Goes up with every property set, changed value or not.
    std::uint64_t Revision() const { return revision_; }

private:
    ShaderPtr shader_;
    std::unordered_map<int, float> floats_;
    std::uint64_t revision_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
