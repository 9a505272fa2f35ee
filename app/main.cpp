#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Player.h"

int main(int argc, char** argv) {
    int frames = -1;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") headless = true;
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    auto& player = engine::Player::Instance();
    if (headless) player.UseManualClock(1.0 / 60.0);
    player.Run(frames);
    return 0;
}
