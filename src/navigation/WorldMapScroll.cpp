/*
 * Keeps a paged strip and its scroll bar in step: each frame it spaces the page positions evenly
 * from 0 to 1, follows or eases the bar, and scales the pages around the nearest one.
 */
#include "navigation/WorldMapScroll.h"
#include <cmath>
#include "platform/core/Runtime.h"
#include "platform/ui/ScrollBar.h"

kv::Object& WorldMapScroll::pageParent() const {
    if (kv::Object* p = pages.get()) return *p;
    return object();
}

// With 5 pages, 0.4 gives floor(0.4 * 4 + 0.5) = 2, and the half-way value 0.375 also gives 2.
int WorldMapScroll::nearestPage(float value, int pageCount) {
    if (pageCount < 2) return 0;
    const int last = pageCount - 1;
    int i = static_cast<int>(std::floor(kv::clamp01(value) * static_cast<float>(last) + 0.5f));
    return i < 0 ? 0 : (i > last ? last : i);
}

int WorldMapScroll::currentPage() const {
    return nearestPage(scrollPos, static_cast<int>(pageParent().children().size()));
}

void WorldMapScroll::update() {
    const auto& children = pageParent().children();
    const int n = static_cast<int>(children.size());
    pos.clear();
    if (n < 2) return;
    const float d = 1.f / static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) pos.push_back(static_cast<float>(i) * d);

    kv::ScrollBar* bar = scrollbar.get();
    if (!bar) return;
    // scrollPos is frozen on release, so the target page stays the same while the bar moves
    // towards it.
    if (runtime().pointer().held) scrollPos = bar->value();
    else bar->setValue(kv::lerp(bar->value(), pos[nearestPage(scrollPos, n)], kEasePerFrame));

    const int shown = nearestPage(scrollPos, n);
    for (int i = 0; i < n; ++i) {
        const float target = i == shown ? 1.f : kSidePageScale;
        kv::Vec3 s = children[i]->localScale();
        children[i]->setLocalScale({kv::lerp(s.x, target, kEasePerFrame), kv::lerp(s.y, target, kEasePerFrame), s.z});
    }
}
