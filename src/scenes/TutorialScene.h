#pragma once
// Earth level 1 (scene::Tutorial), the tutorial: the combat scene with the arsenal,
// the HexaCannon shown to every player, the tutorial script with its five
// spawn points, its texts, the arrows at the real controls, the satellite's
// picture, the pointing finger and the OK button.
namespace kv {
class Runtime;
}

class TutorialScene {
public:
    static constexpr const char* kOkButton = "BotonOK";
    static constexpr const char* kFinalText = "TextoFinal";

    static void registerScene(kv::Runtime& rt);
    static void assemble(kv::Runtime& rt);
};
