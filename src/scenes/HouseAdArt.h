#pragma once
// The pictures of the house ads, drawn from vector shapes in the look of the
// levels: the HexaCannon's beam, the six worlds, a black hole, the two
// factories and the shield. Each is a template (named in TemplateNames.h)
// that the ad panel spawns into its picture frame; the templates fill the
// frame they are spawned into.
namespace kv {
class Runtime;
}

class HouseAdArt {
public:
    static void registerAll(kv::Runtime& rt);
};
