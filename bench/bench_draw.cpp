// Prints how long drawing a busy frame takes: 1,000 shapes (each with a rim
// and a glow, mixed kinds) and 2,000 living particles, the budget being 4 ms
// of CPU a frame. Measured three ways: building the frame's triangles (what
// the game's thread pays in front of a GPU renderer), the same plus SDL's
// software rasteriser on a 540 x 960 picture (the headless screenshots), and,
// when a window can be opened, the real window renderer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/FramePainter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int kShapes = 1000;
constexpr int kParticleSystems = 4;
constexpr int kParticlesEach = 500;
constexpr int kFrames = 120;
constexpr double kBudgetMs = 4.0;

// Counts the processor time of the calling thread alone, so waiting and the work of other threads
// stay out of it. Just the difference between two calls has a meaning.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes the triangles and throws them away: the cost of building a frame alone.
class DiscardingRenderer : public kv::Renderer {
public:
    std::size_t triangles = 0;
    kv::Vec2 outputSize() const override { return {540, 960}; }
    void setViewport(const kv::PixelRect&) override {}
    void clear(kv::Color) override {}
    void setClip(const kv::PixelRect*) override {}
    void drawTriangles(const kv::Vertex*, int, const int*, int indexCount, kv::BlendMode) override {
        triangles += static_cast<std::size_t>(indexCount / 3);
    }
    // Half the text size for each byte, which needs no font: "abcd" at 20 px measures 40 by 20.
    kv::Vec2 measureText(std::string_view s, float px, bool) override { return {px * 0.5f * s.size(), px}; }
    void drawText(std::string_view, float, bool, const kv::Vec2 (&)[4], kv::Color) override {}
    // No picture is kept, so there is nothing to copy out and the caller gets a failure with a
    // reason.
    bool readPixels(kv::PixelBuffer&, std::string& error) override {
        error = "none";
        return false;
    }
};

// Runs as the builder of scene 0 when main loads it. The fixed seed makes the random places, sizes
// and outlines repeat from run to run, so that figures can be compared.
void buildScene(kv::Runtime& rt) {
    kv::Random::seed(5);
    const kv::Color colours[] = {kv::Color::hex(0x52C41A), kv::Color::hex(0xFADB14), kv::Color::hex(0xFA8C16),
                                 kv::Color::hex(0xF5222D), kv::Color::hex(0x7FE7FF)};
    for (int i = 0; i < kShapes; ++i) {
        auto& o = rt.create("Shape");
        o.setPosition({kv::Random::range(-4.5f, 4.5f), kv::Random::range(-8.f, 8.f), kv::Random::range(-1.f, 1.f)});
        o.setRotation(kv::Quat::euler(0, kv::Random::range(0.f, 60.f), kv::Random::range(0.f, 360.f)));
        auto& art = o.add<kv::ShapeRenderer>();
        kv::Color c = colours[i % 5];
        kv::Color glow{c.r, c.g, c.b, 0.4f};
        float r = kv::Random::range(0.15f, 0.4f);
        // Kinds 0 and 1 share the asteroid case, which gives 400 asteroids and 200 each of
        // circles, rings and rounded rectangles. The colour uses the same i % 5, so a kind keeps
        // its own colour and asteroids have two.
        switch (i % 5) {
        case 0:
        case 1: {  // asteroids: the most common shape in a level
            std::vector<kv::Vec2> pts;
            for (int k = 0; k < 10; ++k) {
                float a = 2 * kv::kPi * k / 10;
                // Pulls each corner in by up to a quarter of the radius: with r at 0.4 the corners
                // lie between 0.3 and 0.4.
                float rr = r * kv::Random::range(0.75f, 1.f);
                pts.push_back({rr * std::cos(a), rr * std::sin(a)});
            }
            art.add(kv::Shape::polygon(pts, c)).withRim({1, 1, 1, 1}, 0.04f).withGlow(glow, 0.15f);
            break;
        }
        case 2: art.add(kv::Shape::circle(r, c)).withRim({1, 1, 1, 1}, 0.03f).withGlow(glow, 0.15f); break;
        case 3: art.add(kv::Shape::ring(r * 0.7f, r, c)).withGlow(glow, 0.1f); break;
        default: art.add(kv::Shape::rect({r * 2, r}, c, {}, r * 0.2f)).withRim({1, 1, 1, 1}, 0.03f).withGlow(glow, 0.1f); break;
        }
    }
    for (int i = 0; i < kParticleSystems; ++i) {
        auto& o = rt.create("Particles");
        // Spreads the four systems along x at -3, -1, 1 and 3.
        o.setPosition({-3.f + 2.f * i, 0, -2});
        auto& s = o.add<kv::ParticleSystem>().settings;
        s.rate = kParticlesEach;  // one second of life: about 500 alive at any time
        s.lifetimeMin = s.lifetimeMax = 1.f;
        // Equal to rate times lifetime, 500 a second for 1 s, so the cap agrees with the steady
        // count.
        s.maxParticles = kParticlesEach;
        s.speedMin = 0.5f;
        s.speedMax = 2.5f;
        s.sizeMin = 0.06f;
        s.sizeMax = 0.14f;
        s.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
        s.look = i % 2 ? kv::ParticleSettings::Look::Spark : kv::ParticleSettings::Look::SoftDot;
        s.prewarm = true;
        // A seed of its own for each system, 11 to 14, so that they need not throw out the same
        // pattern.
        s.seed = 11 + i;
    }
}

