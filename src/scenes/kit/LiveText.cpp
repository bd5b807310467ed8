/*
 * Copies the source's string into the Text on the same object.
 */
#include "scenes/kit/LiveText.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

void LiveText::update() {
    if (!source) return;
    if (auto* t = object().get<kv::Text>()) t->text = source();
}
