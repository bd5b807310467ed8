/*
 * Each update shows the placeholder only for an empty value and, where a mask is set, draws one
 * asterisk per character instead.
 */
#include "scenes/TextField.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

void TextField::update() {
    kv::Text* v = value.get();
    if (!v) return;
    const bool empty = v->text.empty();
    if (kv::Text* p = placeholder.get()) p->object().setActive(empty);
    if (kv::Text* m = mask.get()) {
        v->color.a = 0;  // the value itself is never drawn
        m->text.assign(static_cast<std::size_t>(v->characterCount()), '*');
    }
}
