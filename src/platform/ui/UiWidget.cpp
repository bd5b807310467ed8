/*
 * Asks the groups up the tree only once the widget's own checks have passed.
 */
#include "platform/ui/UiWidget.h"
#include "platform/ui/UiGroup.h"

namespace kv {

bool UiWidget::isInteractable() const {
    return interactable && isActiveAndEnabled() && UiGroup::allowsInteraction(object());
}

}  // namespace kv
