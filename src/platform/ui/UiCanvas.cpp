/*
 * Finds the graphic under the pointer and leads a press from down to release. The static
 * pointerDown() searches the canvases and stores the chosen widget in its owner's captured_; that
 * canvas's update() then sends drags and the release to it, or hands the press to a scroll strip.
 * Hit testing follows the order of the object tree, and the last match wins. A captured widget
 * ends with either pointerUp() or pointerCancel(), unless it goes away first.
 */
#include "platform/ui/UiCanvas.h"
#include <algorithm>
#include "platform/core/Runtime.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiWidget.h"
#include "platform/ui/ScrollStrip.h"

namespace kv {

namespace {
// Climbs from the graphic that was hit, so an image inside a button acts for the button. The
// canvas object is the last one looked at.
UiWidget* widgetAt(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        if (auto* w = p->get<UiWidget>()) return w;
        if (p->get<UiCanvas>()) break;
    }
    return nullptr;
}

// The nearest scroll strip above a widget, to hand a drag to.
UiWidget* dragTakerAbove(const UiWidget& w) {
    for (const Object* p = w.object().parent(); p; p = p->parent()) {
        for (auto& c : p->components())
            if (auto* t = dynamic_cast<UiWidget*>(c.get()); t && t->takesDragsFromChildren() && t->isInteractable())
                return t;
        if (p->get<UiCanvas>()) break;
    }
    return nullptr;
}
}  // namespace

void UiCanvas::awake() {
    Runtime* rt = &runtime();
    // Captures the runtime and not this canvas, since the handler looks through all canvases at
    // each press.
    rt->setUiPointerHandler([rt](const PointerState& p) { return UiCanvas::pointerDown(*rt, p); });
}

std::vector<UiCanvas*> UiCanvas::ordered(Runtime& rt) {
    std::vector<UiCanvas*> out = rt.findComponents<UiCanvas>();
    std::erase_if(out, [](UiCanvas* c) { return !c->enabled() || c->object().removalRequested(); });
    // Stable, so canvases with equal sorting order keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](UiCanvas* a, UiCanvas* b) { return a->object().sortingOrder < b->object().sortingOrder; });
    return out;
}

Vec2 UiCanvas::pointerOnCanvas(Runtime& rt) {
    return UiLayout::screenToCanvas(rt.pointer().screen, rt.camera().screenSize);
}

void UiCanvas::hitWalk(const Object& o, const UiFrame& frame, Vec2 point, std::vector<const UiFrame*>& clips,
                       UiGraphic*& best) const {
    // A group that lets the pointer through hides its whole subtree from it, not just its own
    // graphics.
    if (auto* g = o.get<UiGroup>(); g && g->enabled() && !g->blocksRaycasts) return;
    auto inside = [&](const UiFrame& f) { return f.contains(f.toLocal(point)); };
    bool clipsOk = std::all_of(clips.begin(), clips.end(), [&](const UiFrame* f) { return inside(*f); });
    // A miss here does not end the walk, because children may reach outside their parent. Only a
    // scroll strip cuts off what lies beyond its frame.
    if (clipsOk && inside(frame))
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->enabled() && g->raycastTarget) best = g;
    bool clipping = o.get<ScrollStrip>() != nullptr;
    // The pointer stays valid because the frame belongs to a caller that is still running; it is
    // popped again before the return, so siblings are not clipped by it.
    if (clipping) clips.push_back(&frame);
    for (Object* ch : o.children()) {
        if (!ch->activeSelf() || ch->removalRequested()) continue;
        UiFrame cf = UiLayout::child(frame, *ch);
        hitWalk(*ch, cf, point, clips, best);
    }
    if (clipping) clips.pop_back();
}

UiGraphic* UiCanvas::hit(Vec2 point) const {
    UiGraphic* best = nullptr;
    std::vector<const UiFrame*> clips;
    const Object& root = object();
    if (!root.activeInHierarchy()) return nullptr;
    UiFrame f = UiLayout::root();
    for (Object* ch : root.children()) {
        if (!ch->activeSelf() || ch->removalRequested()) continue;
        hitWalk(*ch, UiLayout::child(f, *ch), point, clips, best);
    }
    return best;
}

