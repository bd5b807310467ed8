#include "platform/core/Runtime.h"
#include <algorithm>
#include <exception>
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemoryCredentialStore.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace kv {

namespace {
Runtime* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-9;   // a wait of 0.5 s resumes at 0.5 s, not one frame later
constexpr int kMaxPhysicsStepsPerFrame = 17;  // about 1/3 s: a long stall does not spiral

bool hasTag(const Object& o) { return !o.tag.empty() && o.tag != "Untagged"; }
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown error");
    }
    if (state) state->finished = true;
}

detail::WakeAwaiter wait(double seconds) {
    RoutineWake w;
    w.kind = RoutineWake::Kind::Time;
    w.at = Runtime::current().time().time + seconds;
    return {std::move(w)};
}
detail::WakeAwaiter waitRealtime(double seconds) {
    RoutineWake w;
    w.kind = RoutineWake::Kind::Realtime;
    w.at = Runtime::current().time().unscaledTime + seconds;
    return {std::move(w)};
}
detail::WakeAwaiter nextFrame() {
    RoutineWake w;
    w.kind = RoutineWake::Kind::Frame;
    w.frame = Runtime::current().time().frameCount;
    return {std::move(w)};
}
detail::WakeAwaiter until(std::function<bool()> condition) {
    RoutineWake w;
    w.kind = RoutineWake::Kind::Until;
    w.condition = std::move(condition);
    return {std::move(w)};
}
detail::WakeAwaiter nextPhysicsStep() {
    RoutineWake w;
    w.kind = RoutineWake::Kind::PhysicsStep;
    w.physicsStep = Runtime::current().time().physicsSteps;
    return {std::move(w)};
}

Runtime::Runtime() : physics_(std::make_unique<PhysicsWorld>()), mixer_(std::make_unique<AudioMixer>()) {
    previousCurrent_ = g_current;
    g_current = this;
    Trace::get().setClock([this] { return time_.unscaledTime; }, [this] { return time_.frameCount; });
}

Runtime::~Runtime() {
    for (auto& r : routines_)
        if (r->root) r->root.destroy();
    routines_.clear();
    invokes_.clear();
    tweener_.clear();
    for (auto& o : objects_) {
        o->children_.clear();
        o->parent_ = nullptr;
        o->bodyId_ = -1;
    }
    objects_.clear();
    if (g_current == this) {
        g_current = previousCurrent_;
        if (g_current)
            Trace::get().setClock([r = g_current] { return r->time_.unscaledTime; },
                                  [r = g_current] { return r->time_.frameCount; });
        else
            Trace::get().setClock({}, {});
    }
}

Runtime& Runtime::current() { return *g_current; }
bool Runtime::hasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- objects

Object& Runtime::create(const std::string& name, Object* parent) {
    auto o = std::make_shared<Object>(*this, name);
    o->index_ = objects_.size();
    objects_.push_back(o);
    if (parent) o->setParent(parent, false);
    if (assemblyDepth_ > 0) {
        o->building_ = true;
        deferredAwake_.push_back(o.get());
    } else if (o->activeInHierarchy()) {
        o->awoken_ = true;
        pendingStart_.push_back(o.get());
    }
    return *o;
}

void Runtime::attachComponent(Object& o, Component& c) {
    if (o.building_ || !o.awoken_ || !o.activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && o.activeInHierarchy()) c.onEnable();
    pendingStart_.push_back(&o);
}

void Runtime::runAwake(Object& o) {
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

void Runtime::awakeTree(Object& o) {
    o.building_ = false;
    if (!o.removed_ && o.activeInHierarchy() && !o.awoken_) runAwake(o);
    for (std::size_t i = 0; i < o.children_.size(); ++i) awakeTree(*o.children_[i]);
}

Ref<Object> Runtime::spawn(const std::string& templateName, Vec3 position, Quat rotation, Object* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::error("unknown template " + templateName);
        return {};
    }
    ++assemblyDepth_;
    Object& root = create(templateName, parent);
    it->second(root);
    --assemblyDepth_;
    root.setPosition(position);
    root.setRotation(rotation);
    if (assemblyDepth_ == 0) {
        auto deferred = std::move(deferredAwake_);
        deferredAwake_.clear();
        for (Object* o : deferred) o->building_ = false;
        for (Object* o : deferred)
            if (!o->removed_ && !o->awoken_ && o->activeInHierarchy()) runAwake(*o);
        for (Object* o : deferred)
            if (hasTag(*o)) emitSpawnTrace("spawn", *o);
    }
    return root.ref();
}

