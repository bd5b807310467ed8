#pragma once
// A rounded chip that shows an amount beside a round badge: platinum and
// hexa cores on the world map and the result screens, shields on the map.
#include <string>
#include "platform/core/Math.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

class CurrencyChip {
public:
    static constexpr kv::Vec2 kSize{380, 110};

    // The chip, pinned at `anchor` of `parent`; its amount text is the child
    // `amountName`, and the chip's first text.
    static kv::Object& make(kv::Runtime& rt, const std::string& name, kv::Object& parent, kv::Vec2 anchor, kv::Vec2 at,
                            const std::string& badge, kv::Color ink, kv::Color back, const std::string& amountName,
                            kv::Vec2 size = kSize);
};
