#pragma once

// Told, on the main thread, when the player's records stopped reaching the
// disk (once, until a later pass writes them all). The game's root wires
// the toast that says so (Wired<ISaveFailureNotice>); with nothing wired the
// failure is only logged.
class ISaveFailureNotice {
public:
    virtual void SaveFailed() = 0;

protected:
    ~ISaveFailureNotice() = default;
};
