#include "core/io/LogAdapters.h"

#include <stdexcept>

#include "core/io/LogTags.h"
#include "core/io/VirtualLogCat.h"
#include "engine/core/Debug.h"
#include "platform/native/AndroidLog.h"

namespace Plinthar::IO {

LogCatAdapter2::LogCatAdapter2(std::string baseTag, std::string separator, Filter filter)
    : baseTag_(std::move(baseTag)), separator_(std::move(separator)), filter_(std::move(filter)) {}

bool LogCatAdapter2::IsLoggable(int priority, const std::string& tag) { return !filter_ || filter_(priority, tag); }

void LogCatAdapter2::Log(int priority, const std::string& tag, const std::string& message,
                         const std::optional<std::string>&, std::optional<int>) {
    auto formatted = FormatTag(baseTag_, separator_, tag);
    platform::native::AndroidLog::Println(priority, formatted, message);
    LogHandler::Call(priority, formatted, message);
}

std::string EngineFormatStrategy::Format(const std::string& tag, const std::optional<std::string>& message) const {
    if (!message) throw std::invalid_argument("object checked is null.");
    return FormatTag(baseTag_, "-", tag) + " " + *message;
}

void EngineLogStrategy::Log(int priority, const std::string& line) {
    if (priority >= 2 && priority <= 4) {
        engine::Debug::Log(line);
    } else if (priority == 5) {
        engine::Debug::LogWarning(line);
    } else if (priority == 6 || priority == 7) {
        engine::Debug::LogError(line);
    }
}

void PlayerLogAdapter::Log(int priority, const std::string& tag, const std::string& message,
                           const std::optional<std::string>&, std::optional<int>) {
    EngineLogStrategy::Log(priority, format_.Format(tag, message));
}

void VirtualConsoleAdapter::Log(int priority, const std::string& tag, const std::string& message,
                                const std::optional<std::string>& stackTrace, std::optional<int>) {
    auto formatted = baseTag_.empty() ? tag : FormatTag(baseTag_, "-", tag);
    VirtualLogCat::Log(formatted, priority, message, stackTrace);
}

}  // namespace Plinthar::IO
