/*
 * Runs a particle effect: it emits particles, moves them, bounces them off planes, tests them
 * against trigger colliders and draws them as turned squares. A call to simulate advances one step
 * in a fixed order: ageing and motion, collisions, emission, then triggers. Particles are stored
 * in simulation space, so world-space forces, planes and colliders are reached through the
 * conversion helpers. The playing, emitting and paused flags are separate, which lets live
 * particles run out after emission has ended. Random choices come from the effect's own generator,
 * seeded the first time it is enabled.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystemsSystem.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Scene.h"

namespace gloom {

namespace {
// Turns counter-clockwise: (0, 1) by 90 degrees becomes (-1, 0).
Vec2 rotate(Vec2 v, float degrees) {
    float a = degrees * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
template <class T>
void putAt(std::vector<T>& list, int index, T value) {
    if (index < 0) return;
    // Writing past the end grows the list with default entries: index 3 on an empty list leaves
    // four, the first three default.
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1);
    list[static_cast<std::size_t>(index)] = std::move(value);
}
}  // namespace

// ---- modules

ParticleSystem::Burst ParticleSystem::EmissionModule::getBurst(int index) const {
    if (index < 0 || index >= burstCount()) return {};
    return bursts[static_cast<std::size_t>(index)];
}

void ParticleSystem::EmissionModule::setBurst(int index, Burst burst) {
    putAt(bursts, index, burst);
}

SceneObject* ParticleSystem::CollisionModule::getPlane(int index) const {
    if (index < 0 || index >= planeCount()) return nullptr;
    return planes[static_cast<std::size_t>(index)].get();
}

void ParticleSystem::CollisionModule::setPlane(int index, SceneObject* plane) {
    putAt(planes, index, Ref<SceneObject>(plane));
}

Collider2D* ParticleSystem::TriggerModule::getCollider(int index) const {
    if (index < 0 || index >= colliderCount()) return nullptr;
    return colliders[static_cast<std::size_t>(index)].get();
}

// ---- lifecycle and playing

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    // Disabling does not reset this flag, so enabling again does not add the effect to the system
    // twice.
    if (!registered_) {
        registered_ = true;
        scene().system<ParticleSystemsSystem>().add(*this);
    }
    // Seeded once, so a disabled and re-enabled effect carries on its random sequence instead of
    // repeating it.
    if (!seeded_) {
        seeded_ = true;
        random_.setSeed(randomSeed != 0 ? randomSeed : derivedSeed());
    }
    if (main.playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
    stopSelf(StopBehavior::StopEmittingAndClear);
}

std::uint64_t ParticleSystem::derivedSeed() const {
    // The engine's seed, the object's creation number and the component's place on it: the same run
    // gives every effect the same numbers, and effects take nothing from the game's own draws.
    std::uint64_t index = 0;
    const auto& list = object().components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) index = i;
    }
    // The component's index goes into the top byte, so two effects on one object start from
    // different values; the shifts and multiplications below then spread that difference over all
    // the bits.
    std::uint64_t x = scene().random().seed() ^ (object().id() * 0x9E3779B97F4A7C15ull) ^ (index << 56);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

template <class Fn>
void ParticleSystem::forTree(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren) return;
    std::vector<ParticleSystem*> below;
    // The search starts at the children, because this effect has already been handled above.
    for (Transform* child : transform().children()) child->object().collectComponentsInChildren(below);
    for (ParticleSystem* ps : below) fn(*ps);
}

void ParticleSystem::playSelf() {
    // Resuming keeps the clock, the emission carry and the remaining delay; a restart would reset
    // them.
    if (paused_) {
        paused_ = false;
        return;
    }
    // Playing during emission changes nothing, but an effect that has finished emitting and still
    // has live particles starts a new run.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    delayLeft_ = main.startDelay;
}

void ParticleSystem::stopSelf(StopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    time_ = 0;
    // Without clearing, live particles age out normally, since simulate does not require playing_
    // to be set.
    if (behavior == StopBehavior::StopEmittingAndClear) {
        particles_.clear();
        for (auto& list : triggerLists_) list.clear();
    }
}

void ParticleSystem::play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& ps) { ps.playSelf(); });
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    forTree(withChildren, [behavior](ParticleSystem& ps) { ps.stopSelf(behavior); });
}

void ParticleSystem::pause(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

void ParticleSystem::clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        for (auto& list : ps.triggerLists_) list.clear();
    });
}

void ParticleSystem::emit(int count) {
    // Needs no playing state, so particles can be added to a stopped effect; emitOne applies the
    // particle limit.
    for (int i = 0; i < count; ++i) emitOne();
}

// ---- live particles

int ParticleSystem::getParticles(std::vector<Particle>& out, int maxCount) const {
    std::size_t n = particles_.size();
    // A negative maxCount asks for all the particles.
    if (maxCount >= 0) n = std::min(n, static_cast<std::size_t>(maxCount));
    out.assign(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
}

void ParticleSystem::setParticles(const std::vector<Particle>& in) {
    particles_.clear();
    for (const Particle& p : in) {
        if (p.remainingLifetime > 0 && static_cast<int>(particles_.size()) < main.maxParticles) particles_.push_back(p);
    }
}

void ParticleSystem::setParticles(const std::vector<Particle>& in, int count, int offset) {
    if (offset < 0) return;
    // Overwrites live particles and adds none: with 10 alive and offset 8, at most 2 are written.
    // An offset past the end makes n negative and the loop does not run.
    int n = std::min({count, static_cast<int>(in.size()), particleCount() - offset});
    for (int i = 0; i < n; ++i) particles_[static_cast<std::size_t>(offset + i)] = in[static_cast<std::size_t>(i)];
    // Writing back a particle with no lifetime left removes it here, which shifts the indices of
    // those after it.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

int ParticleSystem::getTriggerParticles(TriggerEvent type, std::vector<Particle>& out) const {
    out = triggerLists_[static_cast<int>(type)];
    return static_cast<int>(out.size());
}

int ParticleSystem::triggerParticleCount(TriggerEvent type) const {
    return static_cast<int>(triggerLists_[static_cast<int>(type)].size());
}

// ---- space conversions

Vec2 ParticleSystem::toWorldVector(Vec2 v) const {
    if (main.simulationSpace == SimulationSpace::World) return v;
    Vec3 s = transform().lossyScale();
    return rotate({v.x * s.x, v.y * s.y}, transform().eulerAngles().z);
}

Vec2 ParticleSystem::toLocalVector(Vec2 v) const {
    if (main.simulationSpace == SimulationSpace::World) return v;
    // Undoes toWorldVector in reverse order, turning back first and then dividing by the scale. An
    // axis scaled to zero cannot be inverted and yields 0.
    Vec2 r = rotate(v, -transform().eulerAngles().z);
    Vec3 s = transform().lossyScale();
    return {s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0};
}

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
    if (main.simulationSpace == SimulationSpace::World) return p.position.xy();
    return transform().transformPoint(p.position).xy();
}

float ParticleSystem::drawnSize(const Particle& p) const {
    float size = p.startSize;
    if (sizeOverLifetime.enabled) {
        size *= lerp(sizeOverLifetime.startMultiplier, sizeOverLifetime.endMultiplier, p.normalizedAge());
    }
    // Local particles grow with the object, by its x scale alone so that they stay square; the
    // sign is dropped because a mirrored object still has positive sizes.
    if (main.simulationSpace == SimulationSpace::Local) size *= std::fabs(transform().lossyScale().x);
    return size;
}

Color ParticleSystem::currentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime.enabled) {
        Color k = colorOverLifetime.color.evaluate(p.normalizedAge());
        c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    return c;
}

// ---- emission

void ParticleSystem::emitOne() {
    // Checked before any random draw, so an emission refused at the limit does not advance the
    // generator here.
    if (particleCount() >= main.maxParticles) return;
    Random& r = random_;
    Vec2 pos, dir{0, 1};
    if (shape.enabled) {
        switch (shape.type) {
            case ShapeType::Circle: {
                float a = r.range(0.0f, shape.arc) * kDegToRad;
                float inner = 1 - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
                // The square root spreads particles evenly over the area rather than crowding the
                // centre. With thickness 1 a draw of 0.25 lands at half the radius; with thickness
                // 0 the result is always the rim.
                float rad = shape.radius * std::sqrt(lerp(inner * inner, 1.0f, r.value()));
                dir = {std::cos(a), std::sin(a)};
                pos = dir * rad;
                break;
            }
            case ShapeType::Cone: {
                float s = r.range(-1.0f, 1.0f) * std::clamp(shape.radiusThickness, 0.0f, 1.0f);
                pos = {s * shape.radius, 0};
                // The same s sets the offset and the tilt, so the cone fans outwards: with angle
                // 30, s = 1 starts at the right edge leaning 30 degrees right, and s = 0 goes
                // straight up. A zero radius has no offset to follow, so the tilt is drawn by
                // itself.
                float tilt = (shape.radius > 0 ? s : r.range(-1.0f, 1.0f)) * shape.angle * kDegToRad;
                dir = {std::sin(tilt), std::cos(tilt)};
                break;
            }
            // Box and edge leave dir at straight up, to be turned by the shape's rotation below.
            case ShapeType::Box:
                pos = {(r.value() - 0.5f) * shape.boxSize.x, (r.value() - 0.5f) * shape.boxSize.y};
                break;
            case ShapeType::Edge:
                pos = {r.range(-1.0f, 1.0f) * shape.radius, 0};
                break;
        }
        if (shape.randomDirectionAmount > 0) {
            float a = r.range(0.0f, 360.0f) * kDegToRad;
            Vec2 any{std::cos(a), std::sin(a)};
            Vec2 mixed = dir * (1 - shape.randomDirectionAmount) + any * shape.randomDirectionAmount;
            // Opposite directions can cancel, as up and down mixed at 0.5 do; the shape's
            // direction is then kept, as there is nothing to normalise.
            dir = mixed.sqrLength() > 1e-8f ? mixed.normalized() : dir;
        }
        // The shape's offset is added after the turn, so rotating the shape does not swing it
        // around the object.
        pos = rotate(pos, shape.rotation) + shape.position;
        dir = rotate(dir, shape.rotation);
    }
    Particle p;
    const float speed = main.startSpeed.pick(r);
    // The small floor keeps a zero or negative lifetime setting from creating a particle that is
    // already dead.
    p.startLifetime = p.remainingLifetime = std::max(main.startLifetime.pick(r), 1e-4f);
    p.startSize = main.startSize.pick(r);
    p.rotation = main.startRotation.pick(r);
    p.angularVelocity = main.startAngularVelocity.pick(r);
    p.startColor = main.startColor.pick(r);
    p.randomSeed = static_cast<std::uint32_t>(r.next() >> 32);
    // World simulation applies the object's transform once, at birth, so moving the object later
    // leaves these particles behind. Local particles keep raw values and take the transform
    // whenever they are drawn or tested.
    if (main.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.transformPoint({pos, 0});
        p.velocity = {rotate(dir, t.eulerAngles().z) * speed, 0};
        p.rotation += t.eulerAngles().z;
    } else {
        p.position = {pos, 0};
        p.velocity = {dir * speed, 0};
    }
    particles_.push_back(p);
}

void ParticleSystem::advanceEmission(float dt) {
    if (!playing_ || !emitting_) return;
    float remaining = dt;
    if (delayLeft_ > 0) {
        // The delay uses up only its share of the step: 0.3 left in a step of 0.5 still gives 0.2
        // of emission.
        float d = std::min(delayLeft_, remaining);
        delayLeft_ -= d;
        remaining -= d;
        if (delayLeft_ > 0) return;
    }
    // A zero duration would give segments of no length, and the loop below would make no progress.
    const float duration = std::max(main.duration, 0.001f);
    int guard = 0;
    // The step is cut at the end of each cycle: duration 1, time 0.9 and a step of 0.3 run as 0.9
    // to 1.0, then 0 to 0.2 when looping. The guard bounds the work for a huge step over a tiny
    // duration.
    while (remaining > 0 && emitting_ && guard++ < 1000) {
        const float t0 = time_;
        const float seg = std::min(remaining, duration - t0);
        const float t1 = t0 + seg;
        if (emission.enabled) {
            rateCarry_ += std::max(emission.rateOverTime.pick(random_), 0.0f) * seg;
            // The fraction is carried over, so low rates are not lost: 25 per second at 0.02
            // seconds adds 0.5, which emits one particle every second step.
            int n = static_cast<int>(std::floor(rateCarry_));
            rateCarry_ -= static_cast<float>(n);
            emit(n);
            for (const Burst& b : emission.bursts) {
                for (int k = 0; b.cycleCount <= 0 || k < b.cycleCount; ++k) {
                    float at = b.time + static_cast<float>(k) * std::max(b.repeatInterval, 0.0001f);
                    // Start is included and end excluded, so a burst on the boundary of two
                    // segments fires once. For time 0 and interval 0.5, the segment 0.4 to 0.6
                    // fires k = 1 alone. This break also ends bursts with no cycle limit, which
                    // relies on the positive minimum interval.
                    if (at >= t1) break;
                    if (at < t0) continue;
                    if (b.probability >= 1 || random_.value() < b.probability) emit(b.count);
                }
            }
        }
        time_ = t1;
        remaining -= seg;
        if (time_ >= duration) {
            if (main.looping) {
                time_ = 0;
            } else {
                time_ = duration;
                // Only emission ends here; simulate clears playing_ once the last particle is
                // gone.
                emitting_ = false;
            }
        }
    }
}

// ---- simulation

void ParticleSystem::moveParticles(float dt) {
    // Ageing comes first, so expired particles are dropped before any force or wind is worked out
    // for them.
    std::erase_if(particles_, [dt](Particle& p) {
        p.remainingLifetime -= dt;
        return p.remainingLifetime <= 0;
    });
    if (particles_.empty()) return;
    auto* system = scene().findSystem<ParticleSystemsSystem>();
    const Vec2 gravityWorld = system ? system->gravity * main.gravityModifier : Vec2{};
    // Gravity is a world vector; converting it keeps particles falling down the world when a local
    // effect is turned.
    const Vec2 gravity = toLocalVector(gravityWorld);
    const bool wind = externalForces.enabled && system && system->hasWind();
    for (Particle& p : particles_) {
        Vec2 accel = gravity;
        if (wind) {
            Vec2 w = system->windAt(worldPosition(p), age_, p.randomSeed) * externalForces.multiplier;
            accel += toLocalVector(w);
        }
        // Velocity changes before position, so the step moves with the new speed: from rest, an
        // acceleration of -10 over 0.1 gives -1 and a move of -0.1.
        p.velocity.x += accel.x * dt;
        p.velocity.y += accel.y * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
}

void ParticleSystem::collide() {
    collisionsLastStep_ = 0;
    if (!collision.enabled || particles_.empty()) return;
    const bool local = main.simulationSpace == SimulationSpace::Local;
    for (const auto& ref : collision.planes) {
        SceneObject* plane = ref.get();
        if (!plane || !plane->activeInHierarchy()) continue;
        const Vec2 origin = plane->transform().position().xy();
        // A plane faces along its object's local up, and particles are kept on that side.
        const Vec2 normal = rotate({0, 1}, plane->transform().eulerAngles().z);
        for (Particle& p : particles_) {
            // A particle killed by an earlier plane stays in the list until the end, so it must
            // not collide again.
            if (p.remainingLifetime <= 0) continue;
            const float radius = drawnSize(p) * 0.5f * collision.radiusScale;
            Vec2 pw = worldPosition(p);
            // Distance from the particle's edge to the plane, negative when it has sunk in: centre
            // 0.2 above with radius 0.5 gives -0.3, and the correction below lifts it by 0.3.
            const float depth = dot(pw - origin, normal) - radius;
            if (depth >= 0) continue;
            Vec2 vw = toWorldVector(p.velocity.xy());
            const float into = dot(vw, normal);
            pw -= normal * depth;  // back onto the plane's surface
            // A particle already moving away is only pushed out; it loses no speed or lifetime and
            // is not counted.
            if (into < 0) {
                Vec2 along = (vw - normal * into) * (1 - collision.dampen);
                // Dampen slows the sliding part and bounce scales the reflected part: (3, -4) on a
                // level plane with both at 0.5 becomes (1.5, 2).
                vw = along + normal * (-into * collision.bounce);
                p.remainingLifetime -= collision.lifetimeLoss * p.startLifetime;
                if (vw.length() < collision.minKillSpeed) p.remainingLifetime = 0;
                ++collisionsLastStep_;
            }
            // Position and velocity go back to simulation space here, so the next plane starts
            // from the corrected values; z is left as it was.
            if (local) {
                Vec3 lp = transform().inverseTransformPoint({pw, 0});
                p.position = {lp.x, lp.y, p.position.z};
            } else {
                p.position = {pw, p.position.z};
            }
            const Vec2 lv = toLocalVector(vw);
            p.velocity = {lv.x, lv.y, p.velocity.z};
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

bool ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0) return false;
    age_ += dt;
    moveParticles(dt);
    collide();
    // Emitting after the move means new particles are first aged and moved on the next step, but
    // they already take part in this step's trigger test.
    advanceEmission(dt);
    bool due = false;
    if (trigger.enabled) {
        testTriggers();
        // Reports whether any callback list has particles to deliver.
        due = !triggerLists_[0].empty() || !triggerLists_[1].empty() || !triggerLists_[2].empty() ||
              !triggerLists_[3].empty();
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    return due;
}

// ---- drawing

FloatRect ParticleSystem::bounds() const {
    if (particles_.empty()) return FloatRect::none();
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const Transform& t = transform();
    const Vec3 pos = t.position(), scale = t.lossyScale();
    const float ta = t.eulerAngles().z * kDegToRad;
    const float tc = std::cos(ta), ts = std::sin(ta);
    FloatRect r = FloatRect::none();
    float biggest = 0;
    for (const Particle& p : particles_) {
        Vec2 c = p.position.xy();
        if (local) {
            float lx = c.x * scale.x, ly = c.y * scale.y;
            c = {pos.x + tc * lx - ts * ly, pos.y + ts * lx + tc * ly};
        }
        r.encapsulate(c);
        biggest = std::max(biggest, p.startSize);
    }
    float grow = 1;
    // The multiplier blends between two ends, so the larger magnitude covers every age. It is
    // paired with the largest start size, which may overestimate but not cut off: 2 * 1.5 * 0.71 =
    // 2.13.
    if (sizeOverLifetime.enabled)
        grow = std::max({std::fabs(sizeOverLifetime.startMultiplier), std::fabs(sizeOverLifetime.endMultiplier)});
    if (local) grow *= std::fabs(scale.x);
    return r.expanded(biggest * grow * 0.71f);  // a turned square reaches half its diagonal
}

void ParticleSystem::draw(RenderContext& context) const {
    if (particles_.empty()) return;
    const TextureId texture = sprite ? context.textureOf(*sprite) : 0;
    RenderContext::UvRect uv = sprite ? context.uvOf(*sprite) : RenderContext::UvRect{};
    // World particles had the object's turn added at birth, so adding it again would turn them
    // twice.
    const float extraTurn = main.simulationSpace == SimulationSpace::Local ? transform().eulerAngles().z : 0;
    const Vec2 uvs[4] = {{uv.min.x, uv.max.y}, {uv.max.x, uv.max.y}, {uv.max.x, uv.min.y}, {uv.min.x, uv.min.y}};
    DrawItem& item = context.triangles(texture);
    item.vertices.reserve(item.vertices.size() + particles_.size() * 4);
    item.indices.reserve(item.indices.size() + particles_.size() * 6);
    const Transform& t = transform();
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const Vec3 pos = t.position();
    const Vec3 scale = t.lossyScale();
    const float ta = t.eulerAngles().z * kDegToRad;
    const float tc = std::cos(ta), ts = std::sin(ta);
    const float sizeScale = local ? std::fabs(scale.x) : 1.0f;
    for (const Particle& p : particles_) {
        Vec2 centre = p.position.xy();
        if (local) {
            float lx = centre.x * scale.x, ly = centre.y * scale.y;
            centre = {pos.x + tc * lx - ts * ly, pos.y + ts * lx + tc * ly};
        }
        // Follows the same rule as drawnSize with the scale read once for the loop; a change to
        // one must be made in the other, or particles will collide at a size they are not drawn
        // at.
        float size = p.startSize * sizeScale;
        if (sizeOverLifetime.enabled) {
            size *= lerp(sizeOverLifetime.startMultiplier, sizeOverLifetime.endMultiplier, p.normalizedAge());
        }
        const float half = size * 0.5f;
        const float turn = p.rotation + extraTurn;
        float c = half, s = 0;
        if (turn != 0) {
            const float a = turn * kDegToRad;
            c = std::cos(a) * half;
            s = std::sin(a) * half;
        }
        // Half-length axes of the turned square: half 0.5 at 90 degrees gives ex (0, 0.5) and ey
        // (-0.5, 0).
        const Vec2 ex{c, s}, ey{-s, c};
        const Color col = currentColor(p);
        const int base = static_cast<int>(item.vertices.size());
        const Vec2 corners[4] = {centre - ex - ey, centre + ex - ey, centre + ex + ey, centre - ex + ey};
        for (int i = 0; i < 4; ++i) item.vertices.push_back({context.toPixels(corners[i]), uvs[i], col});
        for (int i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
    }
}

// ---- triggers

void ParticleSystem::TriggerModule::setCollider(int index, Collider2D* collider) {
    putAt(colliders, index, Ref<Collider2D>(collider));
}

void ParticleSystem::testTriggers() {
    for (auto& list : triggerLists_) list.clear();
    if (particles_.empty()) return;
    // insideMask has 32 bits, one per list entry, so entries beyond the first 32 are not tested.
    const int n = std::min(trigger.colliderCount(), 32);
    // The live colliders of the list, each with its bounds for a quick rejection.
    struct Target {
        const Collider2D* collider = nullptr;
        Bounds2D bounds;
    };
    std::vector<Target> targets(static_cast<std::size_t>(n));
    bool any = false;
    for (int j = 0; j < n; ++j) {
        const Collider2D* c = trigger.colliders[static_cast<std::size_t>(j)].get();
        // Missing or inactive colliders leave an empty slot instead of closing the gap, so bit j
        // keeps meaning list entry j between steps.
        if (c && c->isActiveAndEnabled()) {
            targets[static_cast<std::size_t>(j)] = {c, c->worldBounds()};
            any = true;
        }
    }
    const TriggerAction actions[4] = {trigger.inside, trigger.outside, trigger.enter, trigger.exit};
    bool killed = false;
    for (Particle& p : particles_) {
        std::uint32_t now = 0;
        if (any) {
            const Vec2 w = worldPosition(p);
            for (int j = 0; j < n; ++j) {
                const Target& t = targets[static_cast<std::size_t>(j)];
                // The bounds test comes first to spare the exact overlap test for distant
                // particles.
                if (t.collider && t.bounds.contains(w) && t.collider->overlapPoint(w)) now |= 1u << j;
            }
        }
        const std::uint32_t was = p.insideMask;
        p.insideMask = now;
        // In the order of actions above. Several can hold at once: moving from collider 0 to
        // collider 1 makes was 1 and now 2, which is inside, enter and exit together.
        const bool events[4] = {now != 0, now == 0, (now & ~was) != 0, (was & ~now) != 0};
        bool kill = false;
        // Kill outranks callbacks, so a killed particle appears in no list.
        for (int e = 0; e < 4; ++e) kill = kill || (events[e] && actions[e] == TriggerAction::Kill);
        if (kill) {
            p.remainingLifetime = 0;
            killed = true;
            continue;
        }
        for (int e = 0; e < 4; ++e) {
            // The lists hold copies, so they stay valid when particles_ is changed or compacted.
            if (events[e] && actions[e] == TriggerAction::Callback) triggerLists_[e].push_back(p);
        }
    }
    if (killed) std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

}  // namespace gloom
