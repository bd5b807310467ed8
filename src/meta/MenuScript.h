#pragma once
// The main menu: the title flickers like an old neon sign; start fades to
// black and goes to the hub; exit quits; the credits panel opens from its
// button. The debug panel shows the progress record, refreshed every second
// while it is open, and its adjust buttons change single fields (each button
// carries its amount), saving each change at once.
#include <array>
#include <string_view>
#include <vector>
#include "platform/core/Component.h"

class SoundEffectPlayer;
class Player;
namespace kv {
class Animator;
class Runtime;
}

class MenuScript : public kv::Component {
public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kRefreshSeconds = 1.0;
    // One flicker cycle: t from 0.05 to 0.1 s, bright for 30 t, dimmed for t / 3.
    static constexpr float kFlickerMin = 0.05f, kFlickerMax = 0.1f;
    static constexpr int kDimLow = 99, kDimHigh = 168;  // opacity out of 255, both included

    // The fields the debug panel shows, in the order of its texts.
    static constexpr std::array<std::string_view, 30> kDebugFields{
        "level", "escudos", "platino", "satelite", "user", "countAd", "shieldLvl", "hexa",
        "coins", "asteroidesDestruidos", "escudosUsados", "reparacionesRealizadas", "hexaCannonDisparado",
        "primeraVez", "vibracion", "hexaCannonLvl", "skin0", "skin1", "skin2", "skin3", "skin4",
        "factorys", "hexabombs", "hexabombsUsadas", "misiles", "skin5", "skin6", "skin7", "skin8", "skin9"};

    // The two logo images and the title background (each an image, a text or a picture).
    kv::Ref<kv::Object> logoImage1;
    kv::Ref<kv::Object> logoImage2;
    kv::Ref<kv::Object> titleBackground;
    kv::Ref<kv::Animator> fadeAnimator;  // "FadeToBlack"
    kv::Ref<kv::Object> debugPanel;
    std::vector<kv::Ref<kv::Object>> debugTexts;  // one per entry of kDebugFields

    kv::Ref<SoundEffectPlayer> soundEffects;
    kv::Ref<Player> player;

    void start() override;

    // The developer's panel (DEV on the main menu, the record's fields and their
    // adjust buttons) is built only in a game that asked for it.
    static void offerDeveloperTools(kv::Runtime& rt, bool on);
    static bool developerToolsOffered(kv::Runtime& rt);

    void StartButton();
    void ExitButton();
    void CreditsButton();
    void DebugButton();
    void GotItDebugButton();

    // Debug adjust handlers: add the amount to the field (set it, for
    // primeraVez and vibracion) and save the field.
    void AdjustLevel(int amount) { adjust("level", amount); }
    void AdjustShields(int amount) { adjust("escudos", amount); }
    void AdjustPlatinum(int amount) { adjust("platino", amount); }
    void AdjustSatellite(int amount) { adjust("satelite", amount); }
    void AdjustAdCount(int amount) { adjust("countAd", amount); }
    void AdjustShieldLevel(int amount) { adjust("shieldLvl", amount); }
    void AdjustHexaCores(int amount) { adjust("hexa", amount); }
    void AdjustCoins(int amount) { adjust("coins", amount); }
    void AdjustAsteroidsDestroyed(int amount) { adjust("asteroidesDestruidos", amount); }
    void AdjustShieldsUsed(int amount) { adjust("escudosUsados", amount); }
    void AdjustRepairs(int amount) { adjust("reparacionesRealizadas", amount); }
    void AdjustCannonShots(int amount) { adjust("hexaCannonDisparado", amount); }
    void SetFirstRun(int amount) { set("primeraVez", amount); }
    void SetVibration(int amount) { set("vibracion", amount); }
    void AdjustCannonLevel(int amount) { adjust("hexaCannonLvl", amount); }
    void AdjustSkin0(int amount) { adjust("skin0", amount); }
    void AdjustSkin1(int amount) { adjust("skin1", amount); }
    void AdjustSkin2(int amount) { adjust("skin2", amount); }
    void AdjustSkin3(int amount) { adjust("skin3", amount); }
    void AdjustSkin4(int amount) { adjust("skin4", amount); }
    void AdjustSkin5(int amount) { adjust("skin5", amount); }
    void AdjustSkin6(int amount) { adjust("skin6", amount); }
    void AdjustSkin7(int amount) { adjust("skin7", amount); }
    void AdjustSkin8(int amount) { adjust("skin8", amount); }
    void AdjustSkin9(int amount) { adjust("skin9", amount); }
    void AdjustFactories(int amount) { adjust("factorys", amount); }
    void AdjustHexaBombs(int amount) { adjust("hexabombs", amount); }
    void AdjustHexaBombsUsed(int amount) { adjust("hexabombsUsadas", amount); }
    void AdjustMissiles(int amount) { adjust("misiles", amount); }

    // Writes the shown values into the debug texts.
    void RefreshDebug();

private:
    kv::Routine flicker();
    void adjust(std::string_view field, int amount);
    void set(std::string_view field, int value);
};