void Runtime::destroy(Object& o, double delaySeconds) {
    if (delaySeconds > 0) {
        delayedRemovals_.push_back({o.weak_from_this(), time_.time + delaySeconds});
        return;
    }
    requestRemoval(o);
}

void Runtime::requestRemoval(Object& o) {
    if (o.removalRequested_) return;
    o.removalRequested_ = true;
    pendingRemoval_.push_back(&o);
    for (auto* c : o.children_) requestRemoval(*c);
}

Object* Runtime::findWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && !o->removalRequested_ && !o->removed_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> Runtime::findAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag == tag && !o->removalRequested_ && !o->removed_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

Object* Runtime::findByName(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->removalRequested_ && !o->removed_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Runtime::emitSpawnTrace(const char* ev, const Object& o) {
    Vec3 p = o.position();
    Trace::get().emit(ev, {{"tag", o.tag}, {"name", o.name}, {"x", p.x}, {"y", p.y}});
}

void Runtime::onActiveChanged(Object& o, bool nowActive) {
    if (o.removed_) return;
    if (o.bodyId_ >= 0) physics_->setEnabled(o.bodyId_, nowActive);
    if (o.building_) return;
    if (nowActive) {
        if (!o.awoken_) {
            runAwake(o);
            return;
        }
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->awoken_ && c->enabled_) c->onEnable();
        }
        pendingStart_.push_back(&o);
    } else {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->awoken_ && c->enabled_) c->onDisable();
            stopRoutines(c);
        }
    }
}

void Runtime::removeNow(Object& o) {
    if (o.removed_) return;
    o.removalRequested_ = true;
    auto kids = o.children_;
    for (auto* c : kids) removeNow(*c);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->awoken_) {
            if (c->enabled_ && o.activeInHierarchy()) c->onDisable();
            c->onDestroy();
        }
        stopRoutines(c);
    }
    if (hasTag(o)) emitSpawnTrace("remove", o);
    tweener_.cancelAll(o);
    if (o.bodyId_ >= 0) {
        physics_->destroyBody(o.bodyId_);
        o.bodyId_ = -1;
    }
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
        o.parent_ = nullptr;
    }
    o.children_.clear();
    o.removed_ = true;
}

