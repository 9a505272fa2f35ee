/*
 * Turns a horizontal drag into a scroll position, a fractional item index, and lays items on the
 * arc around it. SetData must come first, since the angle step and the half count stay zero until
 * it runs. Each drag step and each tick of the snap tween stores a new scroll position and then
 * calls RefreshVisibleItems, which recycles items through the pool and places those in range. The
 * target index is always whole and changes only in SetData and at the end of a drag.
 */
#include "game/ui/widgets/ArcScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/widgets/ArcItemView.h"

void ArcScrollList::SetData(int count, int startIndex) {
    TotalCount = count;
    // The upper bound wins: an empty list starts at -1.
    StartIndex = std::min(std::max(startIndex, 0), count - 1);
    _rectTransform = GetRectTransform();
    _midAngle = 90;
    // The arc is shared out between the gaps, not the items: 180 degrees and 5 items give 45
    // degrees. Fewer than two items leave no gap to divide by.
    _angleStep = VisibleCount < 2 ? 0 : ArcAngle / static_cast<float>(VisibleCount - 1);
    _targetItemIndex = _currentItemIndex = StartIndex;
    _scrollPosition = static_cast<float>(StartIndex);
    _halfCount = static_cast<float>(VisibleCount - 1) * 0.5f;
    RefreshVisibleItems();
}

void ArcScrollList::PlaceItem(int index, engine::GameObject* item) const {
    // The item at the scroll position stands at 90 degrees, the top, and higher indices lie
    // clockwise from it. With a step of 45 and a scroll position of 2, item 3 stands at 45 degrees
    // and is tilted by -45.
    float angle = _midAngle - _angleStep * (static_cast<float>(index) - _scrollPosition);
    float radians = angle * engine::kDeg2Rad;
    auto* rect = item->GetRectTransform();
    engine::Vector2 position{ArcCenter.x + Radius * std::cos(radians), ArcCenter.y + Radius * std::sin(radians)};
    if (rect) {
        rect->SetAnchoredPosition(position);
    } else {
        item->GetTransform()->SetLocalPosition({position.x, position.y, 0});
    }
    item->GetTransform()->SetLocalEulerAngles({0, 0, angle - _midAngle});
}

void ArcScrollList::RefreshVisibleItems() {
    // Rounding outwards keeps items that are only partly in range: a scroll position of 2.3 with a
    // half count of 2 gives items 0 to 5. An empty list gives a last index of -1, so nothing is
    // made.
    int first = std::max(0, static_cast<int>(std::floor(_scrollPosition - _halfCount)));
    int last = std::min(TotalCount - 1, static_cast<int>(std::ceil(_scrollPosition + _halfCount)));
    // Items out of range go back to the pool first, so that the loop below can reuse them in the
    // same pass.
    for (auto it = _visibleItems.begin(); it != _visibleItems.end();) {
        if (it->first < first || it->first > last) {
            it->second->SetActive(false);
            _itemPool.push_back(it->second);
            it = _visibleItems.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        auto found = _visibleItems.find(i);
        engine::GameObject* item = found == _visibleItems.end() ? nullptr : found->second;
        if (!item) {
            if (!_itemPool.empty()) {
                item = _itemPool.front();
                _itemPool.pop_front();
            } else if (ItemTemplate) {
                item = engine::Scene::Instance().Instantiate(ItemTemplate);
            }
            if (!item) continue;
            if (ItemParent) item->GetTransform()->SetParent(ItemParent, false);
            item->SetActive(true);
            // An item is filled only when it is taken for an index; one that stays in range is
            // just moved.
            if (auto* view = item->GetComponent<ArcItemView>()) view->Setup(i);
            _visibleItems[i] = item;
        }
        PlaceItem(i, item);
    }
}

float ArcScrollList::LocalX(const engine::PointerEventData& data) const {
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_rectTransform ? _rectTransform : GetRectTransform(),
                                                                    data.position, data.pressEventCamera, local);
    return local.x;
}

void ArcScrollList::OnBeginDrag(engine::PointerEventData& data) {
    // A running snap would go on writing the scroll position against the drag.
    if (_scrollTween) _scrollTween.Kill(false);
    _isOverDragging = false;
    _dragStartLocalX = LocalX(data);
    _dragStartScroll = _scrollPosition;
}

// The offset is measured from where the drag began, not from the last event, so clamping does not
// add up over steps. With a radius of 300 and a step of 45 degrees, 100 units to the left give
// about 0.42 items.
float ArcScrollList::DragStep(const engine::PointerEventData& data) {
    float x = LocalX(data);
    // Arc length to degrees, then to items; a drag to the right goes back.
    float delta = _angleStep == 0 ? 0 : (x - _dragStartLocalX) / Radius * -57.29578f / _angleStep;
    _scrollPosition = _dragStartScroll + delta;
    // Tested before the clamp, which would hide the pull if ExtraArcCount were 0. The flag lets
    // the event fire once per drag.
    if (_scrollPosition > static_cast<float>(TotalCount - 1) && !_isOverDragging) {
        _isOverDragging = true;
        OnOverDrag.Invoke(false);
    }
    _scrollPosition = std::clamp(_scrollPosition, -ExtraArcCount, static_cast<float>(TotalCount - 1) + ExtraArcCount);
    RefreshVisibleItems();
    return delta;
}

void ArcScrollList::OnDrag(engine::PointerEventData& data) { DragStep(data); }

void ArcScrollList::OnEndDrag(engine::PointerEventData& data) {
    float delta = DragStep(data);
    if (_isOverDragging) {
        _isOverDragging = false;
        OnOverDrag.Invoke(true);
    }
    // Paging starts from the last target, so a long drag still moves by one item: with a threshold
    // of 0.5, a delta of 0.42 returns to the target and 2.3 goes one further.
    int target = _targetItemIndex;
    if (std::abs(delta) >= PageThreshold) target += delta > 0 ? 1 : -1;
    // The inner maximum keeps the upper bound from falling below 0 for an empty list, which
    // std::clamp does not allow.
    target = std::clamp(target, 0, std::max(0, TotalCount - 1));
    _targetItemIndex = target;

    float from = _scrollPosition;
    engine::Ref<ArcScrollList> self(this);
    _scrollTween = engine::Tweens::Float(from, static_cast<float>(target), SnapDuration,
                                         [self](float v) {
                                             if (!self) return;
                                             self->_scrollPosition = v;
                                             self->RefreshVisibleItems();
                                         })
                       .SetEase(ScrollCurve)
                       .SetTarget(this)
                       .OnComplete([self, target] {
                           // Ends exactly on the whole index. Outside SetData, the current index
                           // changes only here, so it trails the target while the snap runs.
                           if (!self) return;
                           self->_currentItemIndex = target;
                           self->_scrollPosition = static_cast<float>(target);
                           self->RefreshVisibleItems();
                       });
}

void ArcScrollList::OnDestroy() {
    if (_scrollTween) _scrollTween.Kill(false);
}
