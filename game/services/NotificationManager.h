#pragma once
#include "game/common/Singleton.h"

// The game's notification hooks. The notifications package does the work
// (channel, permission, launch reports); the game adds nothing yet.
class NotificationManager : public Singleton<NotificationManager> {
public:
    void Init() override {}
};
