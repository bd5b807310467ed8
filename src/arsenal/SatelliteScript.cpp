/*
 * Runs one endless routine, started once by start(), that waits, shows the satellite, fires a
 * salvo and hides it again.
 */
#include "arsenal/SatelliteScript.h"
#include "arsenal/ArsenalAim.h"
#include "arsenal/ArsenalTables.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"
#include "state/Player.h"

void SatelliteScript::start() {
    if (auto wait = ArsenalTables::satelliteWait(gameState(*this).record.satelite)) fireRate = *wait;
    if (ArsenalTables::inTutorial(runtime())) fireRate = ArsenalTables::kTutorialSatelliteWait;
    object().alpha = 0;  // out of sight until the first salvo
    startRoutine(firing());
}

void SatelliteScript::launch(const kv::Ref<kv::Object>& tube) {
    kv::Object* t = tube.get();
    if (!t || missileTemplate.empty()) return;
    // The tube gives only the place; the missile's heading is the satellite's own rotation.
    runtime().spawn(missileTemplate, ArsenalAim::behind(t->position()), object().rotation());
}

kv::Routine SatelliteScript::firing() {
    // Each pass is one cycle; the next one's wait begins as the fade-out starts.
    for (;;) {
        co_await kv::wait(fireRate);
        const int salvo = gameState(*this).record.misiles;
        // The size is read after each wait, so a changed misiles counts from the next cycle. A
        // size that fires nothing waits the full fireRate again without fading in.
        if (!ArsenalTables::isSalvoSize(salvo)) continue;
        runtime().tweens().alpha(object(), 1, fadeInSeconds);
        co_await kv::wait(fadeInSeconds);
        // Odd missiles leave launcher1, even ones launcher2. With a salvo of 3 and the preset
        // times, a cycle takes 20 + 0.5 + 3 × 0.33 = 21.49 s.
        for (int k = 1; k <= salvo; ++k) {
            launch(k % 2 == 1 ? launcher1 : launcher2);
            co_await kv::wait(launchInterval);
        }
        runtime().tweens().alpha(object(), 0, fadeOutSeconds);
    }
}
