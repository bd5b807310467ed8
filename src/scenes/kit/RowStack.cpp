/*
 * Lays out the active children afresh on each update, so a hidden row leaves no hole.
 */
#include "scenes/kit/RowStack.h"
#include "platform/core/Object.h"
#include "platform/ui/UiRect.h"

void RowStack::update() {
    float y = 0;
    for (kv::Object* row : object().children()) {
        if (!row->activeSelf()) continue;
        auto& r = kv::UiRect::of(*row);
        r.anchors({0, 1}, {1, 1});
        r.pivot = {0.5f, 1};
        r.size = {0, rowHeight};
        row->setLocalPosition({0, -y, 0});
        // With the defaults, rows start at 0, -110 and -220.
        y += rowHeight + gap;
    }
}
