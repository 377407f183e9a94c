#pragma once
// Small helpers shared by the run core's components: showing and hiding objects, label texts,
// sound sources by index, the main camera's sounds and shake, and the "True"/"False" words of the log.

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace gloom::run {

inline const char* boolText(bool value) {
    return value ? "True" : "False";
}

inline void show(const Ref<SceneObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

inline void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Plays the index-th sound source of an object (in the order they were added); nothing when missing.
inline void playSound(SceneObject* object, std::size_t index) {
    if (!object) return;
    std::vector<AudioSource*> sources = object->getComponents<AudioSource>();
    if (index < sources.size()) sources[index]->play();
}

inline SceneObject* mainCameraObject(Scene& scene) {
    if (Camera* camera = Camera::main(scene)) return &camera->object();
    return scene.findFirstWithTag("MainCamera");
}

inline void playCameraSound(Scene& scene, std::size_t index) {
    playSound(mainCameraObject(scene), index);
}

inline Animation* cameraAnimation(Scene& scene) {
    SceneObject* camera = mainCameraObject(scene);
    return camera ? camera->getComponent<Animation>() : nullptr;
}

}  // namespace gloom::run
