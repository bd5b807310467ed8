/*
 * Works as a two-step weapon: Launch arms it, and a later update that sees a touch on the game
 * fires it. isActivated links the two steps and is cleared once the shot is made. The tube turns
 * to the pointer every frame, armed or not, so the bomb leaves along its current direction.
 */
#include "arsenal/HexaBombLauncherScript.h"
#include <string>
#include "arsenal/ArsenalAim.h"
#include "arsenal/ArsenalTables.h"
#include "enemies/HitConvention.h"
#include "platform/core/Runtime.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/ProgressSaver.h"

void HexaBombLauncherScript::Launch() {
    const bool tutorial = ArsenalTables::inTutorial(runtime());
    if (!tutorial && gameState(*this).record.hexabombs > 0) {
        isActivated = true;
        kv::setActive(canvasSV, true);
        // The bomb is spent now, whether or not a touch follows.
        ArsenalTables::spendOne(runtime(), "hexabombs", "hexabombsUsadas");
    } else if (tutorial && gameState(*this).record.hexabombs >= 0) {
        // Tutorial arming spends nothing, so a stock of zero is enough.
        isActivated = true;
        kv::setActive(canvasSV, true);
    }
}

void HexaBombLauncherScript::setButtonInteractable(bool on) {
    if (kv::Button* b = launcherButton.get()) b->interactable = on;
}

void HexaBombLauncherScript::CannonRotation() {
    if (kv::Object* tube = launcher.get()) ArsenalAim::turnUpTowards(*tube, runtime().pointerWorld());
}

void HexaBombLauncherScript::update() {
    kv::Runtime& rt = runtime();
    CannonRotation();
    if (isActivated) {
        // Kept off while armed, so a second press cannot spend another bomb before this one is
        // fired.
        setButtonInteractable(false);
        // A press on a control does not count, so pressing the arming button is not taken as the
        // aim.
        if (ArsenalAim::touchedGame(rt)) {
            kv::setActive(canvasSV, false);
            kv::Vec3 at = ArsenalAim::pointerWorld(rt);
            ArsenalAim::placeCrosshair(rt, crosshair, at, object().rotation());
            HitConvention::SpawnFor(rt, blastZone, ArsenalAim::behind(at), object().rotation(), kZoneSeconds);
            LaunchHexaBomb();
            isActivated = false;
            setButtonInteractable(true);
        }
    }
    if (kv::Text* t = hexabombsAmount.get()) t->text = std::to_string(gameState(*this).record.hexabombs);
}

void HexaBombLauncherScript::LaunchHexaBomb() {
    kv::Runtime& rt = runtime();
    kv::Object* tube = launcher.get();
    // Without a tube no bomb leaves, but update has already placed the crosshair and zone and
    // still disarms.
    if (!tube) return;
    HitConvention::SpawnFor(rt, launcherSound, tube->position(), tube->rotation(), kLaunchSoundSeconds);
    if (hxBomb.empty()) return;
    kv::Object* bomb = rt.spawn(hxBomb, ArsenalAim::behind(tube->position()), tube->rotation()).get();
    if (!bomb) return;
    // One step of force, not an impulse: the bomb's mass decides its speed.
    bomb->body().addForce(tube->up().xy() * launchForce);
}
