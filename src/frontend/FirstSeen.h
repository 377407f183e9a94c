#pragma once
// On a pickup: the first time it comes into view it asks the hint manager to show hint i (once per
// profile, see InformationElementsManager), then switches itself off.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class InformationElementsManager;

class FirstSeen : public Component {
public:
    int i = 0;
    Ref<InformationElementsManager> manager;  // the main camera's, found when it starts if not set

    void start() override;
    void update() override;
};

}  // namespace gloom
