/*
 * Each update narrows the places to those with a shown button, spreads them evenly about x = 0,
 * then sets the chip and the gauge. The order matters: the chip needs the last place's x, and the
 * gauge needs the chip's.
 */
#include "scenes/ControlRow.h"
#include <algorithm>
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

namespace {

// A button on the object itself counts without an active check; only direct children must be
// active.
bool holdsButton(const kv::Object& o) {
    if (o.get<kv::Button>()) return true;
    for (const kv::Object* child : o.children())
        if (child->activeSelf() && child->get<kv::Button>()) return true;
    return false;
}

void moveX(kv::Object& o, float x) {
    kv::Vec3 p = o.localPosition();
    o.setLocalPosition({x, p.y, p.z});
}

}  // namespace

void ControlRow::update() {
    std::vector<const std::vector<kv::Ref<kv::Object>>*> held;
    for (const auto& place : places)
        if (kv::Object* first = place.empty() ? nullptr : place.front().get(); first && holdsButton(*first))
            held.push_back(&place);
    // Leaves everything where it stands; with an empty list, size() - 1 below would wrap round.
    if (held.empty()) return;

    // Four places give a middle of 1.5 and x of -360, -120, 120 and 360; three give -240, 0 and
    // 240.
    const float middle = static_cast<float>(held.size() - 1) / 2;
    float lastX = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
        lastX = (static_cast<float>(i) - middle) * kSpacing;
        for (const auto& r : *held[i])
            if (kv::Object* o = r.get()) moveX(*o, lastX);
    }

    kv::Object* c = chip.get();
    if (!c) return;
    auto& chipRect = kv::UiRect::of(*c);
    const float half = chipRect.size.x / 2;
    // Caps the chip's centre so that its right edge stays at or left of 540 - 50 = 490.
    const float chipX = std::min(lastX, kHalfWidth - kEdgeMargin - half);
    moveX(*c, chipX);
    if (kv::Object* g = gauge.get()) {
        const float left = -kHalfWidth + kEdgeMargin, right = chipX - half - kGaugeGap;
        auto& rect = kv::UiRect::of(*g);
        rect.size.x = std::max(0.f, right - left);
        moveX(*g, (left + right) / 2);
    }
}
