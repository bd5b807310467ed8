/*
 * Copies the animator's damage flag to the visibility of all the object's shapes; without an
 * animator they are hidden.
 */
#include "scenes/DamageRim.h"
#include "platform/render/Animator.h"
#include "platform/render/ShapeRenderer.h"

void DamageRim::update() {
    auto* art = object().get<kv::ShapeRenderer>();
    if (!art) return;
    kv::Animator* a = source.get();
    bool shown = a && a->getBool("IsDamaged");
    for (auto& s : art->shapes) s.visible = shown;
}