void Runtime::processRemovals() {
    if (!delayedRemovals_.empty()) {
        for (auto& d : delayedRemovals_)
            if (time_.time >= d.at - kTimeEpsilon)
                if (auto o = d.object.lock()) requestRemoval(*o);
        std::erase_if(delayedRemovals_, [&](const DelayedRemoval& d) {
            return d.object.expired() || time_.time >= d.at - kTimeEpsilon;
        });
    }
    if (pendingRemoval_.empty()) return;
    // onDestroy handlers may ask for more removals: keep going until none are left.
    while (!pendingRemoval_.empty()) {
        auto batch = std::move(pendingRemoval_);
        pendingRemoval_.clear();
        for (Object* o : batch) removeNow(*o);
    }
    std::erase_if(pendingStart_, [](Object* o) { return o->removed_; });
    std::erase_if(objects_, [](const std::shared_ptr<Object>& o) { return o->removed_; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
    sweepRoutines();
}

// ---------------------------------------------------------------- scenes

void Runtime::registerTemplate(const std::string& name, TemplateBuilder build) { templates_[name] = std::move(build); }

std::vector<std::string> Runtime::templateNames() const {
    std::vector<std::string> names;
    for (auto& [n, _] : templates_) names.push_back(n);
    return names;
}

void Runtime::registerScene(int build, const std::string& name, SceneAssembler assemble) {
    scenes_[build] = {name, std::move(assemble)};
}

std::string Runtime::sceneName(int build) const {
    auto it = scenes_.find(build);
    return it == scenes_.end() ? std::string{} : it->second.name;
}

void Runtime::loadScene(int build) {
    if (!hasScene(build)) {
        Log::error("unknown scene " + std::to_string(build));
        return;
    }
    pendingScene_ = build;
}

std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(int build) {
    auto load = std::make_shared<SceneLoad>();
    load->build = build;
    if (!hasScene(build)) {
        Log::error("unknown scene " + std::to_string(build));
        return load;
    }
    asyncLoad_ = load;
    asyncFrames_ = 0;
    return load;
}

void Runtime::loadSceneNow(int build) {
    if (!hasScene(build)) {
        Log::error("unknown scene " + std::to_string(build));
        return;
    }
    carryOutSceneLoad(build);
}

void Runtime::carryOutSceneLoad(int build) {
    std::vector<Object*> leaving;
    for (auto& o : objects_)
        if (!o->parent_ && !o->persistent_) leaving.push_back(o.get());
    for (Object* o : leaving) removeNow(*o);
    // Pending removals of the old scene have already happened above.
    std::erase_if(pendingRemoval_, [](Object* o) { return o->removed_; });
    std::erase_if(pendingStart_, [](Object* o) { return o->removed_; });
    std::erase_if(objects_, [](const std::shared_ptr<Object>& o) { return o->removed_; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
    // A delayed call of the old scene (say, a scene change 6 s after a win)
    // must not fire in the new one.
    std::erase_if(invokes_, [](const Invocation& inv) { return inv.keepAlive->removed_; });
    sweepRoutines();

    activeScene_ = build;
    Trace::get().emit("scene", {{"build", build}});
    ++assemblyDepth_;
    scenes_[build].assemble(*this);
    --assemblyDepth_;
    if (assemblyDepth_ == 0) {
        auto deferred = std::move(deferredAwake_);
        deferredAwake_.clear();
        for (Object* o : deferred) o->building_ = false;
        for (Object* o : deferred)
            if (!o->removed_ && !o->awoken_ && o->activeInHierarchy()) runAwake(*o);
    }
}

// ---------------------------------------------------------------- routines

RoutineId Runtime::startRoutine(Component* owner, Routine routine) {
    if (!routine) return {};
    if (owner && !owner->object().activeInHierarchy()) {
        Log::error("routine not started: " + owner->object().name + " is inactive");
        return {};
    }
    auto st = std::make_unique<RoutineState>();
    st->owner = owner;
    st->id = nextRoutineId_++;
    auto h = routine.release();
    h.promise().state = st.get();
    st->root = st->current = h;
    RoutineState* raw = st.get();
    routines_.push_back(std::move(st));
    resumeOne(*raw);
    return RoutineId{raw->id};
}

void Runtime::resumeOne(RoutineState& st) {
    RoutineState* previous = running_;
    running_ = &st;
    st.wake.kind = RoutineWake::Kind::None;
    st.current.resume();
    running_ = previous;
}

void Runtime::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id.value) r->stopped = true;
}

void Runtime::stopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
}

std::size_t Runtime::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->finished && !r->stopped; });
}

void Runtime::sweepRoutines() {
    std::erase_if(routines_, [this](std::unique_ptr<RoutineState>& r) {
        if (!(r->finished || r->stopped) || isRunning(r.get())) return false;
        r->root.destroy();
        return true;
    });
}

bool Runtime::isRunning(const RoutineState* st) const {
    // A routine that stopped itself is still on the stack until it suspends.
    return running_ == st;
}

void Runtime::resumeRoutines(bool physicsOnly) {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& st = *routines_[i];
        if (st.finished || st.stopped) continue;
        bool ready = false;
        switch (st.wake.kind) {
        case RoutineWake::Kind::None: break;
        case RoutineWake::Kind::PhysicsStep: ready = time_.physicsSteps > st.wake.physicsStep; break;
        case RoutineWake::Kind::Time: ready = !physicsOnly && time_.time >= st.wake.at - kTimeEpsilon; break;
        case RoutineWake::Kind::Realtime: ready = !physicsOnly && time_.unscaledTime >= st.wake.at - kTimeEpsilon; break;
        case RoutineWake::Kind::Frame: ready = !physicsOnly && time_.frameCount > st.wake.frame; break;
        case RoutineWake::Kind::Until: ready = !physicsOnly && st.wake.condition && st.wake.condition(); break;
        }
        if (ready) resumeOne(st);
    }
    sweepRoutines();
}

// ---------------------------------------------------------------- delayed calls

void Runtime::invoke(Component* owner, const std::string& name, double delay, double rate, std::function<void()> call) {
    Invocation inv;
    inv.keepAlive = owner->object().shared_from_this();
    inv.owner = owner;
    inv.name = name;
    inv.at = time_.time + std::max(0.0, delay);
    inv.rate = rate;
    inv.call = std::move(call);
    invokes_.push_back(std::move(inv));
}

void Runtime::cancelInvoke(Component* owner, const std::string* name) {
    for (auto& inv : invokes_)
        if (inv.owner == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Runtime::isInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](auto& inv) { return !inv.cancelled && inv.owner == owner && inv.name == name; });
}

