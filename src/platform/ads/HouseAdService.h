#pragma once
// An advertising service of our own that serves the host game's house ads: a
// full-screen panel per showing, opened by the game, that ends after the
// placement's countdown or, where the placement allows it, when skipped. A
// placement is ready once the service is initialised, and again a while after
// each showing ends.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/ads/AdBehaviour.h"
#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdCreative.h"
#include "platform/ads/HouseAdFormat.h"
#include "platform/core/Ref.h"

namespace kv {

class Object;
class Runtime;

// Puts the panel of one showing up in rt and tells `done` once how it ended.
// The panel is the game's: its look, its copy and its countdown.
using HouseAdPanelOpener = std::function<Ref<Object>(Runtime& rt, const HouseAdCreative& creative,
                                                     const HouseAdFormat& format, std::function<void(AdResult)> done)>;

class HouseAdService : public AdService, public std::enable_shared_from_this<HouseAdService> {
public:
    // Always owned through a shared pointer: panels and delayed reports hold it weakly.
    static std::shared_ptr<HouseAdService> create(AdBehaviour behaviour = AdBehaviour::Ready);

    void addPlacement(const std::string& name, HouseAdFormat format);
    // Shown in turn, one per showing.
    void setCreatives(std::vector<HouseAdCreative> creatives);
    // Without a panel nothing can be shown: every showing fails.
    void setPanelOpener(HouseAdPanelOpener open) { openPanel_ = std::move(open); }
    AdBehaviour behaviour() const { return behaviour_; }

    void addListener(AdListener& listener) override;
    void removeListener(AdListener& listener) override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement) override;

    // The panel of the ad on screen, if any.
    Object* panel() const;

private:
    explicit HouseAdService(AdBehaviour behaviour);

    struct Placement {
        HouseAdFormat format;
        double readyAt = 0;  // unscaled seconds of the runtime clock
    };

    bool onScreen() const;
    void reportLater(const std::string& placement, AdResult result);
    void ended(const std::string& placement, AdResult result);
    void notifyFinish(const std::string& placement, AdResult result);

    AdBehaviour behaviour_;
    bool initialized_ = false;
    std::map<std::string, Placement> placements_;
    std::vector<HouseAdCreative> creatives_;
    std::size_t nextCreative_ = 0;
    HouseAdPanelOpener openPanel_;
    std::vector<AdListener*> listeners_;
    Ref<Object> panel_;
    std::string showing_;
};

}  // namespace kv
