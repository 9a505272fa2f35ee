#pragma once

// How a lower game layer reaches a higher one: the lower layer owns the
// interface I and calls it through Wired<I>::Get(); the game's root says
// where the implementer is found (Set), once at start. The finder runs at
// every call, so a singleton made again (tests forget managers) is found
// anew rather than kept as a dangling pointer.
//
//     if (auto* reporter = Wired<IRecordReporter>::Get()) reporter->ReportCoinChange(scene, num);
template <class I>
class Wired {
public:
    using Finder = I* (*)();

    static void Set(Finder finder) { finder_ = finder; }
    static void Reset() { finder_ = nullptr; }
    // The implementer; none while nothing is wired.
    static I* Get() { return finder_ ? finder_() : nullptr; }

private:
    static inline Finder finder_ = nullptr;
};
