/*
 * Carries text commands between the game host and the native plug-in. Outgoing commands are logged
 * and answered only when they are the loopback text. An incoming command is logged in decoded
 * form, parsed as a URI, checked for scheme and authority, and then dispatched by its path.
 * Handlers run on the calling thread, except that reading and reloading the configuration are
 * handed to the main thread. An empty optional means no answer, for an ignored command as well as
 * for one carried out.
 */
#include "mediation/bridge/protocol/CommandBridge.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeinfo>

#include "analytics/android/HttpUtils.h"
#include "core/runtime/TypeName.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/Number.h"
#include "engine/core/Utf8.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/bridge/analytics/NativeAnalysisEvent.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/core/MediationBehavior.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/tracking/FullscreenAdKilledHelper.h"
#include "mediation/engine/utils/UriParts.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Plugins2::Protocol {
namespace {

using Tarnwick::Core::L;
using Tarnwick::Core::Debugger::AdMonitorMode;
using Tarnwick::Core::Debugger::MediationDebugger;
using PlacementControl = MediationDebugger::PlacementRequestStateControl;
using Plinthar::GameServices::MainThreadContext;

// How long a command waits for main-thread work before it answers none.
constexpr auto kMainThreadWait = std::chrono::seconds(3);

// Commands run on the plug-in's thread; what belongs to the main thread is
// done there while the command waits for it.
std::optional<std::string> OnMainThread(std::function<std::string()> work) {
    // Posting from the main thread and then waiting would block the very thread that has to do the
    // work, until the time limit ran out.
    if (MainThreadContext::IsMainThread()) return work();
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<std::string> answer;
        std::exception_ptr failure;
        bool finished = false;
    };
    // Owned by both sides: after a timeout the waiting side returns, and the posted work may still
    // run and write its result here. Locals captured by reference would be gone by then.
    auto shared = std::make_shared<Shared>();
    MainThreadContext::Post([shared, work = std::move(work)] {
        std::optional<std::string> answer;
        std::exception_ptr failure;
        try {
            // Runs without the lock. wait_for has to take the mutex again before it can return, so
            // holding it during slow work would stretch the wait beyond three seconds.
            answer = work();
        } catch (...) {
            // Carried to the command's thread and thrown again there, so a failure reaches the
            // caller just as it does when the work runs directly.
            failure = std::current_exception();
        }
        std::lock_guard lock(shared->mutex);
        shared->answer = std::move(answer);
        shared->failure = failure;
        shared->finished = true;
        shared->done.notify_all();
    });
    std::unique_lock lock(shared->mutex);
    // The predicate covers an answer that came before the wait began, and a wake-up without an
    // answer.
    if (!shared->done.wait_for(lock, kMainThreadWait, [&] { return shared->finished; })) {
        L::W("CommandBridge -> the main thread did not answer in time");
        // The work is not cancelled; only its answer is lost.
        return std::nullopt;
    }
    if (shared->failure) std::rethrow_exception(shared->failure);
    return shared->answer;
}

std::optional<std::string> ChangeAdMonitorMode(const Tarnwick::Core::UriParts& uri, const std::string& command) {
    const auto type = uri.QueryValue("type");
    int value = -1;
    // Both ends of the range are allowed, and the check comes before the cast so that a number
    // outside it does not become a mode. A missing, unreadable or outlying type throws out of
    // ExecuteCmdFromNative, whereas the placement command only logs a warning.
    if (!type || !engine::TryParseInt(*type, value) || value < static_cast<int>(AdMonitorMode::None) ||
        value > static_cast<int>(AdMonitorMode::NormalAd)) {
        throw std::invalid_argument("Please check " + command + " for type.");
    }
    MediationDebugger::ChangeAdMonitorMode(static_cast<AdMonitorMode>(value));
    return std::nullopt;
}

std::optional<std::string> ChangePlacementRequestState(const Tarnwick::Core::UriParts& uri) {
    const auto placementId = uri.QueryValue("placement_id");
    if (!placementId || placementId->empty()) {
        L::W("CommandBridge -> /change_placement_request_state without a placement_id: nothing changed");
        return std::nullopt;
    }
    // A missing state reads as empty text and so ends in the warning below.
    const auto state = uri.QueryValue("state").value_or("");
    // The command's numbers are not the states': "1" resumes for ever, "2" once.
    if (state == "0") {
        PlacementControl::ChangeToPauseState(*placementId);
    } else if (state == "1") {
        PlacementControl::ChangeToResumeState(*placementId, true);
    } else if (state == "2") {
        PlacementControl::ChangeToResumeState(*placementId, false);
    } else {
        L::W("CommandBridge -> /change_placement_request_state with a state outside 0 to 2: nothing changed");
    }
    return std::nullopt;
}

