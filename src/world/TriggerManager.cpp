#include "world/TriggerManager.h"

#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Random.h"
#include "world/TriggerBroadcaster.h"

namespace gloom {

void TriggerManager::start() {
    pwd = colors[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(colors.size())))] + " ";
    if (text) text->text = pwd + "Button";
}

void TriggerManager::triggerCallback(TriggerBroadcaster& caller) {
    if (gone_ || pwd.empty()) return;
    tempPwd = caller.value == "X" ? std::string() : caller.value + " ";
}

void TriggerManager::update() {
    SceneObject* block = obstacle.get();
    if (!block) return;
    Vec3 s = block->transform().localScale();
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
