#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetHandle.h"
#include "engine/core/ObjectPool.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ViewTemplate.h"
#include "game/common/Singleton.h"
#include "game/ui/shell/UIToast.h"

// Short messages shown one at a time, 1.5 s each, in the order asked for,
// on a canvas of their own above every window (sorting order 999).
class ToastManager : public Singleton<ToastManager> {
public:
    static constexpr int SortingOrder = 999;

    // Made on first use (Instance()), under the UI manager's root.
    ToastManager();
    ~ToastManager() override;
    // Sets up the queue, the pool and the toast root; the constructor runs
    // it, and a later call changes nothing.
    void Init() override;

    // Queues the text unless an equal one waits or shows, and shows the next
    // toast when none is up.
    void ShowToast(const std::string& text);
    // The toast's time is up (the toast calls this itself).
    void HideToast(UIToast* toast);

    bool IsHasToast() const { return _isHasToast; }
    engine::RectTransform* Root() const { return _root.Get(); }

private:
    using Handle = engine::AssetHandle<std::shared_ptr<engine::ViewTemplate>>;

    void ShowToastFromQueue();
    void GetAndShow(const std::string& text);
    engine::Ref<UIToast> CreateToast();
    void DestroyToast(engine::Ref<UIToast>& toast);

    std::deque<std::string> _messagesQueue;
    std::map<const UIToast*, Handle> _toastHandles;
    std::unique_ptr<engine::ObjectPool<engine::Ref<UIToast>>> _toastPools;
    engine::Ref<engine::RectTransform> _root;
    bool _isHasToast = false;
};
