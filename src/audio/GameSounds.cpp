#include "audio/GameSounds.h"
#include "audio/EffectRecipes.h"
#include "audio/SongRecipes.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"

void GameSounds::install() {
    // The banks outlive every runtime; handing the recipes over again would only
    // throw away the clips already made.
    static bool installed = false;
    if (installed) return;
    installed = true;
    kv::Runtime::effects().addRecipes(EffectRecipes::all());
    kv::Runtime::songs().addRecipes(SongRecipes::all());
}
