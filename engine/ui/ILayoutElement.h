#pragma once

namespace engine {

// What a component tells layout groups and fitters about its size, in
// canvas units. A value below 0 means "no opinion" (flexible sizes: none).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const { return 0; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
    virtual float FlexibleHeight() const { return -1; }
    // Among elements of one object the highest priority answers each value.
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine
