// Particles age in whole steps of whatever time arrives (a frame, or one simulate
// call): existing particles age first, then the step's emissions are born spread over
// the step, so the count after t seconds does not depend on how t was cut up (up to
// the emission carry). Randomness comes from the system's own seeded generator.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/log.h"
#include "platform/render.h"
#include "runtime/render/RenderWorld.h"

namespace wh {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      useUnscaledTime(other.useUnscaledTime),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      maxParticles(other.maxParticles),
      coneAngle(other.coneAngle),
      randomSeed(other.randomSeed),
      blend(other.blend),
      maxScreenSize(other.maxScreenSize),
      emission(other.emission) {}

std::vector<ParticleSystem*> ParticleSystem::childSystems() {
    std::vector<ParticleSystem*> out = gameObject().getComponentsInChildren<ParticleSystem>();
    std::erase(out, this);
    return out;
}

void ParticleSystem::restartRandom() {
    rng_ = 0x9E3779B97F4A7C15ull ^ (std::uint64_t(randomSeed) * 0xBF58476D1CE4E5B9ull);
}

float ParticleSystem::draw(MinMaxFloat range) {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    float u = float(z >> 40) / float(1ull << 24);
    return range.min + (range.max - range.min) * u;
}

void ParticleSystem::play(bool withChildren) {
    if (state_ == State::Stopped) {
        restartRandom();
        cycleTime_ = 0;
        emitCarry_ = 0;
    }
    state_ = State::Playing;
    emitting_ = true;
    if (isActiveAndEnabled()) RenderWorld::get().add(*this);
    if (withChildren)
        for (ParticleSystem* c : childSystems())
            c->play(false);
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    emitting_ = false;
    if (clearParticles) particles_.clear();
    // Particles already out keep ageing until they are gone.
    state_ = particles_.empty() ? State::Stopped : State::Playing;
    if (state_ == State::Stopped) cycleTime_ = 0;
    if (withChildren)
        for (ParticleSystem* c : childSystems())
            c->stop(false, clearParticles);
}

void ParticleSystem::pause(bool withChildren) {
    if (state_ != State::Stopped || !particles_.empty()) state_ = State::Paused;
    if (withChildren)
        for (ParticleSystem* c : childSystems())
            c->pause(false);
}

void ParticleSystem::clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : childSystems())
            c->clear(false);
}

void ParticleSystem::simulate(float seconds, bool withChildren, bool restart) {
    if (restart) {
        particles_.clear();
        state_ = State::Stopped;
        play(false);
    }
    advance(seconds);
    if (withChildren)
        for (ParticleSystem* c : childSystems())
            c->simulate(seconds, false, restart);
}

void ParticleSystem::advance(float seconds) {
    if (!(seconds > 0)) return;
    step(seconds);
}

void ParticleSystem::emitOne(float age) {
    float lifetime = draw(startLifetime);
    float speed = draw(startSpeed);
    float size = draw(startSize);
    // A direction inside the cone around +z, uniform in angle and azimuth.
    float tilt = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)) * draw({0.0f, 1.0f});
    float turn = 6.28318530718f * draw({0.0f, 1.0f});
    if (age >= lifetime || int(particles_.size()) >= maxParticles) return;
    Vec3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
    Particle p;
    p.velocity = transform().rotation() * local * speed;
    p.position = transform().position() + p.velocity * age;
    p.age = age;
    p.lifetime = lifetime;
    p.size = size;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::step(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        float window = loop ? dt : std::min(dt, std::max(0.0f, cycle - cycleTime_));
        const float rate = emission.enabled ? std::max(0.0f, emission.rateOverTime) : 0.0f;
        if (rate > 0 && window > 0) {
            emitCarry_ += double(rate) * window;
            const int count = int(std::floor(emitCarry_));
            emitCarry_ -= count;
            // Oldest first: the k-th newest was born (carry + k) / rate seconds ago,
            // offset back to the end of the frame when the emission window ended early.
            const float lateBy = dt - window;
            for (int k = count - 1; k >= 0; --k)
                emitOne(float((emitCarry_ + k) / rate) + lateBy);
        }
        cycleTime_ += dt;
        if (loop) {
            cycleTime_ = std::fmod(cycleTime_, cycle);
        } else if (cycleTime_ >= cycle) {
            cycleTime_ = cycle;
            emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty() && state_ == State::Playing) {
        state_ = State::Stopped;
        cycleTime_ = 0;
    }
}

void ParticleSystem::onEnable() {
    RenderWorld::get().add(*this);
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    particles_.clear();
    emitting_ = false;
    state_ = State::Stopped;
    if (RenderWorld* world = RenderWorld::find()) world->remove(*this);
}

void ParticleSystem::describe(std::vector<std::string>& lines) const {
    const char* s = state_ == State::Playing  ? "playing"
                    : state_ == State::Paused ? "paused"
                                              : "stopped";
    lines.push_back(std::string("state: ") + s);
    lines.push_back("particles: " + std::to_string(particleCount()));
    lines.push_back("rate: " + std::to_string(emission.rateOverTime));
}

}  // namespace wh
