/*
 * Lays out UI objects one axis at a time and writes the results into the children's
 * RectTransforms. For widths and then for heights, Calculate walks the tree bottom up so that
 * groups store totals from their children, and Control walks it top down so that fitters and
 * groups turn those totals into sizes and positions. The child list a group gathers in its
 * horizontal calculation serves the later steps of the pass, so that step has to come first.
 * Enabling a group or fitter hooks RebuildAll to the canvas event, where it finds the topmost
 * layouts and rebuilds each root once.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "engine/scene/Scene.h"

namespace engine {

namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Groups and fitters both call this when enabled. The static flag keeps it to one listener; a
// second would run RebuildAll twice per canvas event.
void HookRebuild() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Scene::Instance().OnWillRenderCanvases.Add([] { LayoutRebuilder::RebuildAll(); });
}

// Asks the object's enabled layout elements for one size: `which` 0 is the minimum, 1 the
// preferred, anything else the flexible size. The highest priority with an answer wins, and among
// equals the largest value. Answers of 80 at priority 0 and of 50 and 60 at priority 1 give 60.
float Property(const RectTransform* rect, int axis, int which, float fallback) {
    if (!rect) return fallback;
    float best = fallback;
    int bestPriority = INT_MIN;
    GameObject* go = rect->GetGameObject();
    const auto elements = go->ComponentsOfType<ILayoutElement>();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        ILayoutElement* e = elements[i];
        if (!elements.ComponentAt(i)->Enabled()) continue;
        float v = 0;
        switch (which) {
            case 0: v = axis == 0 ? e->MinWidth() : e->MinHeight(); break;
            case 1: v = axis == 0 ? e->PreferredWidth() : e->PreferredHeight(); break;
            default: v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight(); break;
        }
        // A negative value is no answer, so it is passed over before its priority counts. An
        // override that sets only a width thus leaves the height to lower priorities.
        if (v < 0) continue;
        int priority = e->LayoutPriority();
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

bool IgnoresLayout(const GameObject* go) {
    auto* e = go->GetComponent<LayoutElement>();
    return e && e->Enabled() && e->IgnoreLayout();
}

// RebuildAll climbs through these parents to find a layout's root; a disabled group or fitter does
// not carry the climb further.
bool IsController(const GameObject* go) {
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (c->Enabled() && (dynamic_cast<LayoutGroup*>(c) || dynamic_cast<ContentSizeFitter*>(c))) return true;
    }
    return false;
}

template <class Fn>
void ForEachEnabled(GameObject* go, Fn fn) {
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (c->Enabled()) fn(c);
    }
}

// Children come before the object's own groups, because a child that is itself a group answers its
// parent from the totals it has just stored. An inactive object ends the walk for its whole
// subtree.
void Calculate(GameObject* go, int axis) {
    if (!go->ActiveInHierarchy()) return;
    for (int i = 0; i < go->ChildCount(); ++i) Calculate(go->GetChild(i), axis);
    ForEachEnabled(go, [axis](Component* c) {
        if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
            if (axis == 0) {
                g->CalculateLayoutInputHorizontal();
            } else {
                g->CalculateLayoutInputVertical();
            }
        }
    });
}

// Needs Calculate to have run for the same axis. The object's own components run before the walk
// goes down, so a row inside a column divides the width the column has just given it. An object
// without a RectTransform stops the walk, its descendants included.
void Control(GameObject* go, int axis) {
    if (!go->ActiveInHierarchy() || !go->GetRectTransform()) return;
    // Fitters size the object itself before groups place its children.
    ForEachEnabled(go, [axis](Component* c) {
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) f->SetLayout(axis);
    });
    ForEachEnabled(go, [axis](Component* c) {
        if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
            if (axis == 0) {
                g->SetLayoutHorizontal();
            } else {
                g->SetLayoutVertical();
            }
        }
    });
    for (int i = 0; i < go->ChildCount(); ++i) Control(go->GetChild(i), axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return Property(rect, axis, 0, 0); }

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // A minimum of 80 with a preferred size of 50 gives 80. Rows and columns count on this order
    // when they blend from one size to the other.
    return std::max(GetMinSize(rect, axis), Property(rect, axis, 1, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) { return Property(rect, axis, 2, 0); }

// ---- LayoutGroup

void LayoutGroup::OnEnable() { HookRebuild(); }
void ContentSizeFitter::OnEnable() { HookRebuild(); }

// Gathers the children that take part, in sibling order. The other steps reuse this list, so a
// child added later waits for the next horizontal calculation.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    GameObject* go = GetGameObject();
    for (int i = 0; i < go->ChildCount(); ++i) {
        GameObject* child = go->GetChild(i);
        RectTransform* rt = child->GetRectTransform();
        if (rt && child->ActiveInHierarchy() && !IgnoresLayout(child)) children_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Gives 0 for left or top, 0.5 for the centre and 1 for right or bottom: the share of spare room
// that goes before the content.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment_) * 0.5f : VerticalAlignment(childAlignment_) * 0.5f;
}

// Finds where the content starts, measured from the left or top edge. A width of 200 with 10
// padding on each side and content of 100 leaves 80 spare, so centred content starts at 10 + 40 =
// 50. Content that is too large makes the surplus negative, and when centred it spills over both
// sides of the padded area alike.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    float available = Along(GetRectTransform()->GetRect().size(), axis);
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Along(child->GetRect().size(), axis));
}

// The position is an inset from the parent's left or top edge, so on axis 1 a larger `pos` lies
// further down.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- HorizontalOrVerticalLayoutGroup

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    // A child the group does not control counts with the size it has now, as minimum and preferred
    // alike, and its layout elements are not asked.
    if (!control_[axis]) {
        min = Along(child->GetRect().size(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force expand lets a child share in spare room even where its flexible size is 0; a flexible
    // size above 1 is kept.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True for the axis across the group: widths in a column, heights in a row. Across, the
    // largest child decides; along, the sizes add up.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : Children()) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Each child brings one spacing, so one too many is taken off after the loop. Three
            // minimums of 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190.
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // An empty group added no spacing, so nothing may be taken back or its total would no longer
    // equal the padding.
    if (!alongOtherAxis && !Children().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Uses the totals CalcAlongAxis stored for this axis and the rectangle as the parent and any
// fitter left it, so it has to run after them.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Along(GetRectTransform()->GetRect().size(), axis);
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    if (alongOtherAxis) {
        // Across the group each child is fitted by itself. In an inner size of 180, a child with
        // minimum 50 and preferred 100 gets a cell of 100, or of 180 once its flexible size is
        // above 0.
        float inner = size - padding;
        for (RectTransform* child : Children()) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            float required = std::clamp(inner, min, flexible > 0 ? size : std::max(min, preferred));
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its cell: a child of 100 centred
                // in a cell of 180 moves by 40.
                float offsetInCell = (required - Along(child->GetRect().size(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float totalMin = axis == 0 ? MinWidth() : MinHeight();
    float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float flexibleMultiplier = 0;
    float surplus = size - totalPreferred;
    if (surplus > 0) {
        // Spare room either shifts the whole line by its alignment or goes to the flexible
        // children, never both.
        if (totalFlexible <= 0) {
            // GetStartOffset adds the padding itself, so it is taken off the total first.
            pos = GetStartOffset(axis, totalPreferred - padding);
        } else {
            // Spare room per unit of flexible size: 100 shared by children of 1 and 3 gives 25 per
            // unit, so they grow by 25 and 75.
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    // How far the children get from minimum to preferred size. With 200 to fill, a total minimum
    // of 100 and a total preferred of 300 it is 0.5, so each child gets half its range. Below the
    // total minimum it stays 0, and the children keep their minimums and overrun the space. Equal
    // totals are left out, as they would divide by zero.
    float minMaxLerp = 0;
    if (totalMin != totalPreferred) minMaxLerp = math::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : Children()) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = math::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Along(child->GetRect().size(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell and not by the child's own size, so uncontrolled children still
        // keep to the shares worked out above.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(Children().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up in whole numbers: 7 children in 2 rows need (7 + 1) / 2 = 4 columns.
        minColumns = preferredColumns = (n + constraintCount_ - 1) / constraintCount_;
    } else {
        // Without a fixed count one column is the least, and the preferred count aims at a square:
        // the root of 10 is about 3.16, so 10 children prefer 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float padding = static_cast<float>(Padding().Horizontal());
    // The last column has no spacing after it: 3 cells of 100 with spacing 10 and padding 20 make
    // 20 + 330 - 10 = 340. The flexible size of -1 counts as no answer in Property.
    SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          padding + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(Children().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = (n + constraintCount_ - 1) / constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The horizontal pass is finished by now, so this is the new width. At 340 with padding
        // 20, cells of 100 and spacing 10, 330 / 110 gives 3 columns, and 7 children need 3 rows.
        float width = GetRectTransform()->GetRect().width;
        int columns = std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + spacing_.x + 0.001f) /
                                                              (cellSize_.x + spacing_.x))));
        minRows = (n + columns - 1) / columns;
    }
    float space = static_cast<float>(Padding().Vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells are sized and placed in one go once both axes are known.
}

void GridLayoutGroup::SetLayoutVertical() {
    int n = static_cast<int>(Children().size());
    // The clamps below use n as an upper bound against a lower bound of 1, so n has to be at least
    // 1.
    if (n == 0) return;
    Rect rect = GetRectTransform()->GetRect();
    int countX = 1, countY = 1;
    // Spacing is added once because a line of cells has one gap fewer than cells. The 0.001 keeps
    // an exact fit from losing a cell to rounding, and a space too small for one cell still gives
    // 1.
    auto fit = [](float space, int padding, float cell, float spacing) {
        if (cell + spacing <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space - padding + spacing + 0.001f) / (cell + spacing))));
    };
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        if (n > countX) countY = (n + countX - 1) / countX;
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        if (n > countY) countX = (n + countY - 1) / countY;
    } else {
        countX = fit(rect.width, Padding().Horizontal(), cellSize_.x, spacing_.x);
        countY = fit(rect.height, Padding().Vertical(), cellSize_.y, spacing_.y);
    }
    // Splits the corner's enum value: the remainder tells right from left, the quotient lower from
    // upper. LowerLeft is 2, so cornerX is 0 and cornerY is 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // Alignment goes by the columns and rows in use, not by all that would fit: when filling rows,
    // 2 children with room for 5 columns count as 2 columns.
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMainAxis - 1) / perMainAxis);
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        // With 3 cells per line, child 5 lands at x 2, y 1 when rows are filled first, and at x 1,
        // y 2 when columns are.
        if (startAxis_ == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the cells in use: of 3 columns, column 0 becomes 2, so filling
        // starts at the right.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = Children()[static_cast<std::size_t>(i)];
        // Children take the cell's size on both axes; their own layout elements have no say.
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

// ---- ContentSizeFitter

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = fit_[axis];
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = GetRectTransform();
    // Asks the layout elements on the fitter's own object. A group there answers with the totals
    // Calculate has just stored, so the object closes around its children.
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// ---- LayoutRebuilder

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    GameObject* go = rect->GetGameObject();
    // Widths are applied before heights are calculated, because a height can depend on the width:
    // a flexible grid would otherwise count its rows from the old one.
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(go, axis);
        Control(go, axis);
    }
}

void LayoutRebuilder::RebuildAll() {
    // A layout of a scene that did not change since the last pass is that
    // pass's result. The count is taken before the pass, so that what the
    // pass itself moves is laid out once more, as it would be every frame.
    static std::uint64_t laidOutAt = 0;
    if (SceneChanges::Count() == laidOutAt) return;
    laidOutAt = SceneChanges::Count();
    // The set drops repeated roots, while the vector keeps the order in which they were found,
    // which a set sorted by pointer would lose.
    std::set<GameObject*> roots;
    std::vector<GameObject*> order;
    auto add = [&](Component* c) {
        GameObject* top = c->GetGameObject();
        // A row inside a column is rebuilt from the column. A parent that is no controller ends
        // the climb, even if another layout lies further up.
        for (GameObject* o = top->Parent(); o && IsController(o); o = o->Parent()) top = o;
        if (roots.insert(top).second) order.push_back(top);
    };
    for (auto* g : Scene::Instance().FindObjectsOfType<LayoutGroup>()) {
        if (g->Enabled()) add(g);
    }
    for (auto* f : Scene::Instance().FindObjectsOfType<ContentSizeFitter>()) {
        if (f->Enabled()) add(f);
    }
    for (GameObject* root : order) ForceRebuildLayoutImmediate(root->GetRectTransform());
}

}  // namespace engine
