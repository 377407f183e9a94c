/*
 * Draws a colour word and shows it on the gate. Buttons only store their own word through the
 * callback. The next update that finds the two equal starts shrinking the obstacle, which is
 * destroyed once nearly flat.
 */
#include "world/TriggerManager.h"

#include <algorithm>

#include "frontend/Words.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Random.h"
#include "world/TriggerBroadcaster.h"

namespace gloom {

void TriggerManager::start() {
    pwd = colors[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(colors.size())))] + " ";
    // The colour is matched in English; the gate shows it in the player's language.
    static constexpr Word kShown[] = {Word::RedButton, Word::GreenButton, Word::BlueButton, Word::YellowButton};
    const auto at = std::find(colors.begin(), colors.end(), pwd.substr(0, pwd.size() - 1));
    if (!text) return;
    text->text = at == colors.end() ? "" : Words::of(scene(), kShown[static_cast<std::size_t>(at - colors.begin())]);
    if (text->text.empty()) text->text = pwd + "Button";  // no word table: English
}

void TriggerManager::triggerCallback(TriggerBroadcaster& caller) {
    // Once open, both words are empty; storing another here would break their equality and halt
    // the shrinking.
    if (gone_ || pwd.empty()) return;
    tempPwd = caller.value == "X" ? std::string() : caller.value + " ";
}

void TriggerManager::update() {
    SceneObject* block = obstacle.get();
    if (!block) return;
    Vec3 s = block->transform().localScale();
    // Clearing both keeps them equal, so this branch runs every update until the scale drops below
    // 0.1: from 1, a little over 0.9 seconds.
    if (s.y > 0 && tempPwd == pwd) {
        pwd.clear();
        tempPwd.clear();
        s.y -= scene().time().deltaTime();
        block->transform().setLocalScale(s);
    }
    if (s.y < 0.1f) {
        block->destroy();
        gone_ = true;
        setEnabled(false);
    }
}

}  // namespace gloom
