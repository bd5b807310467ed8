/*
 * Plays out a shield's life and answers what touches it. start() books the two animation changes,
 * RedButtonScript sets the removal time when it spawns the shield, and onTrigger() sorts contacts
 * by tag, passing an EMP to breakByEmp(). A break reaches RedButtonScript only through
 * crossSceneValues, so the values written there must fit what its update() and endOfShieldSound()
 * read.
 */
#include "arsenal/ShieldScript.h"
#include "arsenal/ArsenalTables.h"
#include "audio/Haptics.h"
#include "content/Tags.h"
#include "enemies/HitConvention.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"

void ShieldScript::awake() {
    if (kv::Object* cam = runtime().findWithTag(tag::MainCamera))
        if (auto* shake = cam->get<CameraShake>()) cShake = shake->ref<CameraShake>();
    flashOverlay = FlashImageScript::Find(runtime());
    soundEffects = SoundEffectPlayer::live(runtime());
    // Must stay the same lookup as in RedButtonScript, which times the removal and the unlock from
    // its own idleDuration.
    if (auto t = ArsenalTables::shieldTime(gameState(*this).record.shieldLvl)) idleDuration = *t;
}

void ShieldScript::start() {
    Haptics::Prepare();
    setAnim("IsIdle", false);
    setAnim("IsDepleted", false);
    soundEffects = SoundEffectPlayer::Take(runtime());
    invoke("IsIdle", kAppearSeconds, [this] { setAnim("IsIdle", true); });
    // With an idleDuration of 3.5 s the fade starts at 4 s, which leaves it 0.5 s before the
    // removal at 4.5 s.
    invoke("IsDepleted", idleDuration + kDepleteAfterIdle, [this] { setAnim("IsDepleted", true); });
}

void ShieldScript::setAnim(const char* parameter, bool value) {
    if (kv::Animator* a = animator.get()) a->setBool(parameter, value);
}

void ShieldScript::strikeFeedback() {
    if (CameraShake* shake = cShake.get()) shake->Shake(kShakeAmount, kShakeSeconds);
    if (FlashImageScript* f = flashOverlay.get())
        f->StartFlash(FlashImageScript::kHitSeconds, FlashImageScript::kHitAlpha, _newColor);
}

void ShieldScript::onTrigger(kv::Object& other) {
    // A shield an EMP has just broken, or an object already on its way out, takes no further hits.
    if (object().removalRequested() || other.removalRequested()) return;
    kv::Runtime& rt = runtime();
    if (other.tag == tag::Enemy || other.tag == tag::Diamond) {
        Haptics::Peek(runtime());
        HitConvention::CountKill(runtime(), false);
        // Taken before destroy(), since the burst appears where the enemy was.
        kv::Vec3 at = other.position();
        other.destroy();
        SoundEffectPlayer::play(soundEffects, "sh");
        strikeFeedback();
        HitConvention::SpawnFor(rt, pumParticles, at, {}, kBurstSeconds);
    } else if (other.tag == tag::SmallLaser) {
        Haptics::Peek(runtime());
        other.destroy();
        SoundEffectPlayer::play(soundEffects, "sh");
        strikeFeedback();
    } else if (other.tag == tag::Emp) {
        breakByEmp(other);
    }
}

void ShieldScript::breakByEmp(kv::Object& charge) {
    kv::Runtime& rt = runtime();
    Haptics::Peek(runtime());
    gameState(*this).crossSceneValues.escudosHabilitados = false;
    // Replaces whatever was left of the normal lock: with the preset times, a break 1 s after the
    // raise unlocks the button at 6 s instead of 4 s.
    gameState(*this).crossSceneValues.shieldTimer = kEmpLockSeconds;
    // Read by endOfShieldSound(), which then skips its sound.
    gameState(*this).crossSceneValues.seRecibioEMPenEscudoVivo = true;
    kv::Vec3 at = charge.position();
    kv::Quat turn = charge.rotation() * kv::Quat::zRotation(kv::Random::range(-360.f, 360.f));
    charge.destroy();
    strikeFeedback();
    HitConvention::SpawnFor(rt, empParticles, at, turn, kEmpBurstSeconds);
    // Spawned as an object of its own, so the sound does not end with the shield destroyed below.
    HitConvention::SpawnFor(rt, empSound, object().position(), object().rotation(), kEmpSoundSeconds);
    object().destroy();
}
