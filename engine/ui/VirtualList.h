#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class ScrollRect;
class RectTransform;

// A long list in a scroll rect made of few rows: only the rows in view
// exist, copies of a template; rows scrolled out are reused for rows
// scrolled in, and `OnItemUpdate` fills each row for its index whenever it
// is (re)used. Rows of one size run from the content's top (vertical) or
// left (horizontal); the list sizes the content and sets its anchors.
class VirtualList : public Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    // Rows are not copied with the list: a clone starts empty.
    VirtualList() = default;
    VirtualList(const VirtualList& other);

    ScrollRect* GetScrollRect() const { return scroll_.Get(); }
    void SetScrollRect(ScrollRect* scroll) { scroll_ = scroll; }
    GameObject* ItemTemplate() const { return template_.Get(); }
    // Kept inactive; its copies are activated.
    void SetItemTemplate(GameObject* item);
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    float ItemSize() const { return itemSize_; }
    void SetItemSize(float size) { itemSize_ = size; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    // Room before the first row and after the last.
    void SetPadding(float start, float end) {
        paddingStart_ = start;
        paddingEnd_ = end;
    }

    std::function<void(GameObject* item, int index)> OnItemUpdate;
    // Makes a row under the content in place of copying the template (rows
    // whose components cannot be copied); none: the template is copied.
    std::function<GameObject*(RectTransform* content)> MakeRow;

    int TotalCount() const { return totalCount_; }
    // Sizes the content for `count` rows and refills the view where it is.
    void SetTotalCount(int count);
    // Scrolls so `startIndex` is the first row and fills every row anew.
    void RefillCells(int startIndex = 0);
    // Fills the rows in view again (the data changed, the count did not).
    void RefreshCells();
    // The content position that puts `index` first (clamped to the end).
    void ScrollToIndex(int index);
    Tween ScrollToIndex(int index, float duration);

    // The row showing `index`, none when it is not in view.
    GameObject* ItemAt(int index) const;
    std::vector<int> VisibleIndexes() const;
    // Rows made so far (in view and spare).
    int CreatedCount() const { return created_; }

    // Brings the rows in line with the scroll position (every late update).
    void UpdateVisible();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    RectTransform* ContentRect() const;
    float ContentLength() const;
    float Scrolled() const;
    float TargetScroll(int index) const;
    void SetScrolled(float distance);
    GameObject* TakeRow();
    void Place(GameObject* row, int index) const;

    Ref<ScrollRect> scroll_;
    Ref<GameObject> template_;
    bool vertical_ = true;
    float itemSize_ = 100;
    float spacing_ = 0;
    float paddingStart_ = 0;
    float paddingEnd_ = 0;
    int totalCount_ = 0;
    std::map<int, Ref<GameObject>> visible_;
    std::vector<Ref<GameObject>> spare_;
    int created_ = 0;
};

}  // namespace engine
