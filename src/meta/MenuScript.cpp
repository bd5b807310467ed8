/*
 * Runs the main menu, with a flicker routine that loops independently of the buttons. StartButton
 * begins the fade and leaves the scene change to a delayed call. The debug panel works on the
 * progress record in the game state: RefreshDebug reads fields by name into the texts, while
 * adjust and set write one field and save it straight away. Both directions go through
 * Player::field, so a name it does not know is skipped.
 */
#include "meta/MenuScript.h"
#include <string>
#include "audio/SoundEffectPlayer.h"
#include "content/SceneId.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/device/AppExit.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPicture.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "state/SaturatingAdd.h"

namespace {
constexpr const char* kRefreshCall = "RefreshDebug";
constexpr const char* kFadeParameter = "FadeToBlack";

// The colour of whatever draws the object: a picture, an image or a text.
void paint(kv::Object& o, kv::Color c) {
    // Only the first match is coloured: an object with both a picture and a text keeps its text
    // colour.
    if (auto* p = o.get<kv::UiPicture>()) p->color = c;
    else if (auto* i = o.get<kv::Image>()) i->color = c;
    else if (auto* t = o.get<kv::Text>()) t->color = c;
}
}  // namespace

void MenuScript::start() {
    soundEffects = SoundEffectPlayer::Take(runtime());
    player = Player::player0(runtime());
    gameState(*this).crossSceneValues.leaderboardLlamado = false;
    startRoutine(flicker());
}

kv::Routine MenuScript::flicker() {
    for (;;) {
        const float t = kv::Random::range(kFlickerMin, kFlickerMax);
        for (const auto* part : {&logoImage1, &logoImage2, &titleBackground})
            if (kv::Object* o = part->get()) paint(*o, {1, 1, 1, 1});
        // With t = 0.1 the sign is bright for 3 s and then dimmed for about 0.03 s; with t = 0.05
        // it is bright for 1.5 s.
        co_await kv::wait(30.0 * t);
        for (const auto* part : {&logoImage1, &logoImage2, &titleBackground}) {
            // The integer range leaves out its upper bound, hence the + 1 that makes 168
            // reachable. Each part draws its own value, so the three dim unevenly, between about
            // 0.39 and 0.66 opacity.
            const int a = kv::Random::range(kDimLow, kDimHigh + 1);
            if (kv::Object* o = part->get()) paint(*o, {1, 1, 1, static_cast<float>(a) / 255.f});
        }
        co_await kv::wait(t / 3.0);
    }
}

void MenuScript::StartButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    if (kv::Animator* a = fadeAnimator.get()) a->setBool(kFadeParameter, true);
    // The scene change waits out the 0.3 s given to the fade; loading at once would cut it off.
    invoke("Escena1", kFadeSeconds, [this] {
        if (kv::Animator* a = fadeAnimator.get()) a->setBool(kFadeParameter, false);
        runtime().loadScene(scene::Hub);
    });
}

void MenuScript::ExitButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    kv::AppExit::request();
}

void MenuScript::CreditsButton() { SoundEffectPlayer::play(soundEffects, "buttonFX"); }

namespace {
// Kept in the game state and not in the component, so the static functions work without a menu
// instance. Off until offerDeveloperTools turns it on.
struct DeveloperTools {
    bool offered = false;
};
}  // namespace

void MenuScript::offerDeveloperTools(kv::Runtime& rt, bool on) { gameState(rt).part<DeveloperTools>().offered = on; }

bool MenuScript::developerToolsOffered(kv::Runtime& rt) { return gameState(rt).part<DeveloperTools>().offered; }

void MenuScript::DebugButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    kv::setActive(debugPanel, true);
    // Drops a refresh left from an earlier opening, so pressing the button twice does not leave
    // two running.
    cancelInvoke(kRefreshCall);
    // The repeating call first fires after a full second, so the texts are filled once by hand.
    RefreshDebug();
    invokeRepeating(kRefreshCall, kRefreshSeconds, kRefreshSeconds, [this] { RefreshDebug(); });
}

void MenuScript::GotItDebugButton() {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    cancelInvoke(kRefreshCall);
    kv::setActive(debugPanel, false);
}

void MenuScript::RefreshDebug() {
    // Texts and fields are paired by index, and the shorter list sets the end, so a panel with
    // fewer texts is valid.
    for (std::size_t i = 0; i < kDebugFields.size() && i < debugTexts.size(); ++i) {
        kv::Object* o = debugTexts[i].get();
        const Player::Field* f = Player::field(kDebugFields[i]);
        if (!o || !f) continue;
        if (auto* t = o->getInChildren<kv::Text>()) t->text = std::to_string(f->value(gameState(*this).record));
    }
}

void MenuScript::adjust(std::string_view field, int amount) {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    if (const Player::Field* f = Player::field(field)) {
        // A reference into the record: the sum must be stored through it before save runs.
        int& value = f->value(gameState(*this).record);
        value = saturatingAdd(value, amount);
        f->save(runtime());
    }
}

void MenuScript::set(std::string_view field, int value) {
    SoundEffectPlayer::play(soundEffects, "buttonFX");
    if (const Player::Field* f = Player::field(field)) {
        // Replaces the value outright, unlike adjust, so pressing the same button again changes
        // nothing further.
        f->value(gameState(*this).record) = value;
        f->save(runtime());
    }
}

