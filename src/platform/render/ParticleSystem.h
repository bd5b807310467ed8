#pragma once
// A particle system: bursts and continuous emission, each particle with its
// lifetime, speed, direction in a cone, size and colour over its life. It
// simulates every frame (so a headless run has the same particles a window
// shows) with its own random source, so effects never shift the game's dice.
#include <random>
#include <vector>
#include "platform/render/Drawable.h"
#include "platform/render/ParticleSettings.h"

namespace kv {

class ParticleSystem : public Drawable {
public:
    ParticleSettings settings;

    void start() override;
    void update() override;
    void draw(Canvas& canvas, const DrawContext& ctx) override;

    void play();
    // Ends emission; the living particles finish their lives unless cleared.
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    void emit(int count);
    void simulate(float dt);

    bool isPlaying() const { return playing_; }
    // Still emitting or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }

private:
    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 0.1f, angle = 0, spin = 0;
        Color color;
    };
    float draw01() { return std::uniform_real_distribution<float>(0.f, 1.f)(rng_); }
    float between(float a, float b) { return a + (b - a) * draw01(); }
    void seedOnce();
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
    std::vector<Vec2> outline_;
};

}  // namespace kv
