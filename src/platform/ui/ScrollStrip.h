#pragma once
// A strip that scrolls its content under a finger: the strip's rectangle is
// the window (what is outside it is not drawn), `content` is the child that
// moves, as long as its rectangle says. A drag that starts on a button of the
// content scrolls once it is longer than a tap. With a scroll bar linked, the
// bar's value and the strip's position are the same thing: moving either
// moves the other. After a flick the content glides to a stop.
#include "platform/core/Ref.h"
#include "platform/ui/UiWidget.h"

namespace kv {

class Object;
class ScrollBar;

class ScrollStrip : public UiWidget {
public:
    bool horizontal = true;            // false: scrolls up and down
    bool inertia = true;
    float decelerationRate = 0.135f;   // share of the speed left after a second of gliding
    Ref<ScrollBar> scrollBar;

    // Makes `o` (a child) the moving content and pins it to the strip's start
    // edge; its UiRect size along the strip is the scrolled length.
    void setContent(Object& o);
    Object* content() const { return content_.get(); }

    // 0: the start of the content shows; 1: its end.
    float normalizedPosition() const { return position_; }
    void setNormalizedPosition(float p);

    void start() override;
    void update() override;
    void pointerDown(Vec2 local) override;
    void pointerDrag(Vec2 local) override;
    void pointerUp(Vec2 local, bool inside) override;
    void pointerCancel() override { dragging_ = false; }
    bool takesDragsFromChildren() const override { return true; }

private:
    // How far the content can move, in the strip's units.
    float extent() const;
    float along(Vec2 v) const { return horizontal ? v.x : -v.y; }
    void place();
    void writeBar();

    Ref<Object> content_;
    float position_ = 0.f;
    float lastBarValue_ = -1.f;
    bool dragging_ = false;
    float dragStartPosition_ = 0.f;
    float dragStartAt_ = 0.f;
    float lastAt_ = 0.f;
    double lastAtTime_ = 0;
    float velocity_ = 0.f;  // normalised position per second
};

}  // namespace kv
