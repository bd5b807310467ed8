#pragma once
// A horizontal slider between a minimum and a maximum: the pointer sets the
// value where it goes down and while it drags. Every change of the value
// reaches the listeners at once (a volume moves while the finger does).
#include <functional>
#include "platform/ui/Listeners.h"
#include "platform/ui/UiTheme.h"
#include "platform/ui/UiWidget.h"

namespace kv {

class Slider : public UiWidget {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Color fillColor = UiTheme::current().accent;
    Color trackColor = UiTheme::current().track;
    Color handleColor = UiTheme::current().text;

    float value() const { return value_; }
    float normalizedValue() const;
    // Clamped to the range (and rounded for whole numbers); listeners hear a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void addListener(std::function<void(float)> fn) { listeners_.add(std::move(fn)); }

    void pointerDown(Vec2 local) override { follow(local); }
    void pointerDrag(Vec2 local) override { follow(local); }
    void drawUi(const UiDrawContext& ctx) override;

private:
    float clampValue(float v) const;
    void follow(Vec2 local);
    float value_ = 0.f;
    Listeners<float> listeners_;
};

}  // namespace kv
