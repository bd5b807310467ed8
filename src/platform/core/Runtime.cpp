// The runtime's lifetime, the runtime the game code runs in, its sound banks
// and its stores.
#include "platform/core/Runtime.h"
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

// The trace callbacks keep a raw pointer to the runtime, so they must be replaced before it is
// gone.
void clockTraceBy(Runtime* rt) {
    if (rt)
        Trace::get().setClock([rt] { return rt->time().unscaledTime; }, [rt] { return rt->time().frameCount; });
    else
        Trace::get().setClock({}, {});
}
}  // namespace

Runtime::Runtime() : physics_(std::make_unique<PhysicsWorld>()), mixer_(std::make_unique<AudioMixer>()) {
    // Runtimes nest: create A, then B, and destroying B makes A current again.
    previousCurrent_ = g_current;
    g_current = this;
    clockTraceBy(this);
}

Runtime::~Runtime() {
    // Pending work is dropped while the objects it may refer to still exist.
    routines_.clear();
    delayedCalls_.clear();
    tweener_.clear();
    for (auto& o : objects_) {
        // All links are cut before any object is freed, so no parent pointer outlives its target.
        o->children_.clear();
        o->parent_ = nullptr;
        o->bodyId_ = -1;
    }
    objects_.clear();
    if (g_current == this) {
        g_current = previousCurrent_;
        clockTraceBy(g_current);
    }
}

// Needs a live runtime; ask hasCurrent() first when there may be none.
Runtime& Runtime::current() { return *g_current; }
bool Runtime::hasCurrent() { return g_current != nullptr; }

SoundSynth& Runtime::effects() {
    static SoundSynth synth;
    return synth;
}

MusicSequencer& Runtime::songs() {
    static MusicSequencer sequencer;
    return sequencer;
}

PreferenceStore& Runtime::prefs() {
    // Goes through setPrefs so that the default store gets the write observer too.
    if (!prefs_) setPrefs(std::make_unique<MemoryPreferenceStore>());
    return *prefs_;
}

// The store must not be null. Replacing it ends references obtained from prefs().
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

// Passing null makes the next credentials() call create a memory store.
void Runtime::setCredentials(std::unique_ptr<CredentialStore> store) { credentials_ = std::move(store); }

}  // namespace kv
