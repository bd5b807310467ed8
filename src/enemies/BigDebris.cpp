#include "enemies/BigDebris.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace {
// A piece along its own axis: up for the upper one, down for the lower.
void push(const kv::Ref<kv::Object>& piece, float along) {
    kv::Object* o = piece.get();
    if (!o) return;
    // In world terms: the piece's body takes its rotation only at the next step.
    o->body().addImpulse(o->rotation().rotate({0, along, 0}).xy());
}
}  // namespace

void BigDebris::leaveRemains() {
    Destructible::leaveRemains();
    kv::Runtime& rt = runtime();
    kv::Vec3 at = object().position();
    kv::Quat turn = object().rotation();
    kv::Ref<kv::Object> up, down;
    if (!pieceUp.empty()) up = rt.spawn(pieceUp, at + kv::Vec3{0, kUpOffset, 0}, turn);
    if (!pieceDown.empty()) down = rt.spawn(pieceDown, at - kv::Vec3{0, kDownOffset, 0}, turn);
    if (pushGiven) return;
    push(up, kPush);
    push(down, -kPush);
    pushGiven = true;
}
