#pragma once
// The host runtime: owns the scene objects, the clock, physics, routines,
// delayed calls, tweens, input and the stores, and runs one frame in a fixed
// order (see src/platform/README.md, which also names the file of each part).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "platform/core/Camera.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameData.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/physics/ContactBegin.h"

namespace kv {

class PhysicsWorld;
class AudioMixer;
class SoundSynth;
class MusicSequencer;
class PreferenceStore;
class CredentialStore;

using TemplateBuilder = std::function<void(Object& root)>;
using SceneAssembler = std::function<void(Runtime&)>;

// A background scene load: progress rises to 0.9 while activation is held,
// and reaches 1 when the scene is activated.
struct SceneLoad {
    int build = -1;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime the game code runs in (the most recently created one).
    static Runtime& current();
    static bool hasCurrent();

    // --- objects -------------------------------------------------------------
    Object& create(const std::string& name, Object* parent = nullptr);
    Ref<Object> spawn(const std::string& templateName, Vec3 position, Quat rotation = {}, Object* parent = nullptr);
    void destroy(Object& o, double delaySeconds = 0);
    Object* findWithTag(const std::string& tag) const;
    std::vector<Object*> findAllWithTag(const std::string& tag) const;
    Object* findByName(const std::string& name) const;
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;
    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }

    // --- templates and scenes -------------------------------------------------
    void registerTemplate(const std::string& name, TemplateBuilder build);
    bool hasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    std::vector<std::string> templateNames() const;
    void registerScene(int build, const std::string& name, SceneAssembler assemble);
    bool hasScene(int build) const { return scenes_.count(build) != 0; }
    std::string sceneName(int build) const;
    void loadScene(int build);  // carried out at the start of the next frame
    std::shared_ptr<SceneLoad> loadSceneAsync(int build);
    void loadSceneNow(int build);  // for tests and the runner's first load
    int activeScene() const { return activeScene_; }

    // --- clock ----------------------------------------------------------------
    const Time& time() const { return time_; }
    void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
    double timeScale() const { return time_.timeScale; }
    // Runs one whole frame of realDt seconds of unscaled time.
    void frame(double realDt);

