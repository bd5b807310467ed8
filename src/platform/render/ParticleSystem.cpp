/*
 * Keeps a list of live particles, ages and moves them each update, and adds new ones from a steady
 * rate and timed bursts. play() resets the cycle, simulate() advances it and calls emit(), and
 * draw() works out colour and size from each particle's age. Positions are in world space or the
 * object's own space depending on the settings, and emit() and draw() must agree on which.
 */
#include "platform/render/ParticleSystem.h"
#include <algorithm>
#include <atomic>
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/Canvas.h"
#include "platform/render/Outline.h"

namespace kv {

namespace {
// Atomic, so systems seeded on different threads still take different numbers.
std::atomic<std::uint32_t> g_nextSeed{0x5eed};

float objectScale(const Object& o) {
    Vec3 s = o.lossyScale();
    return (std::fabs(s.x) + std::fabs(s.y)) / 2;
}
}  // namespace

void ParticleSystem::seedOnce() {
    // Seeds on first use only, so replaying continues the random sequence instead of repeating it.
    if (seeded_) return;
    rng_.seed(settings.seed ? settings.seed : g_nextSeed.fetch_add(1));
    seeded_ = true;
}

void ParticleSystem::start() {
    seedOnce();
    if (!settings.playOnStart) return;
    play();
    if (settings.prewarm && settings.looping) {
        // Run one cycle in steps so the living particles are spread over their ages.
        constexpr float kStep = 1.f / 30;
        for (float t = 0; t < settings.duration; t += kStep) simulate(kStep);
    }
}

void ParticleSystem::update() {
    const Time& t = time();
    simulate(static_cast<float>(settings.unscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

void ParticleSystem::play() {
    seedOnce();
    // simulate() walks the bursts with one forward index, so they must be in time order.
    std::sort(settings.bursts.begin(), settings.bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
}

// Without clearing, the living particles go on moving until their life ends.
void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    seedOnce();
    const Object& o = object();
    const float scale = objectScale(o);
    const Vec3 origin = o.position();
    // In local space the object's rotation is left out here because the toScreen transform used in
    // draw() brings it in.
    const float baseDeg = (settings.worldSpace ? o.rotation().zDegrees() : 0.f) + settings.directionDeg;
    // Particles over the limit are dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
        Particle p;
        // The cone is centred on the direction: 90 degrees with a spread of 60 covers 60 to 120.
        float a = (baseDeg + (draw01() - 0.5f) * settings.spreadDeg) * kDegToRad;
        float speed = between(settings.speedMin, settings.speedMax) * scale;
        p.vel = {std::cos(a) * speed, std::sin(a) * speed};
        Vec2 offset{};
        if (settings.emitRadius > 0) {
            // The square root spreads births evenly over the area. A draw of 0.25 gives half the
            // radius, and that inner circle holds a quarter of the area.
            float r = settings.emitRadius * scale * std::sqrt(draw01());
            float b = draw01() * 2 * kPi;
            offset = {r * std::cos(b), r * std::sin(b)};
        }
        p.pos = (settings.worldSpace ? origin.xy() : Vec2{}) + offset;
        // Kept above zero because the colour and size lookups divide by it.
        p.life = std::max(0.01f, between(settings.lifetimeMin, settings.lifetimeMax));
        p.size = between(settings.sizeMin, settings.sizeMax) * scale;
        p.spin = between(settings.spinMin, settings.spinMax);
        p.angle = draw01() * 360.f;
        p.color = settings.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the living.
    const float dragKeep = settings.drag > 0 ? std::max(0.f, 1.f - settings.drag * dt) : 1.f;
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= settings.gravity * dt;
        // Drag is applied per step: drag 2 over 0.1 s keeps 0.8 of the speed. The factor stops at
        // 0, so a long step cannot reverse the motion.
        p.vel *= dragKeep;
        p.pos += p.vel * dt;
        p.angle += p.spin * dt;
    }
    // Removal comes before emission, which frees room under the limit; newborns first age and move
    // in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;

    // Emit for this stretch of the cycle.
    float from = cycleTime_, to = cycleTime_ + dt;
    auto burstsDue = [&](float until) {
        while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= until) emit(settings.bursts[nextBurst_++].count);
    };
    // One pass per cycle touched by this step. With duration 1, a start at 0.9 and dt 0.3, the
    // first pass covers 0.9 to 1.0 and the second 0 to 0.2, which becomes the new cycle time.
    for (;;) {
        float end = std::min(to, settings.duration);
        burstsDue(end);
        emitDebt_ += settings.rate * std::max(0.f, end - from);
        // Whole particles are emitted and the fraction is carried over: a rate of 10 with 0.05 s
        // steps adds 0.5 each time, so one is born every second step.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n);
        if (to < settings.duration) break;
        if (!settings.looping) {
            playing_ = false;
            break;
        }
        // The next cycle starts where this one ended.
        to -= settings.duration;
        from = 0;
        nextBurst_ = 0;
        // With no duration, to would never shrink and the loop would not end.
        if (settings.duration <= 0) break;
    }
    cycleTime_ = playing_ ? to : 0;
}

// Blends between the two keys around the particle's age, from 0 to 1, and holds the end colours
// outside them. Keys must be in rising order of t.
Color ParticleSystem::colorAt(const Particle& p) const {
    const auto& keys = settings.colorOverLife;
    if (keys.empty()) return p.color;
    float t = p.age / p.life;
    Color k = keys.front().color;
    if (t >= keys.back().t) k = keys.back().color;
    else
        for (std::size_t i = 0; i + 1 < keys.size(); ++i)
            if (t >= keys[i].t && t < keys[i + 1].t) {
                float u = (t - keys[i].t) / std::max(1e-6f, keys[i + 1].t - keys[i].t);
                const Color &a = keys[i].color, &b = keys[i + 1].color;
                k = {lerp(a.r, b.r, u), lerp(a.g, b.g, u), lerp(a.b, b.b, u), lerp(a.a, b.a, u)};
                break;
            }
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::sizeAt(const Particle& p) const {
    const auto& keys = settings.sizeOverLife;
    if (keys.empty()) return p.size;
    float t = p.age / p.life;
    if (t <= keys.front().t) return p.size * keys.front().factor;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        if (t < keys[i + 1].t) {
            // With keys (0, 1) and (1, 0), a quarter of the way through life gives a factor of
            // 0.75.
            float u = (t - keys[i].t) / std::max(1e-6f, keys[i + 1].t - keys[i].t);
            return p.size * lerp(keys[i].factor, keys[i + 1].factor, u);
        }
    return p.size * keys.back().factor;
}

void ParticleSystem::draw(Canvas& canvas, const DrawContext& ctx) {
    const Affine2& m = settings.worldSpace ? ctx.worldToScreen : ctx.toScreen;
    const float ppu = settings.worldSpace ? ctx.worldToScreen.meanScale() : ctx.pixelsPerUnit;
    const BlendMode mode = settings.additive ? BlendMode::Additive : BlendMode::Alpha;
    for (const auto& p : particles_) {
        Color c = ctx.apply(colorAt(p));
        if (c.a <= 0.004f) continue;
        Vec2 at = m.apply(p.pos);
        // Size is a diameter in units; r is the radius in pixels.
        float r = sizeAt(p) * ppu / 2;
        switch (settings.look) {
        case ParticleSettings::Look::SoftDot: canvas.softDot(at, r * 1.6f, c, mode); break;
        case ParticleSettings::Look::Dot:
            outline_.clear();
            Outline::circle(at, r, r > 4 ? 12 : 6, outline_);
            canvas.fill(outline_, c, mode);
            break;
        case ParticleSettings::Look::Spark: {
            // The tail trails behind the motion: speed 10 with stretch 0.06 starts it 0.6 units
            // back.
            Vec2 tail = m.apply(p.pos - p.vel * settings.stretch);
            canvas.streak(tail, at, std::max(1.5f, r * 2), c, mode);
            break;
        }
        case ParticleSettings::Look::Square: {
            Affine2 rot = Affine2::rotate(p.angle);
            outline_.clear();
            // The corner offsets are already in pixels, so they are only turned and added to the
            // centre.
            for (Vec2 corner : {Vec2{-r, -r}, Vec2{r, -r}, Vec2{r, r}, Vec2{-r, r}}) outline_.push_back(at + rot.applyVector(corner));
            canvas.fill(outline_, c, mode);
            break;
        }
        }
    }
}

}  // namespace kv
