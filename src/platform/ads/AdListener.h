#pragma once
// Receives the advertising service's reports, on the main thread.
#include <string>
#include "platform/ads/AdResult.h"

namespace kv {

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onAdStart(const std::string& placement) {}
    virtual void onAdFinish(const std::string& placement, AdResult result) = 0;
};

}  // namespace kv
