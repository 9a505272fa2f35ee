/*
 * Declares the layout components: elements that report sizes, groups that arrange children, a
 * fitter that resizes its own object, and the rebuilder that runs them. Rows and columns read
 * their children through LayoutUtility, and every group reports its own totals as a layout
 * element, so groups can nest. State kept per axis sits in arrays of two, 0 for horizontal and 1
 * for vertical. Setters store through SceneChanges::Set, and RebuildAll skips its pass while
 * SceneChanges::Count stands still.
 */
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Size overrides for one object in a layout group; values below 0 leave
// the object's own elements (texts, images) to answer.
class LayoutElement : public Component, public ILayoutElement {
public:
    static constexpr bool kRequiresRectTransform = true;
    bool IgnoreLayout() const { return ignoreLayout_; }
    // An ignored object drops out of its parent group's list at the next horizontal calculation;
    // it then takes no space and is not moved by the group.
    void SetIgnoreLayout(bool v) { SceneChanges::Set(ignoreLayout_, v); }
    // A value below 0 withdraws the override again, while 0 is a real answer and replaces what
    // lower priorities report.
    void SetMinWidth(float v) { SceneChanges::Set(minWidth_, v); }
    void SetMinHeight(float v) { SceneChanges::Set(minHeight_, v); }
    void SetPreferredWidth(float v) { SceneChanges::Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { SceneChanges::Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { SceneChanges::Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { SceneChanges::Set(flexibleHeight_, v); }

    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    // Outranks elements of priority 0 or less on the same object. Values below 0 are skipped
    // first, so each size is overridden separately.
    int LayoutPriority() const override { return 1; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

// Sizes an object's layout elements report, per axis (0 horizontal, 1 vertical).
class LayoutUtility {
public:
    // Gives 0 for a null rect, or when no enabled element has an answer.
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    // A share of spare room, not a length: in a row, a child with 2 gains twice as much as one
    // with 1. Without an answer it is 0.
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

// Places the active children of its object (those not ignoring layout).
// Layouts are rebuilt before canvases draw every frame, or at once with
// LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Component, public ILayoutElement {
public:
    static constexpr bool kRequiresRectTransform = true;
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset p) { SceneChanges::Set(padding_, p); }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { SceneChanges::Set(childAlignment_, a); }

    // Overrides call this version first, since it gathers the children that the other steps work
    // on.
    virtual void CalculateLayoutInputHorizontal();
    // Runs after the horizontal placement, so an override may read the object's new width.
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    // These getters measure nothing; they return the totals of the last calculation, and a change
    // to a child shows only after the next one.
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

protected:
    void OnEnable() override;
    // Plain pointers the group does not own, current as of the last horizontal calculation.
    const std::vector<RectTransform*>& Children() const { return children_; }
    // Derived groups end each calculation with this. The minimum and preferred totals they pass
    // include the padding.
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    // Starts at -1, which reads as no answer, so a group that was never calculated claims no
    // flexible space.
    float totalFlexible_[2] = {-1, -1};
};

// Children in a row (horizontal) or a column (vertical), by sibling order.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    // Spacing goes between neighbours only, not before the first or after the last; a negative
    // value makes them overlap.
    void SetSpacing(float s) { SceneChanges::Set(spacing_, s); }
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    // Raises each child's share of spare width to at least 1. If the group does not control
    // widths, the cells grow but the children keep their size.
    void SetChildForceExpandWidth(bool v) { SceneChanges::Set(forceExpand_[0], v); }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { SceneChanges::Set(forceExpand_[1], v); }
    // Whether the group sets its children's sizes, or only places them.
    bool ChildControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool v) { SceneChanges::Set(control_[0], v); }
    bool ChildControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) { SceneChanges::Set(control_[1], v); }

protected:
    // The two arguments let one routine serve both directions: axis 1 is the length of a column
    // when `isVertical` is true, and the height across a row when it is false.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    float spacing_ = 0;
    // With both arrays true by default, children are stretched to fill the group when there is
    // room to spare.
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
};

// Adds up widths and takes the largest height; the base does the work, with `isVertical` false.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Adds up heights and takes the largest width, through the same base with `isVertical` true.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children in cells of one size, filled row by row (or column by column)
// from a start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    // The order matters: SetLayoutVertical works out the side from the value modulo 2 and the
    // value divided by 2, so a reordered list would start grids in the wrong corner.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // The direction filled first: Horizontal completes a row before it starts the next.
    enum class Axis { Horizontal, Vertical };
    // Flexible takes its counts from the rectangle's size. The fixed kinds pin one count and
    // derive the other from the number of children.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { SceneChanges::Set(cellSize_, v); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { SceneChanges::Set(spacing_, v); }
    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { SceneChanges::Set(startCorner_, c); }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { SceneChanges::Set(startAxis_, a); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) { SceneChanges::Set(constraint_, c); }
    int ConstraintCount() const { return constraintCount_; }
    // Kept at 1 or more because the count is a divisor when rows or columns are rounded up.
    void SetConstraintCount(int n) { SceneChanges::Set(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Read only under a fixed constraint; a Flexible grid takes no notice of it.
    int constraintCount_ = 2;
};

// Sizes its own rectangle to what its layout elements prefer (or need at
// least); a disabled fitter leaves the size alone.
class ContentSizeFitter : public Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode HorizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m) { SceneChanges::Set(fit_[0], m); }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m) { SceneChanges::Set(fit_[1], m); }
    // Runs before the groups on the same object place their children, so they divide the fitted
    // size and not the old one.
    void SetLayout(int axis);

protected:
    // A fitter sets up the rebuild hook too, as it may sit on an object in a scene without any
    // group.
    void OnEnable() override;

private:
    // Unconstrained on both axes, so a new fitter changes nothing until a mode is set.
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// ForceRebuildLayoutImmediate starts at the given object and does not look at its parents, while
// RebuildAll first climbs to the topmost layout.
class LayoutRebuilder {
public:
    // Lays out `rect`'s subtree now: sizes bottom up, then placement top
    // down, widths before heights.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every layout in the scene (run before canvases draw).
    static void RebuildAll();
};

}  // namespace engine
