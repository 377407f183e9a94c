#pragma once
// Fills every label of the intro darkness overlay with the intro hint (string 4) when it starts.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class Text;

class DarkInitManager : public Component {
public:
    static constexpr int kString = 4;

    std::vector<Ref<Text>> texts;

    void start() override;
};

}  // namespace gloom
