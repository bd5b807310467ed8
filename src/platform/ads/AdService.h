#pragma once
// The advertising service the game talks to: initialisation, placement
// readiness and showing a placement by name.
#include <string>
#include "platform/ads/AdListener.h"

namespace kv {

class AdService {
public:
    virtual ~AdService() = default;

    // Listeners are not owned; one that goes away removes itself first.
    virtual void addListener(AdListener& listener) = 0;
    virtual void removeListener(AdListener& listener) = 0;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    // Every call ends in exactly one finish report to the listeners, delivered
    // on the main thread after the call has returned; a placement that is not
    // ready reports Failed.
    virtual void show(const std::string& placement) = 0;
};

}  // namespace kv
