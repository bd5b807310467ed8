/*
 * Decides when a placement may show, opens its panel through the supplied opener and tells the
 * listeners how it ended. Readiness is a time per placement compared with the runtime's unscaled
 * clock, and one ad on screen blocks every placement. A showing that works runs from show() to the
 * panel's callback and ended(); one that cannot start goes through reportLater(). Both paths meet
 * in notifyFinish().
 */
#include "platform/ads/HouseAdService.h"
#include <algorithm>
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kv {

namespace {
double clockNow() { return Runtime::hasCurrent() ? Runtime::current().time().unscaledTime : 0; }
}  // namespace

HouseAdService::HouseAdService(AdBehaviour behaviour) : behaviour_(behaviour) {}

std::shared_ptr<HouseAdService> HouseAdService::create(AdBehaviour behaviour) {
    return std::shared_ptr<HouseAdService>(new HouseAdService(behaviour));
}

// Adding a name again replaces its format and drops any refill wait. A time of 0 makes a placement
// added after initialisation ready without a further step.
void HouseAdService::addPlacement(const std::string& name, HouseAdFormat format) {
    placements_[name] = Placement{format, 0};
}

void HouseAdService::setCreatives(std::vector<HouseAdCreative> creatives) {
    creatives_ = std::move(creatives);
    nextCreative_ = 0;
}

void HouseAdService::addListener(AdListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void HouseAdService::removeListener(AdListener& listener) { std::erase(listeners_, &listener); }

void HouseAdService::initialize(const std::string& gameId, bool testMode) {
    // A repeated call must not reset the times, or it would cut short a refill under way.
    if (initialized_) return;
    initialized_ = true;
    // House ads need no download: every placement fills at once.
    double now = clockNow();
    for (auto& [name, p] : placements_) p.readyAt = now;
}

bool HouseAdService::onScreen() const { return !showing_.empty() && panel_; }

bool HouseAdService::isReady(const std::string& placement) const {
    if (!initialized_ || behaviour_ == AdBehaviour::Never || onScreen()) return false;
    auto it = placements_.find(placement);
    return it != placements_.end() && clockNow() >= it->second.readyAt;
}

void HouseAdService::show(const std::string& placement) {
    // Passing isReady() also proves that the placement exists, so the map lookup below does not
    // insert a new entry.
    if (!isReady(placement) || !Runtime::hasCurrent() || !openPanel_) {
        reportLater(placement, AdResult::Failed);
        return;
    }
    Placement& p = placements_[placement];
    if (behaviour_ == AdBehaviour::Fail) {
        p.readyAt = clockNow() + p.format.refillSeconds;
        reportLater(placement, AdResult::Failed);
        return;
    }
    // The counter runs on and the remainder picks the creative: with three, the order is 0, 1, 2,
    // 0. An empty list gives a blank creative and avoids a remainder by zero.
    const HouseAdCreative creative = creatives_.empty() ? HouseAdCreative{} : creatives_[nextCreative_++ % creatives_.size()];
    std::weak_ptr<HouseAdService> self = weak_from_this();
    // Set before the opener runs, because ended() ignores a report whose placement is not the one
    // showing.
    showing_ = placement;
    panel_ = openPanel_(Runtime::current(), creative, p.format, [self, placement](AdResult r) {
        if (auto s = self.lock()) s->ended(placement, r);
    });
    auto copy = listeners_;
    for (auto* l : copy) l->onAdStart(placement);
}

Object* HouseAdService::panel() const { return onScreen() ? panel_.get() : nullptr; }

void HouseAdService::ended(const std::string& placement, AdResult result) {
    if (showing_ != placement) return;
    // The state is cleared and the refill time set before anyone is told, so a listener that asks
    // isReady() or calls show() sees the finished state. An ad ending at 100 with a 30 second
    // refill is ready again from 130.
    showing_.clear();
    panel_.reset();
    placements_[placement].readyAt = clockNow() + placements_[placement].format.refillSeconds;
    notifyFinish(placement, result);
}

void HouseAdService::reportLater(const std::string& placement, AdResult result) {
    if (!Runtime::hasCurrent()) {
        notifyFinish(placement, result);
        return;
    }
    std::weak_ptr<HouseAdService> self = weak_from_this();
    // Posting lets show() return before the listeners hear of the failure. The weak pointer drops
    // the report if the service has gone by then.
    Runtime::current().postToMainThread([self, placement, result] {
        if (auto s = self.lock()) s->notifyFinish(placement, result);
    });
}

void HouseAdService::notifyFinish(const std::string& placement, AdResult result) {
    auto copy = listeners_;  // a listener may remove itself while being told
    // The second lookup skips a listener that an earlier one removed in this round, as its pointer
    // may no longer be valid. One added during the round is not told.
    for (auto* l : copy)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->onAdFinish(placement, result);
}

}  // namespace kv