void Runtime::fireInvokes() {
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || time_.time < invokes_[i].at - kTimeEpsilon) continue;
        if (invokes_[i].rate > 0) invokes_[i].at += invokes_[i].rate;
        else invokes_[i].cancelled = true;
        // The call may add delayed calls, which can move the vector: call a copy.
        auto call = invokes_[i].call;
        if (call) call();
    }
    std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------- physics

void Runtime::ensureBody(Object& o) {
    Vec3 scale = o.lossyScale();
    bool exists = o.bodyId_ >= 0;
    if (exists && scale == o.bodyScale_) return;
    // Colliders are authored at scale 1 and follow the object's scale.
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    std::vector<ColliderDef> scaled;
    for (ColliderDef def : o.colliders_) {
        def.radius *= std::max(sx, sy);
        def.halfExtents = {def.halfExtents.x * sx, def.halfExtents.y * sy};
        def.offset = {def.offset.x * sx, def.offset.y * sy};
        for (auto& pt : def.points) pt = {pt.x * sx, pt.y * sy};
        scaled.push_back(std::move(def));
    }
    o.bodyScale_ = scale;
    if (exists) {
        // A growing or shrinking object keeps its body and its running contacts.
        physics_->replaceColliders(o.bodyId_, scaled);
        return;
    }
    Vec3 p = o.position();
    o.bodyAngle_ = o.rotation().zDegrees() * kDegToRad;
    o.bodyId_ = physics_->createBody(&o, p.xy(), o.bodyAngle_, o.layer);
    o.bodyLayer_ = o.layer;
    for (auto& def : scaled) physics_->addCollider(o.bodyId_, def);
    if (!o.activeInHierarchy()) physics_->setEnabled(o.bodyId_, false);
    o.syncedVersion_ = o.transformVersion();
}

void Runtime::syncBodiesBeforeStep() {
    for (auto& sp : objects_) {
        Object& o = *sp;
        if (o.colliders_.empty() || o.removed_) continue;
        ensureBody(o);
        if (o.layer != o.bodyLayer_) {
            physics_->setLayer(o.bodyId_, o.layer);
            o.bodyLayer_ = o.layer;
        }
        std::uint64_t v = o.transformVersion();
        if (v != o.syncedVersion_) {
            o.bodyAngle_ = o.rotation().zDegrees() * kDegToRad;
            physics_->setTransform(o.bodyId_, o.position().xy(), o.bodyAngle_);
            o.syncedVersion_ = v;
        }
    }
}

void Runtime::readBodiesAfterStep() {
    // Bodies moved by velocity carry their root object with them.
    for (auto& sp : objects_) {
        Object& o = *sp;
        if (o.bodyId_ < 0 || o.parent_ || o.removed_) continue;
        Vec2 v = physics_->velocity(o.bodyId_);
        float w = physics_->angularVelocity(o.bodyId_);
        if (v.x == 0 && v.y == 0 && w == 0) continue;
        Vec2 p = physics_->position(o.bodyId_);
        float a = physics_->angle(o.bodyId_);
        o.localPos_ = {p.x, p.y, o.localPos_.z};
        if (a != o.bodyAngle_) o.localRot_ = Quat::zRotation((a - o.bodyAngle_) * kRadToDeg) * o.localRot_;
        o.bodyAngle_ = a;
        o.touch();
        o.syncedVersion_ = o.transformVersion();
    }
}

void Runtime::physicsSteps() {
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ >= Time::kFixedStep - kTimeEpsilon && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedStep;
        ++steps;
        double frameDelta = time_.deltaTime;
        time_.deltaTime = Time::kFixedStep;
        time_.inPhysicsStep = true;
        std::size_t n = objects_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Object& o = *objects_[i];
            if (o.removed_ || !o.activeInHierarchy()) continue;
            for (std::size_t k = 0; k < o.components_.size(); ++k) {
                Component* c = o.components_[k].get();
                if (c->started_ && c->enabled_) c->fixedUpdate();
            }
        }
        syncBodiesBeforeStep();
        physics_->step(static_cast<float>(Time::kFixedStep), contacts_);
        auto contacts = contacts_;  // handlers may run physics queries; keep our own copy
        readBodiesAfterStep();
        for (auto& contact : contacts) {
            auto* a = static_cast<Object*>(contact.a);
            auto* b = static_cast<Object*>(contact.b);
            auto ka = a->shared_from_this(), kb = b->shared_from_this();  // handlers may remove either
            auto deliver = [](Object& self, Object& other) {
                if (self.removed_ || other.removed_ || !self.activeInHierarchy()) return;
                for (std::size_t k = 0; k < self.components_.size(); ++k) {
                    Component* c = self.components_[k].get();
                    if (c->awoken_ && c->enabled_) c->onTrigger(other);
                }
            };
            deliver(*a, *b);
            deliver(*b, *a);
        }
        ++time_.physicsSteps;
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDelta;
        resumeRoutines(true);
    }
    if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ > Time::kFixedStep) physicsAccumulator_ = 0;
}

