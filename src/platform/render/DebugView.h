#pragma once
// Draws every collider of the scene as a coloured outline: the debug view.
namespace kv {
class Canvas;
class Runtime;
void drawColliderOutlines(Runtime& rt, Canvas& canvas);
}  // namespace kv
