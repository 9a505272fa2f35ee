#pragma once

namespace engine {

class ComponentRegistry;
class InputField;
class TemplateProps;

// The engine's template component types, registered when the registry is
// first used. Engine UI types are added here.
void RegisterBuiltInComponents(ComponentRegistry& registry);

// The template fields of an input field, for the types derived from one.
void ReadInputField(InputField& f, TemplateProps& p);

}  // namespace engine
