#pragma once
// Fixture templates for the level scenes and the tests until the real enemies
// land: an attacker ("Enemy"), a diamond ("Diamond") and a debris piece
// ("Escombros"), each a tappable FixtureTarget.
namespace kv { class Runtime; }

class FixtureTemplates {
public:
    static void registerAll(kv::Runtime& rt);
};
