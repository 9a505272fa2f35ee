#include "debugbox/ConsolePanel.h"

#include "debugbox/LogCache.h"

namespace Pryglass::Box {

void ConsolePanel::OnInitialized() { LogCache::Initialized(); }

}  // namespace Pryglass::Box
