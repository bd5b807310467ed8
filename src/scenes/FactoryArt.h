#pragma once
// The factories drawn from vector shapes: a hexagonal station lit in its
// good's colour, and the two factories of the factories panel, each with the
// good it turns out (three shields, one HexaBomb).
#include "platform/core/Math.h"

namespace kv {
class UiPicture;
}

class FactoryArt {
public:
    static void station(kv::UiPicture& pic, kv::Vec2 at, kv::Color role);
    static void shieldsFactory(kv::UiPicture& pic);
    static void grenadesFactory(kv::UiPicture& pic);
};
