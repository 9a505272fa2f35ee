/*
 * Shows a long list with only the rows that are in view. UpdateVisible compares the scroll
 * position with the row pitch, moves rows that left the view from visible_ to spare_, and fills
 * the gaps with rows from TakeRow, which prefers spares over new ones. SetTotalCount sizes the
 * content and must be called before any rows appear, as the count starts at zero. Scrolling means
 * moving the content's anchored position, and each late update brings the rows in line with it.
 */
#include "engine/ui/VirtualList.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// The count, the rows and both callbacks are left out, so a clone needs OnItemUpdate, MakeRow and
// SetTotalCount again before it shows anything.
VirtualList::VirtualList(const VirtualList& other)
    : Component(other),
      scroll_(other.scroll_),
      template_(other.template_),
      vertical_(other.vertical_),
      itemSize_(other.itemSize_),
      spacing_(other.spacing_),
      paddingStart_(other.paddingStart_),
      paddingEnd_(other.paddingEnd_) {}

void VirtualList::Awake() {
    // A scroll rect set beforehand wins; the one on the same object is only the fallback.
    if (!scroll_) scroll_ = GetComponent<ScrollRect>();
    if (GameObject* t = template_.Get()) t->SetActive(false);
}

void VirtualList::SetItemTemplate(GameObject* item) {
    template_ = item;
    if (item) item->SetActive(false);
}

RectTransform* VirtualList::ContentRect() const {
    ScrollRect* s = scroll_.Get();
    return s ? s->Content() : nullptr;
}

float VirtualList::ContentLength() const {
    if (totalCount_ <= 0) return paddingStart_ + paddingEnd_;
    // Spacing lies between rows, hence one gap fewer than rows: 3 rows of 100 with spacing 10 and
    // padding 5 at both ends give 10 + 300 + 20 = 330.
    return paddingStart_ + paddingEnd_ + totalCount_ * itemSize_ + (totalCount_ - 1) * spacing_;
}

// How far the content's start edge has moved past the view's start edge.
float VirtualList::Scrolled() const {
    ScrollRect* s = scroll_.Get();
    if (!s || !s->Content()) return 0;
    Rect c = s->ContentBounds(), v = s->ViewBounds();
    // Grows as the list scrolls on, in both directions: a content top 50 above the view's top
    // gives 50, and so does a content left edge 50 to the left of the view's.
    return vertical_ ? c.yMax() - v.yMax() : v.xMin() - c.xMin();
}

// With 10 rows of 100, no spacing or padding and a view of 300, the limit is 700: index 5 gives
// 500, index 9 is held at 700. Content shorter than the view gives 0.
float VirtualList::TargetScroll(int index) const {
    ScrollRect* s = scroll_.Get();
    float view = s ? (vertical_ ? s->ViewBounds().height : s->ViewBounds().width) : 0;
    float most = std::max(0.0f, ContentLength() - view);
    float at = paddingStart_ + std::max(0, index) * (itemSize_ + spacing_);
    return std::clamp(at, 0.0f, most);
}

void VirtualList::SetScrolled(float distance) {
    RectTransform* content = ContentRect();
    if (!content) return;
    // Moves by the difference from the current scroll, so the content's anchors and pivot need not
    // be known here.
    float by = distance - Scrolled();
    Vector2 p = content->AnchoredPosition();
    if (vertical_) {
        p.y += by;
    } else {
        p.x -= by;
    }
    content->SetAnchoredPosition(p);
    // Ends any leftover scroll motion, which would otherwise carry the content away from the
    // position just set.
    scroll_->StopMovement();
}

void VirtualList::SetTotalCount(int count) {
    totalCount_ = std::max(0, count);
    RectTransform* content = ContentRect();
    // The count is kept even without content, so a later RefillCells can apply it.
    if (!content) return;
    if (vertical_) {
        // Anchors and pivot sit on the start edge, so a change of length moves only the far end.
        content->SetAnchorMin({content->AnchorMin().x, 1});
        content->SetAnchorMax({content->AnchorMax().x, 1});
        content->SetPivot({content->Pivot().x, 1});
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ContentLength());
    } else {
        content->SetAnchorMin({0, content->AnchorMin().y});
        content->SetAnchorMax({0, content->AnchorMax().y});
        content->SetPivot({0, content->Pivot().y});
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, ContentLength());
    }
    // A shorter list keeps the view inside it.
    float most = TargetScroll(totalCount_);
    if (Scrolled() > most) SetScrolled(most);
    // Rows past the new end go; the rest are filled again.
    for (auto it = visible_.begin(); it != visible_.end();) {
        // Rows destroyed from outside are dropped; the others wait in spare_.
        if (GameObject* row = it->second.Get()) {
            row->SetActive(false);
            spare_.push_back(row);
        }
        it = visible_.erase(it);
    }
    UpdateVisible();
}

