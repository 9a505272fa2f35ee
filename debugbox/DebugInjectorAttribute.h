#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "debugbox/IUIDebugPanel.h"

namespace Pryglass::Annotation {

// The mark by which the debug box finds its pages. There is no reflection
// here to find marked classes, and the linker drops self-registering objects
// nobody references, so the marks are an explicit list that start-up fills:
// one Register<Page>() per page class.
class DebugInjectorAttribute {
public:
    using Factory = std::function<std::unique_ptr<Box::IUIDebugPanel>()>;

    // Marks page T; marking it again changes nothing.
    template <typename T>
    static void Register() {
        static_assert(std::is_base_of_v<Box::IUIDebugPanel, T> && !std::is_abstract_v<T> &&
                          std::is_default_constructible_v<T>,
                      "a debug page is a concrete IUIDebugPanel with a parameterless constructor");
        Add(typeid(T), [] { return std::make_unique<T>(); });
    }
    template <typename T>
    static bool IsRegistered() {
        return Contains(typeid(T));
    }

    // A new instance of every marked page, in the order they were marked.
    // The constructors touch no scene object, so any thread may call this.
    static std::vector<std::unique_ptr<Box::IUIDebugPanel>> CreatePanels();

    // Forgets every mark (tests).
    static void Reset();

private:
    static void Add(std::type_index type, Factory factory);
    static bool Contains(std::type_index type);
};

}  // namespace Pryglass::Annotation
