#pragma once
// The pause panel's switch for the ghost of the best run: each time the panel shows, it says whether
// the ghost is on, and it is hidden when the run has no ghost to show (no best run kept yet, or the
// two-player mode). A press switches the ghost and stores the choice.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class BestRunGhost;
class SceneObject;
class Text;

class GhostSwitch : public Component {
public:
    static constexpr const char* kOn = "Ghost: on";
    static constexpr const char* kOff = "Ghost: off";

    Ref<SceneObject> button;
    Ref<Text> caption;

    void onEnable() override;
    void toggle();

private:
    BestRunGhost* ghost() const;
    void refresh();
};

}  // namespace gloom
