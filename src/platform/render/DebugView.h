#pragma once
// Draws every collider of the scene as a coloured outline: the debug view (F3).
namespace kv {
class Canvas;
class Runtime;
struct Affine2;
void drawColliderOutlines(Runtime& rt, Canvas& canvas, const Affine2& worldToScreen);
}  // namespace kv
