#pragma once
// The world map's strip of pages. While the finger is off the screen the
// strip eases onto the page nearest to where it was let go; that page grows
// to full size and the others shrink to 80 %. Each child of `pages` (this
// object when empty) is one page; the strip needs two pages at least.
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kv {
class Object;
class ScrollBar;
}  // namespace kv

class WorldMapScroll : public kv::Component {
public:
    static constexpr float kEasePerFrame = 0.1f;  // share of the remaining way covered each frame
    static constexpr float kSidePageScale = 0.8f;

    kv::Ref<kv::ScrollBar> scrollbar;
    kv::Ref<kv::Object> pages;
    float scrollPos = 0;     // the bar's value when the finger was last down
    std::vector<float> pos;  // page positions on the bar, rebuilt every frame

    void update() override;

    // The page whose stretch of the bar holds `value` (a value half-way between
    // two pages belongs to the later one).
    static int nearestPage(float value, int pageCount);
    int currentPage() const;

private:
    kv::Object& pageParent() const;
};
