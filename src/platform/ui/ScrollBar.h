#pragma once
// A scroll bar with a value from 0 (start) to 1 (end) and a handle whose
// length is a fraction of the track. Dragging the handle, or pressing the
// track, moves the value; a scroll strip linked to the bar follows it.
#include <functional>
#include "platform/ui/Listeners.h"
#include "platform/ui/UiTheme.h"
#include "platform/ui/UiWidget.h"

namespace kv {

class ScrollBar : public UiWidget {
public:
    bool vertical = false;     // horizontal bars run left to right, vertical ones top to bottom
    float handleSize = 0.2f;   // fraction of the track
    Color trackColor = UiTheme::current().track.withAlpha(0.9f);
    Color handleColor = UiTheme::current().accent;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = clamp01(v); }
    void addListener(std::function<void(float)> fn) { listeners_.add(std::move(fn)); }

    void pointerDown(Vec2 local) override;
    void pointerDrag(Vec2 local) override;
    void drawUi(const UiDrawContext& ctx) override;

private:
    // Along the bar in its own units: where the handle's travel starts, and how far it goes.
    bool track(float& start, float& travel, float& handle) const;
    float along(Vec2 local) const { return vertical ? -local.y : local.x; }
    float value_ = 0.f;
    float grab_ = 0.f;  // where on the handle the pointer holds it
    Listeners<float> listeners_;
};

}  // namespace kv
