#include "scenes/FixtureTemplates.h"
#include "platform/core/Runtime.h"
#include "scenes/FixtureTarget.h"

namespace {
void registerTarget(kv::Runtime& rt, const char* name, const char* tag, float radius) {
    rt.registerTemplate(name, [tag, radius](kv::Object& root) {
        root.tag = tag;
        kv::ColliderDef hull;
        hull.name = tag;
        hull.radius = radius;
        root.addCollider(hull);
        root.add<FixtureTarget>();
    });
}
}  // namespace

void FixtureTemplates::registerAll(kv::Runtime& rt) {
    registerTarget(rt, kAttacker, "Enemy", 0.45f);
    registerTarget(rt, kDiamond, "Diamond", 0.35f);
    registerTarget(rt, kDebris, "Escombros", 0.3f);
}
