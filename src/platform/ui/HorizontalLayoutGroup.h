#pragma once
// Lines its children up from left to right (see HorizontalOrVerticalLayoutGroup).

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace gloom {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void arrange() override { arrangeAlong(0); }
    Vec2 preferredSize() const override { return preferredAlong(0); }
};

}  // namespace gloom
