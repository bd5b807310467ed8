#pragma once
// A small animation state machine. States carry a procedural effect (blink,
// flicker, appear, fade, pulse, flash...); boolean parameters move between
// states through transitions, as "IsDamaged" or "IsIdle" do. The effect never
// writes the object's own fields: drawing applies it to the object and its
// children, so tweens and game code keep their values.
#include <map>
#include <random>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kv {

class Animator : public Component {
public:
    enum class Effect {
        None,     // drawn as it is
        Hide,     // invisible
        Blink,    // on and off every half period; `amount` is how far it dims
        Flicker,  // a random dim now and then, about once a period
        Appear,   // grows from nothing with a small overshoot and fades in, over the duration
        Fade,     // fades out over the duration and stays out
        FadeIn,   // fades in over the duration
        Pulse,    // breathes: grows by `amount` and back every period
        Flash,    // starts white and returns to its colours over the duration
    };
    struct State {
        std::string name;
        Effect effect = Effect::None;
        float duration = 0.f;  // seconds; 0: as long as the state lasts
        float period = 0.2f;
        float amount = 1.f;
        Color tint{1, 1, 1, 1};
        std::string next;      // entered when the duration ends; empty: stay
    };
    struct Transition {
        std::string from;  // "*": from any other state
        std::string to;
        std::string parameter;
        bool value = true;
    };

    bool unscaledTime = false;

    // The first state added is where the machine starts.
    State& addState(State s);
    State& addState(const std::string& name, Effect effect, float duration = 0.f) {
        State s;
        s.name = name;
        s.effect = effect;
        s.duration = duration;
        return addState(std::move(s));
    }
    void addTransition(const std::string& from, const std::string& to, const std::string& parameter, bool value = true);
    void setBool(const std::string& parameter, bool value);
    bool getBool(const std::string& parameter) const;
    void play(const std::string& state);

    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }

    void update() override;
    void advance(float dt);

    // What drawing applies to this object's subtree.
    float alpha() const { return alpha_; }
    float scale() const { return scale_; }
    Color tint() const { return tint_; }
    float flash() const { return flash_; }

private:
    const State* current() const { return current_ >= 0 ? &states_[current_] : nullptr; }
    int indexOf(const std::string& name) const;
    void enter(int index);
    void evaluate();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> params_;
    int current_ = -1;
    float stateTime_ = 0;
    float alpha_ = 1, scale_ = 1, flash_ = 0;
    Color tint_{1, 1, 1, 1};
    float flickerNext_ = 0;
    float flickerAlpha_ = 1;
    std::mt19937 rng_{0xA11A7u};
};

}  // namespace kv