    // --- routines, delayed calls, tweens -------------------------------------
    RoutineId startRoutine(Component* owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(Component* owner);
    std::size_t routineCount() const;
    void invoke(Component* owner, const std::string& name, double delay, double rate, std::function<void()> call);
    void cancelInvoke(Component* owner, const std::string* name);
    bool isInvoking(const Component* owner, const std::string& name) const;
    Tweener& tweens() { return tweener_; }

    // --- physics --------------------------------------------------------------
    PhysicsWorld& physics() { return *physics_; }

    // --- input ----------------------------------------------------------------
    void setPointer(const PointerState& p) { pointer_ = p; }
    const PointerState& pointer() const { return pointer_; }
    void setKeyboard(const KeyboardState& k) { keyboard_ = k; }
    const KeyboardState& keyboard() const { return keyboard_; }
    Vec2 pointerWorld() const { return camera_.screenToWorld(pointer_.screen); }
    Camera& camera() { return camera_; }
    // UI widgets get the first look at a pointer that went down; true = taken.
    void setUiPointerHandler(std::function<bool(const PointerState&)> h) { uiPointer_ = std::move(h); }
    // Taps go to the topmost collider at a world point (used by the runner's scripted taps
    // too). When that is nothing, or an object that takes no near taps, an object whose
    // tapReach covers the point wins: the one whose reach is least used up.
    Object* objectAt(Vec2 world) const;
    static constexpr float kMaxTapReach = 1.f;
    void tapObject(Object& o);

    // --- drawing and other per-frame hooks --------------------------------------
    void setDrawHook(std::function<void(Runtime&)> h) { draw_ = std::move(h); }
    // Called at step 1 of each frame, before anything else (input sampling, sound advance).
    void setFrameBeginHook(std::function<void(Runtime&)> h) { frameBegin_ = std::move(h); }
    // Work finished on another thread (network replies) is handed back here and
    // run at step 1 of the next frame.
    void postToMainThread(std::function<void()> fn);

    // --- sound ------------------------------------------------------------------
    // One mixer per run. Without an audio device it still advances with the
    // frame clock, so a one-shot ends on time in headless runs.
    AudioMixer& mixer() { return *mixer_; }
    void setAudioDeviceOpen(bool open) { audioDeviceOpen_ = open; }
    // The clip banks: the game hands over its effect and song recipes at boot;
    // clips are synthesised once per process and shared by every runtime.
    static SoundSynth& effects();
    static MusicSequencer& songs();

    // --- stores -----------------------------------------------------------------
    PreferenceStore& prefs();
    void setPrefs(std::unique_ptr<PreferenceStore> store);
    CredentialStore& credentials();
    void setCredentials(std::unique_ptr<CredentialStore> store);

    // --- the game's state --------------------------------------------------------
    // Set by whoever owns it (the game's session, a test) and outlives the runtime;
    // nullptr until then. The runtime only hands it back.
    void setGameData(GameData* data) { gameData_ = data; }
    GameData* gameData() const { return gameData_; }

    // Called by components and objects.
    void attachComponent(Object& o, Component& c);
    void onActiveChanged(Object& o, bool nowActive);
    void requestRemoval(Object& o);
    void ensureBody(Object& o);
    // The body takes the object's transform now if it moved or turned since it last did.
    void syncBodyTransform(Object& o);

private:
    struct DelayedRemoval {
        std::weak_ptr<Object> object;
        double at = 0;
    };

    // Objects.
    void runAwake(Object& o);
    void beginAssembly() { ++assemblyDepth_; }
    std::vector<Object*> endAssembly();
    // Spawns and removals of tagged objects are on the trace.
    void traceTagged(const char* ev, const Object& o);
    // Removals.
    void removeNow(Object& o);
    void processRemovals();
    void dropRemovedObjects();
    // Scenes.
    bool sceneKnown(int build) const;
    void carryOutPendingLoad();
    void carryOutSceneLoad(int build);
    // The frame.
    void deliverPosted();
    void runStarts();
    void runHandlers(void (Component::*handler)());
    // Physics.
    void physicsSteps();
    void syncBodiesBeforeStep();
    void readBodiesAfterStep();
    void deliverContacts();
    // Taps.
    void dispatchTaps();

    std::vector<std::shared_ptr<Object>> objects_;
    std::vector<Object*> pendingStart_;
    std::vector<Object*> pendingRemoval_;
    std::vector<DelayedRemoval> delayedRemovals_;
    std::map<std::string, TemplateBuilder> templates_;
    struct SceneEntry { std::string name; SceneAssembler assemble; };
    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::shared_ptr<SceneLoad> asyncLoad_;
    int asyncFrames_ = 0;
    int assemblyDepth_ = 0;
    std::vector<Object*> deferredAwake_;

    Time time_;
    double physicsAccumulator_ = 0;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    Tweener tweener_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioMixer> mixer_;
    bool audioDeviceOpen_ = false;
    PointerState pointer_;
    KeyboardState keyboard_;
    Camera camera_;
    std::function<bool(const PointerState&)> uiPointer_;
    std::function<void(Runtime&)> draw_;
    std::function<void(Runtime&)> frameBegin_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<CredentialStore> credentials_;
    GameData* gameData_ = nullptr;
    Runtime* previousCurrent_ = nullptr;
    std::vector<ContactBegin> contacts_;
};

template <class T>
T* Runtime::findComponent() const {
    for (auto& o : objects_)
        if (!o->removalRequested() && o->activeInHierarchy())
            if (auto* c = o->get<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::findComponents() const {
    std::vector<T*> out;
    for (auto& o : objects_)
        if (!o->removalRequested() && o->activeInHierarchy())
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

}  // namespace kv
