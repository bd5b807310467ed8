#pragma once
// A red rim that shows on the planet while its animation says it is damaged.
#include "platform/core/Component.h"

namespace kv {
class Animator;
}

class DamageRim : public kv::Component {
public:
    kv::Ref<kv::Animator> source;  // the planet's, with "IsDamaged"
    void update() override;
};
