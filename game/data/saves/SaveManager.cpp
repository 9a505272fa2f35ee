#include "game/data/saves/SaveManager.h"

#include <chrono>

void SaveManager::AutoResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    cv_.notify_one();
}

bool SaveManager::AutoResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return signalled_ || stopped_; });
    signalled_ = false;
    return !stopped_;
}

void SaveManager::AutoResetEvent::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    cv_.notify_all();
}

SaveManager::~SaveManager() {
    if (!worker_.joinable()) return;
    Flush();  // nothing queued is lost
    stopping_ = true;
    _autoResetEvent.Stop();
    worker_.join();
}

void SaveManager::Init() {
    try {
        SaveSerializer::Init();
    } catch (const std::exception& e) {
        // The writes will fail and say so; loading falls back to defaults.
        TapDebug::LogError(std::string("Save folder unavailable, ") + e.what());
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { SaveToFile(); });
}

void SaveManager::SaveData(std::unique_ptr<::SaveData> data) {
    if (!data) return;
    std::string key = data->Key();
    SaveSettings settings = data->GetSaveSettings();
    Snapshot snapshot{std::shared_ptr<const ::SaveData>(std::move(data)), std::move(settings)};
    {
        std::lock_guard lock(_spinlock);
        _receivedData[key] = std::move(snapshot);
    }
    _autoResetEvent.Set();
}

void SaveManager::DeleteData(const ::SaveData& data) {
    try {
        SaveSerializer::Delete(data.GetSaveSettings());
    } catch (const std::exception&) {
    }
}

void SaveManager::SaveToFile() {
    while (_autoResetEvent.Wait()) {
        {
            std::lock_guard idle(idleMutex_);
            std::lock_guard lock(_spinlock);
            _savedData.clear();
            _savedData.swap(_receivedData);
            writing_ = true;
        }
        for (const auto& [key, snapshot] : _savedData) {
            try {
                SaveSerializer::WriteTree(key, snapshot.data->ToTree(), snapshot.settings);
            } catch (const std::exception& e) {
                TapDebug::LogError("Save " + key + " failed, " + e.what());
            }
        }
        _savedData.clear();
        {
            std::lock_guard idle(idleMutex_);
            writing_ = false;
        }
        idleCv_.notify_all();
        if (stopping_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

bool SaveManager::IsIdle() {
    std::lock_guard lock(_spinlock);
    return !writing_ && _receivedData.empty();
}

void SaveManager::Flush() {
    if (!worker_.joinable()) return;
    std::unique_lock idle(idleMutex_);
    idleCv_.wait(idle, [&] { return IsIdle(); });
}