// Holds running totals while measure is looping, and averages for one frame once it has divided by
// kFrames.
struct Figures {
    double cpuMs = 0, wallMs = 0;
};

// Average over frames of the draw hook alone (the simulation runs in between).
Figures measure(kv::Runtime& rt, kv::Renderer& target, std::size_t& particles, std::size_t& triangles,
                const std::function<void()>& afterFrame = {}) {
    kv::FramePainter painter;
    Figures f;
    // rt.frame runs this hook. Both clocks are read right around paint, so the cost of the
    // simulation in the same frame stays out of the figures.
    rt.setDrawHook([&](kv::Runtime& r) {
        double c0 = threadCpuMs();
        auto w0 = std::chrono::steady_clock::now();
        painter.paint(r, target);
        f.cpuMs += threadCpuMs() - c0;
        f.wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
    });
    std::size_t before = painter.trianglesSent();
    for (int i = 0; i < kFrames; ++i) {
        rt.frame(1.0 / 60);
        // Comes after the hook has finished, so work given here, such as presenting the window, is
        // not in either time.
        if (afterFrame) afterFrame();
    }
    // The hook refers to painter and f, which end with this function; left in place, the next
    // rt.frame would use them after they are gone.
    rt.setDrawHook(nullptr);
    // A whole-number mean: any fraction of a triangle is dropped.
    triangles = (painter.trianglesSent() - before) / kFrames;
    particles = 0;
    // A count taken after the last frame, not an average like the other figures.
    for (auto* ps : rt.findComponents<kv::ParticleSystem>()) particles += ps->particleCount();
    f.cpuMs /= kFrames;
    f.wallMs /= kFrames;
    return f;
}

void report(const char* what, const Figures& f, std::size_t particles, std::size_t triangles, bool budgeted) {
    std::printf("%-34s %7.3f ms CPU  %7.3f ms wall  (%zu particles, %zu triangles)%s\n", what, f.cpuMs, f.wallMs,
                particles, triangles, budgeted ? (f.cpuMs < kBudgetMs ? "  within 4 ms" : "  OVER 4 ms") : "");
}

}  // namespace

int main() {
    kv::Runtime rt;
    rt.registerScene(0, "Bench", buildScene);
    rt.loadSceneNow(0);
    for (int i = 0; i < 10; ++i) rt.frame(1.0 / 60);  // every system started and full

    std::size_t particles = 0, triangles = 0;
    std::printf("a frame of %d shapes and %d particles, averaged over %d frames\n", kShapes,
                kParticleSystems * kParticlesEach, kFrames);

    // The three measurements share one Runtime, so the scene is not rebuilt and the particles
    // simply live on from one to the next.
    DiscardingRenderer discard;
    Figures build = measure(rt, discard, particles, triangles);
    report("building the triangles", build, particles, triangles, true);

    kv::SdlOffscreen offscreen;
    std::string error;
    // A renderer that cannot be opened costs its own row and no more: the reason is printed and
    // the program goes on to return 0.
    if (offscreen.open(540, 960, error)) {
        Figures soft = measure(rt, offscreen.renderer(), particles, triangles);
        report("+ software rasteriser 540x960", soft, particles, triangles, false);
    } else {
        std::printf("software rasteriser: %s\n", error.c_str());
    }

    kv::SdlWindow window;
    if (window.open("bench", 540, 960, error)) {
        // Presenting may wait for the display, so it is passed as the step after the frame,
        // outside the timed hook.
        Figures win = measure(rt, window.renderer(), particles, triangles, [&] { window.present(); });
        std::string name = "+ window renderer, " + window.rendererName();
        report(name.c_str(), win, particles, triangles, false);
    } else {
        std::printf("window renderer: not measured (%s)\n", error.c_str());
    }
    return 0;
}