// Name, message and (none here) stack of an exception, each cut to 100.
struct ExceptionTexts {
    std::string name;
    std::string message;
    std::string stack;
};

ExceptionTexts Describe(const std::exception& e) {
    // typeid on a reference to a polymorphic class gives the type that was really thrown, not
    // std::exception.
    return {CommandBridge::GetRange(Plinthar::GameServices::FullTypeName(typeid(e)), 0, 100),
            CommandBridge::GetRange(e.what(), 0, 100), std::string()};
}

ExceptionTexts DescribeInner(const std::exception& e) {
    try {
        // Does nothing when no exception is nested, which leads to the empty texts at the end.
        // Only one level is unpacked; an inner exception's own nested one is not reported.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        return Describe(inner);
    } catch (...) {
        return {"unknown", std::string(), std::string()};
    }
    return {};
}

// A fault in the plug-in's events is the plug-in developers' to fix: in
// test mode it fails loudly, otherwise it is reported as an event of its own.
void OnNativeEventsFailed(const std::string& command, const std::exception* failure) {
    const auto* mediation = Tarnwick::Core::Mediation::Current();
    // Without a current session, the package decides whether this counts as test mode.
    const bool testMode = mediation ? mediation->TestMode() : Tarnwick::Core::Mediation::IsTestPackage();
    if (testMode) {
        const std::string message = "native 事件解析错误，需要立刻反馈给开发";
        L::E(message);
        // Thrown while SendAnalysisEvents is inside a catch handler. The catch clauses beside that
        // handler do not take it, so it goes on to the command's caller.
        throw std::invalid_argument(message);
    }
    const auto outer = failure ? Describe(*failure) : ExceptionTexts{"unknown", std::string(), std::string()};
    const auto inner = failure ? DescribeInner(*failure) : ExceptionTexts{};
    Tarnwick::Extension::Analytics::AnalysisModule::SendEvent(
        "lib_temp_zt_native_event_exception",
        {{"raw_command_start", CommandBridge::GetRange(command, 20, 100)},
         {"raw_command_end", CommandBridge::GetLastNChars(command, 100)},
         {"outer_exception_name", outer.name},
         {"outer_exception_message", outer.message},
         {"outer_exception_stack", outer.stack},
         {"inner_exception_name", inner.name},
         {"inner_exception_message", inner.message},
         {"inner_exception_stack", inner.stack}});
}

