/*
 * Declares the daily-task window in two halves: a view that holds the scene objects and two flags,
 * and the nested window class UIDailyTask, which holds the row data, the created items and the
 * state of its running tasks. SetData hands the settle flag to the window, and both coroutines
 * take a cancellation token.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
class Transform;
}
class DailyATaskData;
class DailyTaskItem;
class UICoinComponent;

// The daily-task window: every task of the day in a row; finished tasks are
// paid when it opens and their claims play one after the other.
class UIDailyTaskView : public UI::UIView {
public:
    engine::RectTransform* BgTrs = nullptr;
    engine::Transform* ItemParent = nullptr;
    DailyTaskItem* Item = nullptr;
    engine::Text* CountDownTxt = nullptr;
    UICoinComponent* Coin = nullptr;
    engine::Animator* Ani = nullptr;
    bool IsSettle = false;
    bool IsCanClick = true;

    // The height of one row; the background fits four.
    static constexpr float kRowHeight = 207.0f;

    void OnButtonClick(const std::string& buttonName) override;

    class UIDailyTask : public UI::UIViewWindow<UIDailyTaskView> {
    public:
        ~UIDailyTask() override;

        bool _isSettle = false;
        std::vector<DailyATaskData*> _data;

        // Only stores the flag: no row is created or refreshed here.
        void SetData(bool isSettle) { _isSettle = isSettle; }
        void CloseWith(const std::string& value);
        // Returns the window's own list by reference, so it changes when the window changes its
        // rows and must not outlive the window.
        const std::vector<DailyTaskItem*>& Items() const { return _items; }

    protected:
        void OnVisible() override;
        void OnClose() override;

    private:
        std::vector<DailyTaskItem*> CreateItem();
        // The list is taken by value, so the coroutine keeps its own copy across its waits even if
        // _items changes. The copy holds bare pointers and does not keep the items alive.
        engine::Task<> PlayRewardAni(std::vector<DailyTaskItem*> rows, engine::CancellationToken token);
        engine::Task<> CloseAsync(std::string value, engine::CancellationToken token);
        void ShowCountDown();

        std::vector<DailyTaskItem*> _items;
        engine::EventHandle _secondHandle = 0;
        engine::CancellationTokenSource _source;
        bool _closing = false;
    };
};

using UIDailyTask = UIDailyTaskView::UIDailyTask;
