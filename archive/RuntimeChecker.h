#pragma once

namespace Plinthar::Archive {

// The package's main-thread check. The main thread is the one that holds the
// main dispatcher as its synchronisation context; pool workers and other
// threads hold none. Safe from any thread.
class RuntimeChecker {
public:
    // The engine has no editor; the flag stays for the check's shape.
    static constexpr bool IsEditor = false;

    static bool IsMainThread();
    // Throws AssertionException "Method Called required on main thread." off it.
    static void CheckMainThread();
};

}  // namespace Plinthar::Archive
