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
// each clip is rendered once, on first request. Main thread only.
template <class Recipe>
class ClipBank {
public:
    using Render = std::shared_ptr<const AudioClip> (*)(const Recipe&);
    explicit ClipBank(Render render) : render_(render) {}

    // A recipe under a name the bank already holds replaces it (and its clip).
    void add(std::span<const Recipe> recipes) {
        for (const Recipe& r : recipes) {
            clips_.erase(r.name);
            auto held = std::find_if(recipes_.begin(), recipes_.end(),
                                     [&](const Recipe& h) { return std::string_view(h.name) == r.name; });
            if (held != recipes_.end()) *held = r;
            else recipes_.push_back(r);
        }
    }
    // Nullptr for a name that has no recipe.
    std::shared_ptr<const AudioClip> clip(const std::string& name) {
        if (auto it = clips_.find(name); it != clips_.end()) return it->second;
        for (const Recipe& r : recipes_)
            if (name == r.name) return clips_.emplace(name, render_(r)).first->second;
        return nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Recipe& r : recipes_) out.emplace_back(r.name);
        return out;
    }
    const std::vector<Recipe>& recipes() const { return recipes_; }
    bool rendered(const std::string& name) const { return clips_.count(name) != 0; }
    // A clip rendered elsewhere (say, on another thread) from the recipe of that name.
    void keep(const std::string& name, std::shared_ptr<const AudioClip> clip) { clips_.emplace(name, std::move(clip)); }

private:
    Render render_;
    std::vector<Recipe> recipes_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

} // namespace kv
