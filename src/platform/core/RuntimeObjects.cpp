// Objects: creation, templates, components joining a live object, activation
// and finding. Objects built inside a template or a scene assembly wake
// together once the outermost assembly is done.
#include <algorithm>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace kv {

namespace {
// Live: not removed, not asked to be, and active in the hierarchy.
bool findable(const Object& o) { return !o.removalRequested() && !o.removed() && o.activeInHierarchy(); }
}  // namespace

Object& Runtime::create(const std::string& name, Object* parent) {
    auto o = std::make_shared<Object>(*this, name);
    objects_.push_back(o);
    // Parented first, so the active check below takes the parent into account.
    if (parent) o->setParent(parent, false);
    if (assemblyDepth_ > 0) {
        o->building_ = true;
        deferredAwake_.push_back(o.get());
    } else if (o->activeInHierarchy()) {
        // There are no components to wake yet; the flag lets attachComponent wake later ones at
        // once.
        o->awoken_ = true;
        pendingStart_.push_back(o.get());
    }
    return *o;
}

void Runtime::attachComponent(Object& o, Component& c) {
    // Components skipped here are woken by runAwake, when the assembly ends or the object is first
    // activated.
    if (o.building_ || !o.awoken_ || !o.activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    // Checked again because awake() may have changed either state.
    if (c.enabled_ && o.activeInHierarchy()) c.onEnable();
    pendingStart_.push_back(&o);
}

void Runtime::runAwake(Object& o) {
    // Set before the loop: a component added by an awake() is then woken by attachComponent, and
    // the loop skips it.
    o.awoken_ = true;
    o.building_ = false;
    // awake() may add components: walk by index.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->awoken_) continue;
        c->awoken_ = true;
        c->awake();
        if (c->enabled_ && o.activeInHierarchy() && !o.removed_) c->onEnable();
    }
    pendingStart_.push_back(&o);
}

std::vector<Object*> Runtime::endAssembly() {
    // With a spawn inside a spawn the depth is 2; the inner call returns an empty list, and the
    // outer one wakes and traces both trees.
    if (--assemblyDepth_ > 0) return {};
    // The whole tree exists before the first creation handler runs.
    auto built = std::move(deferredAwake_);
    deferredAwake_.clear();
    // Cleared on all objects first, since an awake() may activate another built object and
    // onActiveChanged ignores those still building.
    for (Object* o : built) o->building_ = false;
    // An earlier awake() may already have removed, woken or deactivated this one.
    for (Object* o : built)
        if (!o->removed_ && !o->awoken_ && o->activeInHierarchy()) runAwake(*o);
    return built;
}

Ref<Object> Runtime::spawn(const std::string& templateName, Vec3 position, Quat rotation, Object* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::error("unknown template " + templateName);
        return {};
    }
    beginAssembly();
    Object& root = create(templateName, parent);
    it->second(root);
    // Placed after the builder, overriding its root transform, but before endAssembly, so awake()
    // sees the final position.
    root.setPosition(position);
    root.setRotation(rotation);
    for (Object* o : endAssembly()) traceTagged("spawn", *o);
    return root.ref();
}

void Runtime::traceTagged(const char* ev, const Object& o) {
    if (o.tag.empty() || o.tag == "Untagged") return;
    Vec3 p = o.position();
    Trace::get().emit(ev, {{"tag", o.tag}, {"name", o.name}, {"x", p.x}, {"y", p.y}});
}

void Runtime::onActiveChanged(Object& o, bool nowActive) {
    if (o.removed_) return;
    if (o.bodyId_ >= 0) physics_->setEnabled(o.bodyId_, nowActive);
    if (o.building_) return;
    if (nowActive) {
        if (!o.awoken_) {
            // The first activation wakes the components, which also enables them and queues their
            // start.
            runAwake(o);
            return;
        }
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->awoken_ && c->enabled_) c->onEnable();
        }
        // Queued again because runStarts drops inactive objects from its batch; components already
        // started are skipped there.
        pendingStart_.push_back(&o);
    } else {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->awoken_ && c->enabled_) c->onDisable();
            // Outside the enabled check, so a disabled component's routines stop as well.
            stopRoutines(c);
        }
    }
}

Object* Runtime::findWithTag(const std::string& tag) const {
    // Returns the first match in list order; removed and inactive objects are passed over.
    for (auto& o : objects_)
        if (o->tag == tag && findable(*o)) return o.get();
    return nullptr;
}

std::vector<Object*> Runtime::findAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag == tag && findable(*o)) out.push_back(o.get());
    return out;
}

Object* Runtime::findByName(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && findable(*o)) return o.get();
    return nullptr;
}

}  // namespace kv
