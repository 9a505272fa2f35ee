#pragma once

namespace engine {

// Lets background work that has started (archive writes and the like) end,
// and its continuations run on the main thread, before the caller tears the
// player down: a write left queued at exit would keep its waiting coroutine
// for ever. Call it on the main thread.
void SettleBackgroundWork();

}  // namespace engine
