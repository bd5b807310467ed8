/*
 * Reads the device's reachability in two places: a repeating check shows or hides the offline
 * notice, while update sounds the alert, so the sound can come before the notice.
 */
#include "online/ConnectionManager.h"
#include "audio/SoundEffectPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/Reachability.h"

using kv::Reachability;

void ConnectionManager::start() {
    fx_ = SoundEffectPlayer::Take(runtime());
    // The checks run as long as the screen does; a watch removed before that is not reached.
    invokeRepeating("CheckInternet", kFirstCheckSeconds, kCheckSeconds, [self = ref<ConnectionManager>()] {
        if (ConnectionManager* watch = self.get()) watch->check();
    });
}

// Sets the notice on each check, changed or not, so it can trail the connection by about
// kCheckSeconds.
void ConnectionManager::check() {
    if (kv::NetworkReachability::get().current() != Reachability::NotReachable) {
        kv::Log::info("Si hay internet :v");
        kv::setActive(canvasInternet, false);
    } else {
        kv::Log::info("No hay internet");
        kv::setActive(canvasInternet, true);
    }
}

void ConnectionManager::update() {
    const Reachability r = kv::NetworkReachability::get().current();
    // Without the flag, each update during an outage would start the alert again.
    if (r == Reachability::NotReachable && !alertSounded) {
        SoundEffectPlayer::play(fx_, "alert");
        alertSounded = true;
    }
    // Carrier data or a local network rearms the alert for the next outage.
    if (r == Reachability::ReachableViaCarrierData || (r == Reachability::ReachableViaLocalNetwork && alertSounded))
        alertSounded = false;
}
