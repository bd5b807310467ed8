/*
 * Registers templates that differ in name, tag and collider radius and share the FixtureTarget
 * behaviour.
 */
#include "scenes/FixtureTemplates.h"
#include "content/Tags.h"
#include "content/TemplateNames.h"
#include "platform/core/Runtime.h"
#include "scenes/FixtureTarget.h"

namespace {
void registerTarget(kv::Runtime& rt, const char* name, const char* tag, float radius) {
    // The tag is captured as a pointer and read each time the template runs, so its text must
    // outlive the registration.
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
    registerTarget(rt, templates::FixtureAttacker, tag::Enemy, 0.45f);
    registerTarget(rt, templates::FixtureDiamond, tag::Diamond, 0.35f);
    registerTarget(rt, templates::FixtureDebris, tag::Debris, 0.3f);
}
