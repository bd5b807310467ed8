// One frame, in the order of the runtime guide, and the handlers it runs on
// every object.
#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"

namespace kv {

void Runtime::frame(double realDt) {
    // 1. clock, input (sampled by the host before this call) and background results
    time_.unscaledDeltaTime = realDt;
    time_.deltaTime = realDt * time_.timeScale;
    time_.unscaledTime += realDt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    if (!audioDeviceOpen_) mixer_->advance(realDt);
    if (frameBegin_) frameBegin_(*this);
    deliverPosted();
    // 2. a pending scene load
    carryOutPendingLoad();
    // 3. scene-start handlers
    runStarts();
    // 4. physics steps
    physicsSteps();
    // 5. taps
    dispatchTaps();
    // 6. every-frame handlers
    runHandlers(&Component::update);
    // 7. routines, delayed calls, tweens
    routines_.resume(time_, false);
    delayedCalls_.fire(time_.time);
    tweener_.advance(time_.deltaTime, time_.unscaledDeltaTime);
    // 8. drawing
    if (draw_) draw_(*this);
    // 9. removals
    processRemovals();
}

void Runtime::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Runtime::deliverPosted() {
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();
}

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

void Runtime::runHandlers(void (Component::*handler)()) {
    // Objects created by a handler wait for the next pass; components added to a
    // visited object are reached once started.
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Object& o = *objects_[i];
        if (o.removed_ || !o.activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component* c = o.components_[k].get();
            if (c->started_ && c->enabled_) (c->*handler)();
        }
    }
}

}  // namespace kv
