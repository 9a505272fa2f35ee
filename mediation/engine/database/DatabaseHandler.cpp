/*
 * Keeps the fill records in one SQLite table and answers questions about the latest of them. The
 * first operation starts the table's creation, and the others wait on the shared state until it
 * ends in success or failure. A failure is logged, reported as one event when it has a text, and
 * remembered, so later operations return their fallback without reaching the connection. Old rows
 * are pruned once between creation and the success state, so no waiting operation runs before
 * that.
 */
#include "mediation/engine/database/DatabaseHandler.h"

#include <exception>
#include <filesystem>

#include "archive/orm/DatabasePool.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Utf8.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/log/L.h"

namespace Tarnwick::Core {
namespace {

using Plinthar::Archive::Orm::SqlValue;

// Held by shared pointer because the operations call shared_from_this, and each one keeps the
// handler alive until it ends, even across a Reset.
std::shared_ptr<DatabaseHandler>& Instance() {
    static std::shared_ptr<DatabaseHandler> instance;
    return instance;
}

std::string DatabaseFile() {
    return (std::filesystem::path(engine::AppInfo::PersistentDataPath()) / DatabaseHandler::DatabaseName).string();
}

// Every row but the latest kept ones of its (style, platform).
constexpr const char* PruneSql =
    "DELETE FROM AdFillRecord WHERE id IN (SELECT id FROM (SELECT id, ROW_NUMBER() OVER (PARTITION BY style, "
    "platform ORDER BY id DESC) AS latest FROM AdFillRecord) WHERE latest > ?)";

// Rethrowing is how the text gets out of an exception_ptr. Something not derived from
// std::exception gives an empty text, which Fail logs but does not send as an event.
std::string TextOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

// The first 100 characters, as the event's values are counted.
std::string CutForEvent(const std::string& text) {
    constexpr int MaxLength = 100;
    if (engine::Utf8::Utf16Length(text) <= MaxLength) return text;
    return engine::Utf8::Substring(text, 0, MaxLength);
}

}  // namespace

DatabaseHandler::DatabaseHandler() {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    try {
        _databasePath = DatabaseFile();
        _db.emplace(_databasePath);
    } catch (const std::exception& e) {
        // The data folder cannot be made: the mediation goes on without
        // records, and the event says what an unwritable folder gives.
        L::E(std::string("Fill records have no data folder: ") + e.what());
        _noFolderFailure = std::string("unable to open database file: ") + DatabaseName;
    }
}

DatabaseHandler& DatabaseHandler::GetInstance() {
    auto& instance = Instance();
    // The constructor is private, so make_shared could not reach it.
    if (!instance) instance = std::shared_ptr<DatabaseHandler>(new DatabaseHandler());
    return *instance;
}

void DatabaseHandler::Reset() {
    auto& instance = Instance();
    if (!instance) return;
    // A copy, since DatabasePath returns a reference into the handler that the next line may
    // destroy.
    const std::string path = instance->DatabasePath();
    instance.reset();
    if (!path.empty()) Plinthar::Archive::Orm::DatabasePool::Close(path);
}

engine::Task<> DatabaseHandler::InitAsync() {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    // A second caller returns at once even while the creation is still running, so the end of this
    // task does not mean the table is there. WaitInitializedAsync gives that answer.
    if (_initializeStateValue != InitializeState::Uninitialize) co_return;
    auto self = shared_from_this();
    _initializeStateValue = InitializeState::Initializing;

    if (!_db) {
        Fail(_noFolderFailure);
        co_return;
    }
    std::exception_ptr failure;
    try {
        auto created = _db->CreateTableAsync<AdFillRecord>();
        (void)co_await created;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Fail(TextOf(failure));
        co_return;
    }

    // One row a fill for the life of the install would grow without end.
    // A failed prune leaves the rows, and the table still serves.
    try {
        // Rows are numbered from the newest in each pair, and those numbered above 100 go: of 130
        // rows for one style and platform, the 30 oldest are deleted.
        auto pruned = _db->ExecuteAsync(PruneSql, {SqlValue(KeptFillRecordsPerStyleAndPlatform)});
        const int deleted = co_await pruned;
        if (deleted > 0) L::D("Fill records pruned: " + std::to_string(deleted));
    } catch (const std::exception& e) {
        L::W(std::string("Fill records not pruned: ") + e.what());
    }
    _initializeStateValue = InitializeState::InitializeSuccessful;
}

void DatabaseHandler::Fail(const std::string& text) {
    _initializeStateValue = InitializeState::InitializeFailure;
    L::E("Fill records are off for this run: " + text);
    if (text.empty()) return;
    // The data folder's path names the device's user on a desktop: the
    // event keeps the file's name only.
    std::string err = text;
    for (const std::string& path : {_db ? _db->DatabasePath() : std::string(), _databasePath}) {
        // An empty path matches at every position, so the loop below would insert the file name
        // without end.
        if (path.empty()) continue;
        for (auto at = err.find(path); at != std::string::npos; at = err.find(path, at)) {
            err.replace(at, path.size(), DatabaseName);
        }
    }
    Extension::Analytics::AnalysisModule::SendEvent("pryglass_err", {{"err", CutForEvent(err)}});
}

engine::Task<bool> DatabaseHandler::WaitInitializedAsync() {
    auto self = shared_from_this();
    // Nobody waits on a creation that nobody started.
    if (_initializeStateValue == InitializeState::Uninitialize) InitAsync().Forget();
    // The state is looked at first, so an operation that comes after the creation goes straight
    // on.
    if (!InitializeCompleted()) {
        std::function<bool()> completed = [self] { return self->InitializeCompleted(); };
        auto wait = engine::WaitUntil(std::move(completed));
        co_await wait;
    }
    co_return _initializeStateValue == InitializeState::InitializeSuccessful;
}

engine::Task<double> DatabaseHandler::FindHighestValueAdFillRecordFromRecentNAsync(Tarnwick::Api::AdFormat adFormat,
                                                                                  int n) {
    auto self = shared_from_this();
    auto ready = WaitInitializedAsync();
    const bool created = co_await ready;
    if (!created) co_return -1;
    // The inner query picks the n newest and the outer one sorts them by value, so the front row
    // is the highest. Newest values of 1.0, 3.0 and 2.0 give 3.0, while a higher value older than
    // those n is not seen.
    auto query = _db->QueryAsync<AdFillRecord>(HighestValueQuery, {SqlValue(adFormat), SqlValue(n)});
    const auto records = co_await query;
    co_return records.empty() ? 0.0 : records.front().Value;
}

engine::Task<std::vector<AdFillRecord>> DatabaseHandler::QueryLatestNFillRecordWithPlatformDescAsync(
    Tarnwick::Api::AdFormat adFormat, int n, Tarnwick::Api::Platform platform) {
    auto self = shared_from_this();
    auto ready = WaitInitializedAsync();
    const bool created = co_await ready;
    if (!created) co_return std::vector<AdFillRecord>{};
    auto query = _db->QueryAsync<AdFillRecord>(LatestWithPlatformQuery,
                                              {SqlValue(adFormat), SqlValue(platform), SqlValue(n)});
    co_return co_await query;
}

}  // namespace Tarnwick::Core
