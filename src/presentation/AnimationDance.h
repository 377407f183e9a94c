#pragma once
// Picks one of the dances of its object's animation at random when it starts ("dance", "dance2" or
// "dance3", by an index below the number of clips), makes it the default clip and plays it.

#include <array>
#include <string_view>

#include "platform/object/Component.h"

namespace gloom {

class AnimationDance : public Component {
public:
    static constexpr std::array<std::string_view, 3> kDances{"dance", "dance2", "dance3"};

    void start() override;
};

}  // namespace gloom