void VirtualList::RefillCells(int startIndex) {
    // Setting the same count again empties visible_, which sends every row through OnItemUpdate;
    // UpdateVisible alone would leave rows already in view as they are.
    SetTotalCount(totalCount_);
    SetScrolled(TargetScroll(startIndex));
    UpdateVisible();
}

void VirtualList::RefreshCells() {
    if (!OnItemUpdate) return;
    for (auto& [index, row] : visible_) {
        // Runs while visible_ is being walked, so the callback must not call SetTotalCount or
        // anything else that erases rows.
        if (GameObject* go = row.Get()) OnItemUpdate(go, index);
    }
}

void VirtualList::ScrollToIndex(int index) {
    SetScrolled(TargetScroll(index));
    UpdateVisible();
}

Tween VirtualList::ScrollToIndex(int index, float duration) {
    Ref<VirtualList> self(this);
    // Worked out once at the start; a count or size changed during the tween does not move the
    // target.
    float target = TargetScroll(index);
    return Tweens::To([self] { return self ? self->Scrolled() : 0.0f; },
                      [self](float d) {
                          if (!self) return;
                          self->SetScrolled(d);
                          self->UpdateVisible();
                      },
                      target, duration)
        .SetTarget(this);
}

GameObject* VirtualList::ItemAt(int index) const {
    auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second.Get();
}

std::vector<int> VirtualList::VisibleIndexes() const {
    std::vector<int> out;
    for (auto& [index, row] : visible_) out.push_back(index);
    return out;
}

// Tries spares first, skipping destroyed ones, then MakeRow, then a copy of the template. When
// MakeRow is set its result is final, even null.
GameObject* VirtualList::TakeRow() {
    while (!spare_.empty()) {
        GameObject* row = spare_.back().Get();
        spare_.pop_back();
        if (row) return row;
    }
    RectTransform* content = ContentRect();
    if (!content) return nullptr;
    if (MakeRow) {
        GameObject* made = MakeRow(content);
        if (made) ++created_;
        return made;
    }
    GameObject* t = template_.Get();
    if (!t) return nullptr;
    GameObject* row = Scene::Instance().Instantiate(t, content);
    ++created_;
    return row;
}

void VirtualList::Place(GameObject* row, int index) const {
    RectTransform* rt = row->GetRectTransform();
    if (!rt) return;
    // Index 3 with size 100, spacing 10 and padding 5 lands at 5 + 3 * 110 = 335.
    float at = paddingStart_ + index * (itemSize_ + spacing_);
    if (vertical_) {
        rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, at, itemSize_);
    } else {
        rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, at, itemSize_);
    }
}

void VirtualList::UpdateVisible() {
    ScrollRect* s = scroll_.Get();
    // A pitch of zero or less would make the divisions below meaningless.
    if (!s || !s->Content() || itemSize_ + spacing_ <= 0) return;
    // This empty range stands when there are no rows: every row is put away and the filling loop
    // does not run.
    int first = 0, last = -1;
    if (totalCount_ > 0) {
        float view = vertical_ ? s->ViewBounds().height : s->ViewBounds().width;
        float scrolled = Scrolled();
        float pitch = itemSize_ + spacing_;
        // With size 100, spacing 10, no padding, a view of 300 and a scroll of 105, first is
        // floor(115 / 110) = 1, as row 0 ends at 100, and last is ceil(405 / 110) - 1 = 3, as row
        // 4 starts at 440.
        first = std::clamp(static_cast<int>(std::floor((scrolled - paddingStart_ + spacing_) / pitch)), 0, totalCount_ - 1);
        last = std::clamp(static_cast<int>(std::ceil((scrolled + view - paddingStart_) / pitch)) - 1, 0, totalCount_ - 1);
    }
    // Putting rows away comes before filling, so a row that just left one end can serve the other
    // in the same pass.
    for (auto it = visible_.begin(); it != visible_.end();) {
        GameObject* row = it->second.Get();
        if (row && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (row) {
            row->SetActive(false);
            spare_.push_back(row);
        }
        it = visible_.erase(it);
    }
    for (int i = first; i <= last; ++i) {
        if (visible_.count(i)) continue;
        GameObject* row = TakeRow();
        // With no row to be had the pass stops; the next update tries again.
        if (!row) return;
        Place(row, i);
        row->SetActive(true);
        // Registered before the callback, so ItemAt already finds the row from inside
        // OnItemUpdate.
        visible_[i] = row;
        if (OnItemUpdate) OnItemUpdate(row, i);
    }
}

void VirtualList::LateUpdate() { UpdateVisible(); }

// Stops running ScrollToIndex tweens, which carry this list as their target.
void VirtualList::OnDestroy() { Tweens::Kill(this); }

// A clone starts out holding the original's scroll rect and template; the map translates both.
void VirtualList::RemapReferences(const CloneMap& map) {
    scroll_ = map.Remap(scroll_.Get());
    template_ = map.Remap(template_.Get());
}

}  // namespace engine
