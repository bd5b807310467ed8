// Templates and scenes by name and build number, and scene loading: at once,
// at the start of the next frame, or in the background with a held activation.
#include <algorithm>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kv {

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

bool Runtime::sceneKnown(int build) const {
    if (hasScene(build)) return true;
    Log::error("unknown scene " + std::to_string(build));
    return false;
}

void Runtime::loadScene(int build) {
    if (sceneKnown(build)) pendingScene_ = build;
}

std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(int build) {
    auto load = std::make_shared<SceneLoad>();
    load->build = build;
    if (!sceneKnown(build)) return load;
    asyncLoad_ = load;
    asyncFrames_ = 0;
    return load;
}

void Runtime::loadSceneNow(int build) {
    if (sceneKnown(build)) carryOutSceneLoad(build);
}

void Runtime::carryOutPendingLoad() {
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
}

void Runtime::carryOutSceneLoad(int build) {
    std::vector<Object*> leaving;
    for (auto& o : objects_)
        if (!o->parent_ && !o->persistent_) leaving.push_back(o.get());
    for (Object* o : leaving) removeNow(*o);
    // Pending removals of the old scene have already happened above.
    dropRemovedObjects();
    // A delayed call of the old scene (say, a scene change 6 s after a win)
    // must not fire in the new one.
    delayedCalls_.dropCallsOfRemovedObjects();
    routines_.sweep();

    activeScene_ = build;
    Trace::get().emit("scene", {{"build", build}});
    beginAssembly();
    scenes_[build].assemble(*this);
    endAssembly();
}

}  // namespace kv
