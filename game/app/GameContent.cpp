#include "game/app/GameContent.h"

#include "game/data/ConfigTables.h"

void LoadGameContent() {
    auto& tables = GameFramework::Config::ConfigTables::Instance();
    tables.Init();
    // Logs its own errors and keeps the base tables.
    tables.InitABTestConfig().Forget();
}
