#pragma once
#include <memory>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"

namespace qmtest {

// The wall clock stopped at `start` in a zone at UTC, for as long as this
// lives; the test moves it on through ->Set and ->Advance. Made as a fixture
// member it is in place before the fixture's SetUp and goes after TearDown,
// also when an assertion ends the test early.
class FixedClock {
public:
    explicit FixedClock(engine::DateTime start) {
        engine::WallClock::SetFixedUtcOffset(engine::TimeSpan::Zero());
        clock_ = std::make_shared<engine::ManualWallClock>(start);
        engine::WallClock::SetCurrent(clock_);
    }
    ~FixedClock() {
        engine::WallClock::SetCurrent(nullptr);
        engine::WallClock::SetFixedUtcOffset(std::nullopt);
    }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    engine::ManualWallClock* operator->() const { return clock_.get(); }

private:
    std::shared_ptr<engine::ManualWallClock> clock_;
};

}  // namespace qmtest
