#pragma once
// The height marker's sentence: how far this marker is from the player's stored best height and what
// the world best is, in km. Computed when it starts in the wording of string 25: its line with "%_%"
// (the distance) only while the best is still ahead, its line with "%&%" (the world best) only when a
// world best is known; nothing at all when neither holds. show() puts it into the marker's text (own or
// child TextMesh / Text) for a while.

#include <string>

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class InfoText : public Component {
public:
    bool showOnStart = false;  // show the sentence as soon as the marker starts
    float showSeconds = 4;     // how long it stays, seconds of scaled time

    void start() override;

    const std::string& sentence() const { return sentence_; }
    // The distance to the stored best in km (rounded to whole units first) that the sentence holds.
    float value() const { return value_; }
    // Shows the sentence for `seconds` of scaled time, then clears the text again.
    void show(float seconds);

    // The sentence for a distance and a world best, both in km, in `wording` ("/n" between its lines):
    // a line with "%_%" needs a distance above 0, a line with "%&%" a world best above 0.
    static std::string compose(const std::string& wording, float distanceKm, float worldBestKm);

private:
    Routine clearLater(float seconds);
    bool setText(const std::string& text);

    std::string sentence_;
    float value_ = 0;
    RoutineHandle clear_;
};

}  // namespace gloom
