#pragma once
#include <deque>
#include <map>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/EventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

// Items laid out on an arc that a horizontal drag turns; a gesture pages by
// one item at most and then snaps to it. Only the items near the top of the
// arc exist; the others wait in a pool.
class ArcScrollList : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;

    int TotalCount = 0;
    engine::GameObject* ItemTemplate = nullptr;
    engine::Transform* ItemParent = nullptr;
    float Radius = 300;
    float ArcAngle = 180;
    engine::Vector2 ArcCenter{0, 0};
    float ExtraArcCount = 0.5f;
    int VisibleCount = 5;
    float SnapDuration = 0.3f;
    engine::AnimationCurve ScrollCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    int StartIndex = 0;
    float PageThreshold = 0.5f;

    // false when a drag first pulls past the last item, true when it ends.
    engine::Event<bool> OnOverDrag;

    void SetData(int count, int startIndex);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    float ScrollPosition() const { return _scrollPosition; }
    int CurrentItemIndex() const { return _currentItemIndex; }
    int TargetItemIndex() const { return _targetItemIndex; }
    const std::map<int, engine::GameObject*>& VisibleItems() const { return _visibleItems; }

protected:
    void OnDestroy() override;

private:
    float DragStep(const engine::PointerEventData& data);
    void RefreshVisibleItems();
    void PlaceItem(int index, engine::GameObject* item) const;
    float LocalX(const engine::PointerEventData& data) const;

    std::map<int, engine::GameObject*> _visibleItems;
    std::deque<engine::GameObject*> _itemPool;
    float _scrollPosition = 0;
    engine::RectTransform* _rectTransform = nullptr;
    int _targetItemIndex = 0;
    int _currentItemIndex = 0;
    float _angleStep = 0;
    float _midAngle = 90;
    float _halfCount = 0;
    float _dragStartLocalX = 0;
    float _dragStartScroll = 0;
    bool _isOverDragging = false;
    engine::Tween _scrollTween;
};
