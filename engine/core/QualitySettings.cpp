/*
 * Holds the level names and the current level in one static State; level changes go through
 * SetQualityLevel, which clamps them to the list.
 */
#include "engine/core/QualitySettings.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

struct State {
    std::vector<std::string> names{"Default"};
    int level = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() { return S().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
    // The list must never be empty, or the clamp's upper bound would be -1, below its lower bound.
    if (names.empty()) throw std::invalid_argument("QualitySettings needs at least one level");
    S().names = std::move(names);
    // Fits the old level to the new list: level 4 becomes 2 with three names.
    SetQualityLevel(S().level);
}

int QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int level) {
    S().level = std::clamp(level, 0, static_cast<int>(S().names.size()) - 1);
}

void QualitySettings::IncreaseLevel() { SetQualityLevel(S().level + 1); }

void QualitySettings::DecreaseLevel() { SetQualityLevel(S().level - 1); }

void QualitySettings::Reset() { S() = State{}; }

}  // namespace engine
