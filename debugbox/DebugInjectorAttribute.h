#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "debugbox/IDebugPanel.h"
#include "debugbox/IUIDebugPanel.h"

namespace Pryglass::Annotation {

// The mark by which the debug box finds its pages. There is no reflection
// here to find marked classes, and the linker drops self-registering objects
// nobody references, so the marks are an explicit list that start-up fills:
// one Register<Page>() per page class. A page is an IUIDebugPanel (the
// panel-based box) or an IDebugPanel (the immediate-mode box); each box
// makes only its own kind.
class DebugInjectorAttribute {
public:
    using Factory = std::function<std::unique_ptr<Box::IUIDebugPanel>()>;
    using LegacyFactory = std::function<std::unique_ptr<Box::IDebugPanel>()>;

    // Marks page T; marking it again changes nothing.
    template <typename T>
    static void Register() {
        constexpr bool ui = std::is_base_of_v<Box::IUIDebugPanel, T>;
        constexpr bool legacy = std::is_base_of_v<Box::IDebugPanel, T>;
        static_assert((ui || legacy) && !std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                      "a debug page is a concrete IUIDebugPanel or IDebugPanel with a parameterless constructor");
        Factory make;
        LegacyFactory makeLegacy;
        if constexpr (ui) make = [] { return std::make_unique<T>(); };
        if constexpr (legacy) makeLegacy = [] { return std::make_unique<T>(); };
        Add(typeid(T), std::move(make), std::move(makeLegacy));
    }
    template <typename T>
    static bool IsRegistered() {
        return Contains(typeid(T));
    }

    // A new instance of every marked page of the panel-based box, in the
    // order they were marked. The constructors touch no scene object, so any
    // thread may call this.
    static std::vector<std::unique_ptr<Box::IUIDebugPanel>> CreatePanels();
    // The same for the immediate-mode box's pages.
    static std::vector<std::unique_ptr<Box::IDebugPanel>> CreateLegacyPanels();

    // Forgets every mark (tests).
    static void Reset();

private:
    static void Add(std::type_index type, Factory factory, LegacyFactory legacyFactory);
    static bool Contains(std::type_index type);
};

}  // namespace Pryglass::Annotation