bool UiCanvas::pointerDown(Runtime& rt, const PointerState& p) {
    Vec2 at = UiLayout::screenToCanvas(p.screen, rt.camera().screenSize);
    UiCanvas* owner = nullptr;
    UiGraphic* top = nullptr;
    // No early exit: later canvases are drawn on top, so the last hit must win.
    for (UiCanvas* c : ordered(rt))
        if (UiGraphic* g = c->hit(at)) {
            top = g;
            owner = c;
        }
    if (!top) return false;
    UiWidget* w = widgetAt(top->object());
    if (w && w->isInteractable()) {
        // A widget still captured from an earlier press is cancelled first, so it does not stay
        // pressed.
        owner->release(true);
        owner->captured_ = w->ref<UiWidget>();
        owner->downAt_ = at;
        w->pressed_ = true;
        if (auto f = UiLayout::frameOf(w->object())) w->pointerDown(f->toLocal(at));
    }
    return true;  // a locked button or a panel still keeps the tap from the world
}

void UiCanvas::release(bool cancelled) {
    UiWidget* w = captured_.get();
    // Cleared before the callback, so captured() no longer names the widget while it handles the
    // cancel.
    captured_.reset();
    if (!w) return;
    w->pressed_ = false;
    if (cancelled) w->pointerCancel();
}

void UiCanvas::setHovered(UiWidget* w) {
    UiWidget* was = hovered_.get();
    if (was == w) return;
    if (was) was->hovered_ = false;
    hovered_ = w ? w->ref<UiWidget>() : Ref<UiWidget>();
    if (w) w->hovered_ = true;
}

void UiCanvas::update() {
    Runtime& rt = runtime();
    const PointerState& p = rt.pointer();
    Vec2 at = pointerOnCanvas(rt);

    UiWidget* w = captured_.get();
    // A widget locked in the middle of a press gets a cancel instead of a release, so letting go
    // does not trigger it.
    if (w && !w->isInteractable()) {
        release(true);
        w = nullptr;
    }
    if (w) {
        auto frame = UiLayout::frameOf(w->object());
        Vec2 local = frame ? frame->toLocal(at) : Vec2{};
        // Without a frame the pointer counts as outside, so a release there is not taken as a
        // click.
        bool inside = frame && frame->contains(local);
        if (p.held && !p.up) {
            if (!w->takesDragsFromChildren() && Vec2::distance(at, downAt_) > kDragThreshold)
                if (UiWidget* taker = dragTakerAbove(*w)) {
                    // The finger is scrolling, not pressing: the strip takes the drag.
                    release(true);
                    captured_ = taker->ref<UiWidget>();
                    taker->pressed_ = true;
                    if (auto tf = UiLayout::frameOf(taker->object())) {
                        // The strip starts from the original down point, so the distance already
                        // covered is not lost: after a move of 30, past the threshold of 24, it
                        // scrolls by the full 30.
                        taker->pointerDown(tf->toLocal(downAt_));
                        taker->pointerDrag(tf->toLocal(at));
                    }
                    return;
                }
            // Leaving the widget with the finger down shows it unpressed, and coming back presses
            // it again; the capture stays either way.
            w->pressed_ = inside;
            w->pointerDrag(local);
        } else {
            // Released before pointerUp(), so if the callback disables this canvas, onDisable()
            // finds nothing to cancel.
            captured_.reset();
            w->pressed_ = false;
            w->pointerUp(local, inside);
        }
    }

    // Hover follows a mouse that is not held.
    UiWidget* over = nullptr;
    // While the pointer is held, over stays null and the old hover is cleared.
    if (!p.held)
        if (UiGraphic* g = hit(at))
            if (UiWidget* hw = widgetAt(g->object()); hw && hw->isInteractable()) over = hw;
    setHovered(over);
}

void UiCanvas::onDisable() {
    // update() does the tracking, so the pressed and hovered flags are cleared here or they would
    // stay set on the widgets.
    release(true);
    setHovered(nullptr);
}

}  // namespace kv
