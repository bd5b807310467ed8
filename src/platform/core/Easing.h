#pragma once
// The easing curves the game's tweens name. Each maps 0..1 to 0..1 (the back
// curves overshoot on the way).
namespace kv {

enum class Ease { Linear, OutQuad, InCubic, OutCubic, OutQuart, InQuint, OutQuint, InExpo, OutBack, InOutBack, OutCirc, InCirc };

float ease(Ease curve, float t);

}  // namespace kv
