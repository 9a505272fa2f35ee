/*
 * Maps a console level to its text mark and its colour through two switches over single flags.
 */
#include "debugbox/LogLevelExtension.h"

#include <stdexcept>

namespace Pryglass::Box {

// A combined mask is not a level: Warning and Error together make 24, which matches no case and
// reaches the throw.
std::string LogLevelExtension::Mark(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "【叮嘱】";
        case LogLevel::Debug: return "【调试】";
        case LogLevel::Info: return "【信息】";
        case LogLevel::Warning: return "【警告】";
        case LogLevel::Error: return "【错误】";
        case LogLevel::Assert: return "【断言】";
    }
    throw std::out_of_range("level");
}

// Warning and Error use the same yellow and red that MessageController gives its dialog titles.
engine::Color LogLevelExtension::Color(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return {0.5f, 0.5f, 0.5f, 1};
        case LogLevel::Debug: return {1, 1, 1, 1};
        case LogLevel::Info: return {0, 1, 0, 1};
        case LogLevel::Warning: return {1, 0.92156863f, 0.015686275f, 1};
        case LogLevel::Error: return {1, 0, 0, 1};
        case LogLevel::Assert: return {1, 0, 1, 1};
    }
    throw std::out_of_range("level");
}

}  // namespace Pryglass::Box
