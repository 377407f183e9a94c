/*
 * Steps the scene's particle effects, then reports trigger hits in a second pass. update() passes
 * the scene clock to step(), which simulates each enabled effect, gathers in due_ those whose
 * simulate() returns true, and notifies their components last. The lists hold references that can
 * turn null, so every use checks them.
 */
#include "platform/render/ParticleSystemsSystem.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WindZone.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

void ParticleSystemsSystem::add(ParticleSystem& system) {
    systems_.emplace_back(system);
}

void ParticleSystemsSystem::addWindZone(WindZone& zone) {
    winds_.emplace_back(zone);
}

bool ParticleSystemsSystem::hasWind() const {
    return std::any_of(winds_.begin(), winds_.end(),
                       [](const Ref<WindZone>& w) { return w && w->isActiveAndEnabled(); });
}

Vec2 ParticleSystemsSystem::windAt(Vec2 world, float t, std::uint32_t seed) const {
    Vec2 sum;
    for (const auto& ref : winds_) {
        if (WindZone* w = ref.get(); w && w->isActiveAndEnabled()) sum += w->forceAt(world, t, seed);
    }
    return sum;
}

// Counts disabled effects too; dead references may linger until the next step(), so the list's
// size won't do.
int ParticleSystemsSystem::liveSystems() const {
    return static_cast<int>(std::count_if(systems_.begin(), systems_.end(),
                                          [](const Ref<ParticleSystem>& r) { return static_cast<bool>(r); }));
}

void ParticleSystemsSystem::update() {
    step(scene_.time().deltaTime(), scene_.time().unscaledDeltaTime());
}

void ParticleSystemsSystem::step(float scaledDt, float realDt) {
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
    std::erase_if(winds_, [](const Ref<WindZone>& r) { return !r; });
    due_.clear();
    // Effects enabled while this runs wait for the next frame.
    const std::size_t n = systems_.size();
    // Indexed up to a fixed count, because an add() during the loop may reallocate systems_ and
    // would invalidate iterators.
    for (std::size_t i = 0; i < n; ++i) {
        ParticleSystem* ps = systems_[i].get();
        if (!ps || !ps->isActiveAndEnabled()) continue;
        // With a scaled step of 0.02 and simulationSpeed 2 the effect advances 0.04 seconds.
        float dt = (ps->main.useUnscaledTime ? realDt : scaledDt) * ps->main.simulationSpeed;
        if (ps->simulate(dt)) due_.emplace_back(*ps);
    }
    for (const auto& ref : due_) {
        ParticleSystem* ps = ref.get();
        if (!ps) continue;
        // Copied first, since a callback may add or destroy components of this object.
        std::vector<Ref<Component>> listeners;
        for (const auto& c : ps->object().components()) listeners.emplace_back(c.get());
        for (const auto& l : listeners) {
            if (Component* c = l.get(); c && c->isActiveAndEnabled()) c->onParticleTrigger();
        }
    }
    due_.clear();
}

}  // namespace gloom
