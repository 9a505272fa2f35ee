#pragma once
#include <string>

#include "support/PlayerFixture.h"

namespace qmtest {

// A player test on a fresh package runtime: empty registry, settings store
// and type table, no printer installed, the internal app identifier and a
// temporary data folder.
class RuntimeTest : public PlayerTest {
protected:
    void SetUp() override;
    void TearDown() override;
    TempDir data_;
};

// The lines of `capture` that contain `fragment`, in order.
std::vector<std::string> LinesWith(const LogCapture& capture, const std::string& fragment);

}  // namespace qmtest