std::optional<std::string> SendAnalysisEvents(const Tarnwick::Core::UriParts& uri, const std::string& command) {
    try {
        const auto events = uri.QueryValue("events");
        if (!events) throw std::invalid_argument("no events in the command");
        Tarnwick::Extension::Analytics::NativeAnalysisEvent::SendAll(*events);
    } catch (const std::exception& e) {
        OnNativeEventsFailed(command, &e);
    } catch (...) {
        OnNativeEventsFailed(command, nullptr);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CommandBridge::SendCmdToNative(const std::string& command) {
    L::D(engine::Format("CommandBridge -> Gamehost send message to {0}, command = [{1}]",
                        Tarnwick::Core::Utils2::RunningPlatformName(), CutForLog(command)));
    return OnSendCmdToNative(command);
}

std::optional<std::string> CommandBridge::SendCmdToGamehost(const std::string& cmd) {
    L::D(engine::Format("CommandBridge -> {0} send message to Gamehost , command = [{1}]",
                        Tarnwick::Core::Utils2::RunningPlatformName(), CutForLog(cmd)));
    return OnSendCmdToGamehost(cmd);
}

std::optional<std::string> CommandBridge::OnSendCmdToNative(const std::string& cmd) {
    if (cmd == CommandLoopback) return cmd;
    return std::nullopt;
}

std::optional<std::string> CommandBridge::OnSendCmdToGamehost(const std::string& cmd) {
    if (cmd == CommandLoopback) return cmd;
    return std::nullopt;
}

std::optional<std::string> CommandBridge::ExecuteCmdFromNative(const std::string& command) {
    // Decoded for the log only; the parsing below works on the command as received.
    L::D(engine::Format("CommandBridge -> Gamehost receive message from {0}, command = [{1}]",
                        Tarnwick::Core::Utils2::RunningPlatformName(),
                        CutForLog(Corvelle::Analysis::HttpUtils::UrlDecode(command, true))));
    // Echoed before parsing, so an empty text and the loopback need not be valid URIs.
    if (command.empty() || command == CommandLoopback) return command;
    const auto uri = Tarnwick::Core::UriParts::Parse(command);
    if (!uri) {
        L::W("CommandBridge -> ignored a message that is no command");
        return std::nullopt;
    }
    if (uri->Scheme != "zt" || uri->Authority != "cmd") {
        L::W("CommandBridge -> ignored a command of another sender: path [" + CutForLog(uri->Path) + "]");
        return std::nullopt;
    }
    const std::string& path = uri->Path;
    if (path == "/read_mediation_config") return OnMainThread([] { return MediationDebugger::ReadMediationConfig(); });
    if (path == "/show_log") {
        MediationDebugger::SetForceShowLog(true);
        return std::nullopt;
    }
    // Accepted without effect; caught here so that it does not end in the warning for unknown
    // paths.
    if (path == "/cs_level_indexes") return std::nullopt;
    // On the plug-in's thread, before the app goes: the note must be written
    // by the time the command answers.
    if (path == "/app_paused") {
        Tarnwick::Core::FullscreenAdKilledHelper::OnApplicationPause();
        return std::nullopt;
    }
    if (path == "/app_resumed") {
        Tarnwick::Core::FullscreenAdKilledHelper::OnApplicationResume();
        return std::nullopt;
    }
    if (path == "/reload_mediation_config") {
        // The phone monitor configuration was written anew: the session
        // takes it on the main thread; a failure is logged there.
        Tarnwick::Core::MediationBehavior::RunOnMainThread([] {
            // Looked up when the work runs, not when the command arrives, so the session current
            // at that moment is used; without one, nothing is loaded.
            if (auto* mediation = Tarnwick::Core::Mediation::Current()) {
                Tarnwick::Core::Extensions::CheckException(mediation->LoadMonitorConfig());
            }
        });
        return std::nullopt;
    }
    if (path == "/change_ad_monitor_mode") return ChangeAdMonitorMode(*uri, command);
    if (path == "/change_placement_request_state") return ChangePlacementRequestState(*uri);
    if (path == "/send_analysis_events") return SendAnalysisEvents(*uri, command);
    L::W("CommandBridge -> unknown command path [" + CutForLog(path) + "]");
    return std::nullopt;
}

// Counts in UTF-16 units from startIndex up to but not including endIndex, and clips the end to
// the text: "hello" with 1 and 10 has length 5, so min(5, 10) - 1 = 4 units give "ello". A
// negative start, a start at or past the end, or an empty range gives empty text.
std::string CommandBridge::GetRange(const std::string& text, int startIndex, int endIndex) {
    if (text.empty() || startIndex < 0 || startIndex >= endIndex) return {};
    const int length = engine::Utf8::Utf16Length(text);
    if (startIndex >= length) return {};
    return engine::Utf8::Substring(text, startIndex, std::min(length, endIndex) - startIndex);
}

std::string CommandBridge::GetLastNChars(const std::string& text, int n) {
    if (text.empty()) return {};
    const int length = engine::Utf8::Utf16Length(text);
    // For "abcdef" and 2 the cut starts at 6 - 2 = 4 and gives "ef". The max keeps a negative n
    // from pushing the start past the end of the text.
    if (length > n) return engine::Utf8::Substring(text, length - std::max(n, 0));
    return text;
}

std::string CommandBridge::CutForLog(const std::string& text) {
    if (engine::Utf8::Utf16Length(text) <= LoggedCommandLength) return text;
    // The ellipsis comes on top of the limit, so a cut text is one unit longer than
    // LoggedCommandLength.
    return engine::Utf8::Substring(text, 0, LoggedCommandLength) + "…";
}

}  // namespace Tarnwick::Plugins2::Protocol
