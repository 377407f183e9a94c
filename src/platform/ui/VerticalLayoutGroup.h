#pragma once
// Stacks its children from the top down (see HorizontalOrVerticalLayoutGroup).

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace gloom {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void arrange() override { arrangeAlong(1); }
    Vec2 preferredSize() const override { return preferredAlong(1); }
};

}  // namespace gloom
