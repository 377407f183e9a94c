#pragma once
// On a copied decoration (the environments' core elements): when it starts, shows a random few of its
// children. One child always, then each further draw of a number from min to max - 1 that is not
// below the count so far shows another (chosen among all children, so it may repeat one).

#include "platform/object/Component.h"

namespace gloom {

class CoreManager : public Component {
public:
    bool center = false;  // move to x = 0 first
    int min = 1;
    int max = 3;

    void start() override;
};

}  // namespace gloom
