#include "app/Autoplay.h"
#include <cmath>
#include "platform/core/Runtime.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayout.h"

namespace {
// What the bot treats as an attacker: what flies at the planet and breaks when tapped.
const char* const kAttackerTags[] = {"Enemy", "Diamond", "Escombros", "EnemyTutorial"};
// The names a player learns the in-level controls by.
const char* const kPlanetTag = "Tierra";
const char* const kHealthGauge = "SliderHealth";
const char* const kRepairButton = "BotonRepair";
}  // namespace

Autoplay::Autoplay(double rate, double delay) : interval_(1.0 / rate), delay_(delay) {}

kv::PointerState Autoplay::next(kv::Runtime& rt, bool scriptActed) {
    // People react in real time, whatever the game's clock does.
    double now = rt.time().unscaledTime;
    look(rt, now);
    if (scriptActed) {
        holding_ = false;
        return rt.pointer();
    }

    kv::PointerState p;
    p.screen = heldAt_;
    if (holding_) {
        // A tap: down in one frame, up in the next.
        holding_ = false;
        p.up = true;
        return p;
    }
    if (now - lastTap_ < interval_) return p;
    if (now - lastRepair_ >= kRepairPatience)
        if (auto button = repairButton(rt)) {
            lastRepair_ = now;
            return tapAt(*button, now);
        }
    if (auto at = target(rt, now)) return tapAt(*at, now);
    return p;
}

kv::PointerState Autoplay::tapAt(kv::Vec2 screen, double now) {
    kv::PointerState p;
    p.down = p.held = true;
    p.screen = screen;
    heldAt_ = screen;
    holding_ = true;
    lastTap_ = now;
    ++taps_;
    return p;
}

void Autoplay::look(kv::Runtime& rt, double now) {
    const kv::Camera& cam = rt.camera();
    std::map<const kv::Object*, Seen> still;
    for (const char* tag : kAttackerTags)
        for (kv::Object* o : rt.findAllWithTag(tag)) {
            kv::Vec2 s = cam.worldToScreen(o->position().xy());
            if (s.x < 0 || s.y < 0 || s.x > cam.screenSize.x || s.y > cam.screenSize.y) continue;
            auto it = seen_.find(o);
            bool same = it != seen_.end() && it->second.object.lock().get() == o;
            still[o] = same ? it->second : Seen{o->weak_from_this(), now};
        }
    seen_ = std::move(still);
}

std::optional<kv::Vec2> Autoplay::target(kv::Runtime& rt, double now) const {
    const kv::Object* planet = rt.findWithTag(kPlanetTag);
    kv::Vec2 centre = planet ? planet->position().xy() : kv::Vec2{};
    std::optional<kv::Vec2> best;
    float bestDistance = 0;
    for (const auto& [o, seen] : seen_) {
        if (now - seen.since < delay_) continue;
        kv::Vec2 at = o->position().xy();
        float d = kv::Vec2::distance(at, centre);
        if (best && d >= bestDistance) continue;
        kv::Vec2 screen = rt.camera().worldToScreen(at);
        if (coveredByInterface(rt, screen)) continue;
        best = screen;
        bestDistance = d;
    }
    return best;
}

std::optional<kv::Vec2> Autoplay::repairButton(kv::Runtime& rt) const {
    kv::Object* gauge = rt.findByName(kHealthGauge);
    auto* slider = gauge && gauge->activeInHierarchy() ? gauge->get<kv::Slider>() : nullptr;
    if (!slider || slider->value() > kRepairBelow) return std::nullopt;
    kv::Object* button = rt.findByName(kRepairButton);
    if (!button || !button->activeInHierarchy()) return std::nullopt;
    auto frame = kv::UiLayout::frameOf(*button);
    if (!frame) return std::nullopt;
    return kv::UiLayout::canvasToScreen(rt.camera().screenSize).apply(frame->toCanvas.apply(frame->center()));
}

// A button or panel over an attacker would take the tap; a person taps something else.
bool Autoplay::coveredByInterface(kv::Runtime& rt, kv::Vec2 screen) const {
    kv::Vec2 at = kv::UiLayout::screenToCanvas(screen, rt.camera().screenSize);
    for (kv::UiCanvas* c : kv::UiCanvas::ordered(rt))
        if (c->hit(at)) return true;
    return false;
}
