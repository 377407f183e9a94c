#pragma once
// First-time hints, on the main camera: the first time a player meets pickup i (0 explosion, 1 coin,
// 2 shield, 3 magnet, 4 chest, 5 key, 6 coin magnet, 7 glitch glass, 8 darkness, 9 big win) a short
// hint (string LanguageManager::kFirstHint + i) shows on the hint panel for a few seconds of real
// time. Each hint shows once per profile: the profile key "Seen" + i is 1 once it has been shown.
// The banner keeps clear of the blobs: near the top of the screen, or near the bottom while a blob is
// where the top banner would be (in a tutorial's box the blob climbs to the top of the screen).

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class Text;

class InformationElementsManager : public Component {
public:
    static constexpr int kHints = 10;
    static constexpr float kShowSeconds = 2.5f;

    Ref<Text> text;
    Ref<SceneObject> panel;  // shown while a hint is up
    float showSeconds = kShowSeconds;

    void start() override;  // the panel starts hidden
    void update() override;

    // Shows hint i unless this profile has seen it; returns whether it showed.
    bool checkIfFirst(int i);
    // The same on the main camera's manager; false when there is none.
    static bool checkIfFirst(Scene& scene, int i);

    static std::string seenKey(int i) { return "Seen" + std::to_string(i); }
    bool showing() const { return showing_; }

private:
    Routine hideLater(float seconds);
    void setShown(bool on);
    void keepClearOfBlobs();

    bool showing_ = false;
    RoutineHandle hide_;
};

}  // namespace gloom
