/*
 * Keeps the run's chest and key totals and shows the one that last changed in a sliding panel.
 * setString() starts the slide routine if none is running, raises the total and swaps the visible
 * label; run() opens the panel, waits, shuts it and hides both labels.
 */
#include "progression/ExtraCounterManager.h"

#include <string>

#include "core/Balances.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/ExtraQuestCounter.h"

namespace gloom {

namespace {

// Switches the label's parent so that whatever sits beside the text goes with it; a label without
// a parent is switched itself.
void showParent(const Ref<Text>& label, bool visible) {
    if (!label) return;
    SceneObject& o = label->object();
    (o.parent() ? *o.parent() : o).setActive(visible);
}

}  // namespace

void ExtraCounterManager::awake() {
    // Loads the balances just once, so waking again cannot wipe out pickups already counted.
    if (!made_) {
        made_ = true;
        if (auto* profile = scene().engine().tryService<ProfileStore>()) {
            counters = {Balances::get(*profile, Balances::CHEST), Balances::get(*profile, Balances::KEYS)};
        }
    }
    if (auto* rect = object().getComponent<RectTransform>()) panelRect = *rect;
}

void ExtraCounterManager::setString(int i) {
    if (i < 0 || i >= static_cast<int>(counters.size())) {
        scene().log().error("ExtraCounterManager: no counter " + std::to_string(i));
        return;
    }
    // A running slide is not restarted, so a pickup does not lengthen the time the panel stays
    // open.
    if (!isRoutineRunning(animationInstance_)) animationInstance_ = startRoutine(run());
    counters[static_cast<std::size_t>(i)] += 1;
    const Ref<Text>& shown = i == 1 ? keys : chests;
    const Ref<Text>& hidden = i == 1 ? chests : keys;
    showParent(shown, true);
    showParent(hidden, false);
    if (shown) shown->text = std::to_string(counters[static_cast<std::size_t>(i)]);
}

Routine ExtraCounterManager::run() {
    co_await ExtraQuestCounter::slideWidth(panelRect, scene().time(), WIDTH);
    co_await waitSeconds(DELAY);
    co_await ExtraQuestCounter::slideWidth(panelRect, scene().time(), 0);
    showParent(chests, false);
    showParent(keys, false);
    // Cleared last, so open() stays true until the panel is shut and the labels are hidden.
    animationInstance_ = {};
}

}  // namespace gloom
