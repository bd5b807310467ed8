#pragma once
// The hub's social parts: the profile chip at the top right (picture, name,
// "Link Profile"), the social panel with the six statistics, sign-in, share and
// sign-out, and the share sheet.
namespace kv {
class Runtime;
class Object;
}  // namespace kv
class BackendManager;

namespace SocialPanels {
// hub: the hub's main layer, where the chip goes; the panels go on the canvas.
void add(kv::Runtime& rt, kv::Object& canvas, kv::Object& hub, BackendManager& pf);
}  // namespace SocialPanels
