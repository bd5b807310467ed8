#pragma once
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {

// Recipes kept by name, in the order they came, and the clips made from them:
// each clip is rendered on first request and kept, or (a bank that holds its
// clips loosely: songs, a minute long each) kept while someone else holds it
// or it is among the last kRecent asked for, and rendered again when asked
// for after that. Main thread only.
template <class Recipe>
class ClipBank {
public:
    using Render = std::shared_ptr<const AudioClip> (*)(const Recipe&);
    enum class Keep { Always, WhileHeld };
    static constexpr std::size_t kRecent = 4;
    explicit ClipBank(Render render, Keep keep = Keep::Always) : render_(render), keep_(keep) {}

    // A recipe under a name the bank already holds replaces it (and its clip).
    void add(std::span<const Recipe> recipes) {
        for (const Recipe& r : recipes) {
            clips_.erase(r.name);
            held_.erase(r.name);
            auto held = std::find_if(recipes_.begin(), recipes_.end(),
                                     [&](const Recipe& h) { return std::string_view(h.name) == r.name; });
            if (held != recipes_.end()) *held = r;
            else recipes_.push_back(r);
        }
    }
    // Nullptr for a name that has no recipe.
    std::shared_ptr<const AudioClip> clip(const std::string& name) {
        if (auto it = clips_.find(name); it != clips_.end()) return it->second;
        if (auto it = held_.find(name); it != held_.end())
            if (auto alive = it->second.lock()) {
                remember(alive);
                return alive;
            }
        for (const Recipe& r : recipes_)
            if (name == r.name) {
                auto made = render_(r);
                keep(name, made);
                return made;
            }
        return nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Recipe& r : recipes_) out.emplace_back(r.name);
        return out;
    }
    const std::vector<Recipe>& recipes() const { return recipes_; }
    bool rendered(const std::string& name) const {
        if (clips_.count(name)) return true;
        auto it = held_.find(name);
        return it != held_.end() && !it->second.expired();
    }
    // A clip rendered elsewhere (say, on another thread), kept for good whatever the bank's way.
    void pin(const std::string& name, std::shared_ptr<const AudioClip> clip) { clips_[name] = std::move(clip); }
    // A clip rendered elsewhere from the recipe of that name, kept the bank's way.
    void keep(const std::string& name, std::shared_ptr<const AudioClip> clip) {
        if (keep_ == Keep::Always) clips_.emplace(name, std::move(clip));
        else {
            held_[name] = clip;
            remember(std::move(clip));
        }
    }

private:
    void remember(std::shared_ptr<const AudioClip> clip) {
        std::erase(recent_, clip);
        recent_.insert(recent_.begin(), std::move(clip));
        if (recent_.size() > kRecent) recent_.pop_back();
    }

    Render render_;
    Keep keep_;
    std::vector<Recipe> recipes_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unordered_map<std::string, std::weak_ptr<const AudioClip>> held_;
    std::vector<std::shared_ptr<const AudioClip>> recent_;  // the last asked for, first
};

} // namespace kv
