#pragma once
// The loading screen: counts from 0 to 100 % in about 3.3 seconds of scaled time, then goes on to the
// run, or to the tutorial while the first tutorial has not been finished ("Tut" is 0).

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class Text;

class LoadingManager : public Component {
public:
    static constexpr float kPercentPerSecond = 30;

    std::vector<Ref<Text>> _texts;  // the first three show the percentage
    float _percent = 0;

    void update() override;
};

}  // namespace gloom
