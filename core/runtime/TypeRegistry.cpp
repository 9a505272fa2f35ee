/*
 * Keeps one process-wide table from type name to method name to entry, with each access under a
 * single mutex. Entries are registered first, then looked up by both names.
 */
#include "core/runtime/TypeRegistry.h"

#include <map>
#include <mutex>

namespace Plinthar::GameServices {
namespace {

std::mutex gMutex;
std::map<std::string, std::map<std::string, TypeRegistry::Method>> gTypes;

}  // namespace

void TypeRegistry::RegisterMethod(const std::string& type, const std::string& method, Method entry) {
    std::lock_guard lock(gMutex);
    // Creates the type's inner map on first use; the same pair again replaces its entry.
    gTypes[type][method] = std::move(entry);
}

bool TypeRegistry::HasType(const std::string& type) {
    std::lock_guard lock(gMutex);
    return gTypes.contains(type);
}

std::optional<TypeRegistry::Method> TypeRegistry::FindMethod(const std::string& type, const std::string& method) {
    std::lock_guard lock(gMutex);
    auto t = gTypes.find(type);
    if (t == gTypes.end()) return std::nullopt;
    auto m = t->second.find(method);
    if (m == t->second.end()) return std::nullopt;
    // Returns a copy, so the caller can invoke it after the lock is released.
    return m->second;
}

void TypeRegistry::Reset() {
    std::lock_guard lock(gMutex);
    gTypes.clear();
}

}  // namespace Plinthar::GameServices