// ---------------------------------------------------------------- input

Object* Runtime::objectAt(Vec2 world) const {
    Object* best = nullptr;
    for (void* u : physics_->queryPoint(world)) {
        auto* o = static_cast<Object*>(u);
        if (o->removalRequested_ || !o->activeInHierarchy()) continue;
        // Nearest the camera (lowest z) wins; among equals, the one drawn last.
        if (!best || o->position().z < best->position().z ||
            (o->position().z == best->position().z && o->sortingOrder > best->sortingOrder))
            best = o;
    }
    return best;
}

void Runtime::tapObject(Object& o) {
    for (std::size_t k = 0; k < o.components_.size(); ++k) {
        Component* c = o.components_[k].get();
        if (c->started_ && c->enabled_ && o.activeInHierarchy()) c->onTapped();
    }
}

void Runtime::dispatchTaps() {
    if (!pointer_.down) return;
    if (uiPointer_ && uiPointer_(pointer_)) return;
    if (Object* o = objectAt(pointerWorld())) tapObject(*o);
}

// ---------------------------------------------------------------- frame

void Runtime::runStarts() {
    // start() may create objects that need their own start next frame.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Object* o : batch) {
        if (o->removed_ || !o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_ && !c->started_ && c->enabled_) {
                c->started_ = true;
                c->start();
            }
        }
    }
}

void Runtime::runUpdates() {
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Object& o = *objects_[i];
        if (o.removed_ || !o.activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component* c = o.components_[k].get();
            if (c->started_ && c->enabled_) c->update();
        }
    }
}

void Runtime::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Runtime::frame(double realDt) {
    // 1. clock, input (sampled by the host before this call) and background results
    time_.unscaledDeltaTime = realDt;
    time_.deltaTime = realDt * time_.timeScale;
    time_.unscaledTime += realDt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    if (!audioDeviceOpen_) mixer_->advance(realDt);
    if (frameBegin_) frameBegin_(*this);
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();

    // 2. a pending scene load
    if (pendingScene_ >= 0) {
        int build = pendingScene_;
        pendingScene_ = -1;
        carryOutSceneLoad(build);
    } else if (asyncLoad_) {
        ++asyncFrames_;
        asyncLoad_->progress = std::min(0.9f, 0.3f * static_cast<float>(asyncFrames_));
        if (asyncLoad_->progress >= 0.9f && asyncLoad_->allowSceneActivation) {
            auto load = std::move(asyncLoad_);
            asyncLoad_.reset();
            carryOutSceneLoad(load->build);
            load->progress = 1.f;
            load->isDone = true;
        }
    }

    // 3. scene-start handlers
    runStarts();
    // 4. physics steps
    physicsSteps();
    // 5. taps
    dispatchTaps();
    // 6. every-frame handlers
    runUpdates();
    // 7. routines, delayed calls, tweens
    resumeRoutines(false);
    fireInvokes();
    tweener_.advance(time_.deltaTime, time_.unscaledDeltaTime);
    // 8. drawing
    if (draw_) draw_(*this);
    // 9. removals
    processRemovals();
}

// ---------------------------------------------------------------- sound

SoundSynth& Runtime::effects() {
    static SoundSynth synth;
    return synth;
}

MusicSequencer& Runtime::songs() {
    static MusicSequencer sequencer;
    return sequencer;
}

// ---------------------------------------------------------------- stores

PreferenceStore& Runtime::prefs() {
    if (!prefs_) setPrefs(std::make_unique<MemoryPreferenceStore>());
    return *prefs_;
}

void Runtime::setPrefs(std::unique_ptr<PreferenceStore> store) {
    prefs_ = std::move(store);
    prefs_->setWriteObserver([](const std::string& key, const std::string& value) {
        Trace::get().emit("store", {{"key", key}, {"value", value}});
    });
}

CredentialStore& Runtime::credentials() {
    if (!credentials_) credentials_ = std::make_unique<MemoryCredentialStore>();
    return *credentials_;
}

void Runtime::setCredentials(std::unique_ptr<CredentialStore> store) { credentials_ = std::move(store); }

}  // namespace kv
