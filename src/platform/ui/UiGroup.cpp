/*
 * Climbs from an object through its ancestors; the first enabled group that is not interactable
 * refuses, and none refusing means yes.
 */
#include "platform/ui/UiGroup.h"

namespace kv {

bool UiGroup::allowsInteraction(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        const UiGroup* g = p->get<UiGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace kv
