/*
 * Runs a state machine that turns the current state into alpha, scale, tint and flash for drawing.
 * A step with time in it takes the first matching transition, adds the time, follows the state's
 * successor if its duration has ended, and otherwise recomputes the outputs from the time spent in
 * the state. Entering a state restarts that clock and refreshes the outputs at once.
 */
#include "platform/render/Animator.h"
#include <algorithm>
#include <cmath>
#include "platform/core/Easing.h"
#include "platform/core/Time.h"

namespace kv {

namespace {
const std::string kNone;
}

// The returned reference holds only until the next addState, which may move the stored states.
Animator::State& Animator::addState(State s) {
    states_.push_back(std::move(s));
    if (current_ < 0) enter(0);
    return states_.back();
}

void Animator::addTransition(const std::string& from, const std::string& to, const std::string& parameter, bool value) {
    transitions_.push_back({from, to, parameter, value});
}

void Animator::setBool(const std::string& parameter, bool value) { params_[parameter] = value; }

bool Animator::getBool(const std::string& parameter) const {
    auto it = params_.find(parameter);
    // A parameter never set reads as false, so a transition waiting for false can fire without any
    // setBool.
    return it != params_.end() && it->second;
}

void Animator::play(const std::string& state) {
    int i = indexOf(state);
    if (i >= 0) enter(i);
}

const std::string& Animator::currentState() const { return current_ >= 0 ? states_[current_].name : kNone; }

int Animator::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::enter(int index) {
    current_ = index;
    stateTime_ = 0;
    flickerNext_ = 0;
    flickerAlpha_ = 1;
    // A zero step skips evaluate, so entering a state cannot set off another transition.
    advance(0);
}

void Animator::evaluate() {
    const std::string& now = currentState();
    for (const auto& t : transitions_) {
        // A wildcard skips its own target; otherwise a parameter left set would restart that state
        // every step.
        bool fromHere = t.from == "*" ? t.to != now : t.from == now;
        if (fromHere && getBool(t.parameter) == t.value) {
            play(t.to);
            return;
        }
    }
}

void Animator::update() {
    const Time& t = time();
    advance(static_cast<float>(unscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

void Animator::advance(float dt) {
    if (dt > 0) {
        evaluate();
        stateTime_ += dt;
    }
    const State* s = current();
    alpha_ = 1;
    scale_ = 1;
    flash_ = 0;
    tint_ = {1, 1, 1, 1};
    if (!s) return;
    // Leftover time is dropped: a 0.5 s state that reaches 0.6 s starts its successor at 0.
    if (s->duration > 0 && stateTime_ >= s->duration && !s->next.empty()) {
        int n = indexOf(s->next);
        if (n >= 0 && n != current_) {
            enter(n);
            return;
        }
    }
    tint_ = s->tint;
    const float t = stateTime_;
    // Without a duration u is 1, so Fade is invisible from the start.
    const float u = s->duration > 0 ? std::min(1.f, t / s->duration) : 1.f;
    const float period = std::max(1e-3f, s->period);
    switch (s->effect) {
    case Effect::None: break;
    case Effect::Hide: alpha_ = 0; break;
    case Effect::Blink: {
        bool on = std::fmod(t, period) < period / 2;
        bool over = s->duration > 0 && t >= s->duration;
        alpha_ = (on || over) ? 1.f : 1.f - s->amount;
        break;
    }
    case Effect::Flicker:
        if (t >= flickerNext_) {
            std::uniform_real_distribution<float> d(0.f, 1.f);
            flickerAlpha_ = d(rng_) < 0.5f ? 1.f : 1.f - s->amount * d(rng_);
            // With a period of 0.2, the next draw is due 0.1 to 0.3 s later.
            flickerNext_ = t + period * (0.5f + d(rng_));
        }
        alpha_ = flickerAlpha_;
        break;
    case Effect::Appear:
        scale_ = ease(Ease::OutBack, u);
        alpha_ = std::min(1.f, u * 2);
        break;
    case Effect::Fade: alpha_ = 1 - u; break;
    case Effect::FadeIn: alpha_ = u; break;
    // An amount of 0.2 takes the scale from 1 to 1.2 at half period and back.
    case Effect::Pulse: scale_ = 1 + s->amount * 0.5f * (1 - std::cos(2 * kPi * t / period)); break;
    case Effect::Flash: flash_ = 1 - u; break;
    }
}

}  // namespace kv
