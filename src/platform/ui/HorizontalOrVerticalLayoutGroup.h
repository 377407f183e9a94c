#pragma once
// Shared by the row and column layouts: children one after another along the layout's axis with
// `spacing` between them. A controlled size is set by the layout (the child's preferred size, or the
// whole free length when it is also forced to expand); an uncontrolled size stays as the child has it.
// Forced expansion along the axis shares the free length among the children.

#include "platform/ui/LayoutGroup.h"

namespace gloom {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

protected:
    void arrangeAlong(int axis);  // 0 a row, 1 a column
    Vec2 preferredAlong(int axis) const;
};

}  // namespace gloom
