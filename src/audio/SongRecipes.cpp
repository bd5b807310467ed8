/*
 * Holds the game's songs as data: tempo, root, scale, chords and the patterns for arpeggio, bass
 * and drums, from which clips are made elsewhere. all() builds the full list on its first call,
 * from the fixed table plus a risen version of each boss song, and returns the same list from then
 * on. Songs are found by name, so the names here must match what the players ask for:
 * MusicDirector asks for "menuMusic" and "mapMusic", and SongPicker adds kRisingSuffix to the name
 * of the clip it plays.
 */
#include "audio/SongRecipes.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using W = kv::Waveform;

// A scale lists its seven notes as semitones above the root, rising and below 12, the octave. This
// one is the natural minor: on a root of 57 it gives 57, 59, 60, 62, 64, 65 and 67. The chord
// numbers in the table stay within 0 to 6, the indices of these seven entries.
constexpr std::array<int, 7> kAeolian{0, 2, 3, 5, 7, 8, 10};
// Minor with a raised sixth: 9 where the natural minor has 8. On a root of 55 that note is 64
// instead of 63, which makes the songs a little brighter.
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
// The one scale here with a major third, 4 semitones up; its fourth is raised too, 6 instead of
// the major scale's 5. Only the map's song uses it.
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
// Minor with a lowered second: 1 where the natural minor has 2, so the second note lies just a
// semitone above the root. That close step gives the first boss song its dark sound.
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
// Minor with a raised seventh: 11 where the natural minor has 10. On a root of 56 the seventh is
// 67, a semitone under the octave at 68, and so pulls back to the root.
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// Menu, map and story songs are heard alone, as loud as play; a level's songs
// keep the default (-18 LUFS), about 5 LU under the effects; a boss fight's
// effects are louder, and so is its song.
constexpr float kHeardAlone = -15.f;
// Every song is a whole song in sections of eight bars: 36 bars, at least a
// minute before it comes round again.
constexpr int kSection = 8;
// Half a unit above the songs heard alone and 3.5 above the default of -18. risen() adds to this
// value, so raising it lifts both versions of a boss song.
constexpr float kOverABoss = -14.5f;

// Drum patterns have sixteen characters, one for each sixteenth of a four-beat bar: x is a hit, a
// dot a rest. Here the hits are at 0, 4, 8 and 12, one on each beat. At 120 bpm a beat lasts 0.5 s
// and a character 0.125 s.
constexpr const char* kFour = "x...x...x...x...";
// Hits at 4 and 12, the second and fourth beats.
constexpr const char* kBackbeat = "....x.......x...";
// Hits at 2, 6, 10 and 14, halfway between the beats, so they fall between the hits of kFour.
constexpr const char* kOffbeatHats = "..x...x...x...x.";
// Hits at the even places, eight to a bar: on the beats and halfway between them.
constexpr const char* kEighthHats = "x.x.x.x.x.x.x.x.";
constexpr const char* kSixteenthHats = "xxxxxxxxxxxxxxxx";

// Fields an entry leaves out keep the defaults of kv::SongRecipe: the level songs set no loudness,
// and the menu and story songs no drums. Named fields must stand in the order the struct declares
// them. A song's 36 bars are 144 beats, which last 90 s at the menu's 96 bpm and about 62 s at the
// first boss's 140; a tempo above 144 would bring a song under a minute. A name that starts with
// "boss" also gets a risen version in all().
const kv::SongRecipe kSongs[] = {
    // Calm and spacey: menus, map, story.
    {.name = "menuMusic", .bpm = 96.f, .sectionBars = kSection, .root = 57, .scale = kAeolian, .chords = {0, 5, 2, 6},
     .padLevel = 0.55f, .padCutoff = 1400.f, .padAttack = 0.8f, .arpLevel = 0.25f,
     .arpStepsPerBeat = 2, .arpPattern = "0123", .arpAttack = 0.04f, .arpDecay = 0.3f,
     .echo = 0.45f, .loudness = kHeardAlone},
    {.name = "mapMusic", .bpm = 104.f, .sectionBars = kSection, .root = 55, .scale = kLydian, .chords = {0, 1, 5, 4},
     .padWave = W::Saw, .padLevel = 0.4f, .padCutoff = 900.f, .padAttack = 0.5f,
     .arpWave = W::Triangle, .arpLevel = 0.25f, .arpStepsPerBeat = 4, .arpPattern = "0213",
     .arpAttack = 0.03f, .arpDecay = 0.12f, .hat = kOffbeatHats, .drumLevel = 0.2f, .echo = 0.4f,
     .loudness = kHeardAlone},
    {.name = "storyMusic", .bpm = 90.f, .sectionBars = kSection, .root = 52, .scale = kDorian, .chords = {0, 3, 0, 6},
     .padLevel = 0.6f, .padCutoff = 1000.f, .padAttack = 1.2f, .arpLevel = 0.2f,
     .arpStepsPerBeat = 2, .arpPattern = "012321", .arpOctave = 2, .arpAttack = 0.05f,
     .arpDecay = 0.4f,
     .echo = 0.5f, .loudness = kHeardAlone},

    // Driving: one per world, faster as the worlds go on.
    {.name = "level1", .bpm = 116.f, .sectionBars = kSection, .root = 57, .scale = kAeolian, .chords = {0, 5, 3, 4},
     .padWave = W::Saw, .padLevel = 0.35f, .padCutoff = 1100.f, .padAttack = 0.2f,
     .arpWave = W::Square, .arpLevel = 0.2f, .arpStepsPerBeat = 4, .arpPattern = "0120",
     .arpDecay = 0.08f, .bassLevel = 0.45f, .bassStepsPerBeat = 2, .kick = kFour,
     .snare = kBackbeat, .hat = kOffbeatHats, .drumLevel = 0.5f, .echo = 0.25f},
    {.name = "level2", .bpm = 120.f, .sectionBars = kSection, .root = 55, .scale = kDorian, .chords = {0, 6, 3, 0},
     .padLevel = 0.4f, .padCutoff = 1300.f, .padAttack = 0.15f, .arpWave = W::Saw,
     .arpLevel = 0.18f, .arpStepsPerBeat = 4, .arpPattern = "0312", .arpDecay = 0.07f,
     .bassLevel = 0.45f, .bassStepsPerBeat = 2, .kick = "x.....x.x.......",
     .snare = kBackbeat, .hat = kEighthHats, .drumLevel = 0.5f, .echo = 0.3f},
    {.name = "level3", .bpm = 124.f, .sectionBars = kSection, .root = 53, .scale = kPhrygian, .chords = {0, 1, 6, 0},
     .padWave = W::Saw, .padLevel = 0.35f, .padCutoff = 900.f, .padAttack = 0.1f,
     .arpWave = W::Square, .arpLevel = 0.2f, .arpStepsPerBeat = 4, .arpPattern = "0102",
     .arpOctave = 2, .arpDecay = 0.06f, .bassLevel = 0.5f, .bassStepsPerBeat = 4,
     .kick = kFour, .snare = kBackbeat, .hat = kEighthHats, .drumLevel = 0.55f, .echo = 0.2f},
    {.name = "level4", .bpm = 128.f, .sectionBars = kSection, .root = 58, .scale = kAeolian, .chords = {0, 3, 5, 4},
     .padLevel = 0.35f, .padCutoff = 1500.f, .padAttack = 0.1f, .arpWave = W::Triangle,
     .arpLevel = 0.22f, .arpStepsPerBeat = 4, .arpPattern = "0213", .arpDecay = 0.09f,
     .bassLevel = 0.5f, .bassStepsPerBeat = 4, .kick = "x...x...x...x.x.", .snare = kBackbeat,
     .hat = kSixteenthHats, .drumLevel = 0.5f, .echo = 0.25f},
    {.name = "level5", .bpm = 132.f, .sectionBars = kSection, .root = 56, .scale = kHarmonicMinor, .chords = {0, 5, 4, 0},
     .padWave = W::Saw, .padLevel = 0.3f, .padCutoff = 1200.f, .padAttack = 0.08f,
     .arpWave = W::Saw, .arpLevel = 0.18f, .arpStepsPerBeat = 4, .arpPattern = "0123",
     .arpDecay = 0.06f, .bassWave = W::Square, .bassLevel = 0.45f, .bassStepsPerBeat = 4,
     .kick = kFour, .snare = "....x..x....x...", .hat = kEighthHats, .drumLevel = 0.55f,
     .echo = 0.2f},
    {.name = "level6", .bpm = 136.f, .sectionBars = kSection, .root = 54, .scale = kAeolian, .chords = {0, 6, 5, 4},
     .padWave = W::Square, .padLevel = 0.3f, .padCutoff = 1000.f, .padAttack = 0.06f,
     .arpWave = W::Square, .arpLevel = 0.2f, .arpStepsPerBeat = 4, .arpPattern = "0321",
     .arpOctave = 2, .arpDecay = 0.05f, .bassLevel = 0.5f, .bassStepsPerBeat = 4,
     .kick = "x..xx...x..xx...", .snare = kBackbeat, .hat = kSixteenthHats, .drumLevel = 0.6f,
     .echo = 0.2f},

    // Each world's second song, in its first song's key: the same drive, another turn of chords.
    {.name = "level1b", .bpm = 112.f, .sectionBars = kSection, .root = 57, .scale = kDorian, .chords = {0, 3, 6, 4},
     .padLevel = 0.4f, .padCutoff = 1300.f, .padAttack = 0.15f, .arpWave = W::Triangle,
     .arpLevel = 0.22f, .arpStepsPerBeat = 4, .arpPattern = "0231", .arpDecay = 0.1f,
     .bassLevel = 0.45f, .bassStepsPerBeat = 2, .kick = kFour, .snare = kBackbeat,
     .hat = kEighthHats, .drumLevel = 0.55f, .echo = 0.3f},
    {.name = "level2b", .bpm = 118.f, .sectionBars = kSection, .root = 55, .scale = kAeolian, .chords = {0, 5, 6, 4},
     .padWave = W::Saw, .padLevel = 0.32f, .padCutoff = 1000.f, .padAttack = 0.2f, .arpWave = W::Square,
     .arpLevel = 0.18f, .arpStepsPerBeat = 2, .arpPattern = "012321", .arpOctave = 2, .arpDecay = 0.12f,
     .bassLevel = 0.45f, .bassStepsPerBeat = 4, .kick = kFour, .snare = "....x.......x..x",
     .hat = kOffbeatHats, .drumLevel = 0.5f, .echo = 0.35f},
    {.name = "level3b", .bpm = 122.f, .sectionBars = kSection, .root = 53, .scale = kHarmonicMinor, .chords = {0, 4, 5, 4},
     .padWave = W::Square, .padLevel = 0.3f, .padCutoff = 1100.f, .padAttack = 0.1f,
     .arpWave = W::Saw, .arpLevel = 0.18f, .arpStepsPerBeat = 4, .arpPattern = "0312", .arpDecay = 0.06f,
     .bassLevel = 0.5f, .bassStepsPerBeat = 2, .kick = "x...x...x...xx..", .snare = kBackbeat,
     .hat = kSixteenthHats, .drumLevel = 0.55f, .echo = 0.25f},
    {.name = "level4b", .bpm = 126.f, .sectionBars = kSection, .root = 58, .scale = kDorian, .chords = {0, 3, 0, 6},
     .padLevel = 0.38f, .padCutoff = 1600.f, .padAttack = 0.12f, .arpWave = W::Square,
     .arpLevel = 0.2f, .arpStepsPerBeat = 4, .arpPattern = "03210123", .arpDecay = 0.07f,
     .bassWave = W::Square, .bassLevel = 0.45f, .bassStepsPerBeat = 4, .kick = "x...x...x..xx...",
     .snare = kBackbeat, .hat = kEighthHats, .drumLevel = 0.5f, .echo = 0.25f},
    {.name = "level5b", .bpm = 130.f, .sectionBars = kSection, .root = 56, .scale = kPhrygian, .chords = {0, 1, 3, 1},
     .padWave = W::Saw, .padLevel = 0.3f, .padCutoff = 1400.f, .padAttack = 0.08f,
     .arpWave = W::Triangle, .arpLevel = 0.24f, .arpStepsPerBeat = 4, .arpPattern = "02130213",
     .arpOctave = 2, .arpDecay = 0.08f, .bassLevel = 0.5f, .bassStepsPerBeat = 4, .kick = kFour,
     .snare = "....x.......x.x.", .hat = kOffbeatHats, .drumLevel = 0.55f, .echo = 0.2f},
    {.name = "level6b", .bpm = 134.f, .sectionBars = kSection, .root = 54, .scale = kHarmonicMinor, .chords = {0, 5, 1, 4},
     .padWave = W::Saw, .padLevel = 0.3f, .padCutoff = 1200.f, .padAttack = 0.06f,
     .arpWave = W::Saw, .arpLevel = 0.18f, .arpStepsPerBeat = 4, .arpPattern = "01230321",
     .arpDecay = 0.05f, .bassWave = W::Square, .bassLevel = 0.5f, .bassStepsPerBeat = 4,
     .kick = "x...x...x...x.x.", .snare = kBackbeat, .hat = kSixteenthHats, .drumLevel = 0.6f,
     .echo = 0.2f},

    // The most intense: every voice busy, dark and dissonant.
    {.name = "boss", .bpm = 140.f, .sectionBars = kSection, .root = 52, .scale = kPhrygian, .chords = {0, 1, 0, 6},
     .padWave = W::Saw, .padLevel = 0.35f, .padCutoff = 1600.f, .padAttack = 0.05f,
     .arpWave = W::Saw, .arpLevel = 0.25f, .arpStepsPerBeat = 4, .arpPattern = "01203102",
     .arpDecay = 0.05f, .bassLevel = 0.6f, .bassStepsPerBeat = 4, .kick = "x.x.x.xxx.x.x.xx",
     .snare = "....x..x.x..x.xx", .hat = kSixteenthHats, .drumLevel = 0.85f, .echo = 0.15f,
     .loudness = kOverABoss},
    // Boss 2: as fierce, colder and glassier, the arpeggio ringing high over a pounding bass.
    {.name = "boss2", .bpm = 134.f, .sectionBars = kSection, .root = 55, .scale = kHarmonicMinor, .chords = {0, 3, 5, 4},
     .padWave = W::Square, .padLevel = 0.3f, .padCutoff = 2000.f, .padAttack = 0.04f,
     .arpWave = W::Triangle, .arpLevel = 0.3f, .arpStepsPerBeat = 4, .arpPattern = "03132013",
     .arpOctave = 2, .arpDecay = 0.07f, .bassWave = W::Square, .bassLevel = 0.6f, .bassStepsPerBeat = 4,
     .kick = "x..xx.x.x..xx.x.", .snare = "....x.......x.xx", .hat = kSixteenthHats, .drumLevel = 0.85f,
     .echo = 0.3f, .loudness = kOverABoss},
    // Boss 3: slower than the saucer's and heavier: a grinding bass under a lopsided beat.
    {.name = "boss3", .bpm = 118.f, .sectionBars = kSection, .root = 50, .scale = kHarmonicMinor, .chords = {0, 5, 1, 4},
     .padWave = W::Square, .padLevel = 0.3f, .padCutoff = 1100.f, .padAttack = 0.04f,
     .arpWave = W::Saw, .arpLevel = 0.22f, .arpStepsPerBeat = 4, .arpPattern = "03142031",
     .arpOctave = 2, .arpDecay = 0.05f, .bassWave = W::Saw, .bassLevel = 0.65f, .bassStepsPerBeat = 4,
     .kick = "x..x..x.x..x..xx", .snare = "....x.....x.x...", .hat = kSixteenthHats, .drumLevel = 0.85f,
     .echo = 0.18f, .loudness = kOverABoss},
    // Boss 4: a march under the battery's volleys, a stabbing square arpeggio over a pulsing octave bass.
    {.name = "boss4", .bpm = 130.f, .sectionBars = kSection, .root = 53, .scale = kDorian, .chords = {0, 6, 5, 6},
     .padWave = W::Saw, .padLevel = 0.28f, .padCutoff = 1400.f, .padAttack = 0.03f,
     .arpWave = W::Square, .arpLevel = 0.24f, .arpStepsPerBeat = 4, .arpPattern = "00130213",
     .arpOctave = 2, .arpDecay = 0.04f, .bassWave = W::Square, .bassLevel = 0.6f, .bassStepsPerBeat = 4,
     .kick = kFour, .snare = "....x..x....x..x", .hat = kSixteenthHats, .drumLevel = 0.85f,
     .echo = 0.2f, .loudness = kOverABoss},
    // Boss 5: a chase in B flat minor, a rolling saw arpeggio over a driving sixteenth bass.
    {.name = "boss5", .bpm = 124.f, .sectionBars = kSection, .root = 58, .scale = kAeolian, .chords = {0, 6, 3, 4},
     .padWave = W::Saw, .padLevel = 0.26f, .padCutoff = 1600.f, .padAttack = 0.02f,
     .arpWave = W::Saw, .arpLevel = 0.22f, .arpStepsPerBeat = 4, .arpPattern = "02140241",
     .arpOctave = 2, .arpDecay = 0.035f, .bassWave = W::Square, .bassLevel = 0.62f, .bassStepsPerBeat = 4,
     .kick = "x..xx..xx..xx.x.", .snare = "....x.......x..x", .hat = kSixteenthHats, .drumLevel = 0.88f,
     .echo = 0.16f, .loudness = kOverABoss},
    // Boss 6, the last fight: slow and heavy under the turns, a long minor
    // arpeggio and a driving sixteenth bass, a gatling's stutter on the snare.
    {.name = "boss6", .bpm = 112.f, .sectionBars = kSection, .root = 49, .scale = kHarmonicMinor, .chords = {0, 5, 3, 4},
     .padWave = W::Saw, .padLevel = 0.34f, .padCutoff = 1300.f, .padAttack = 0.08f,
     .arpWave = W::Square, .arpLevel = 0.22f, .arpStepsPerBeat = 4, .arpPattern = "02130231",
     .arpOctave = 2, .arpDecay = 0.06f, .bassWave = W::Saw, .bassLevel = 0.65f, .bassStepsPerBeat = 4,
     .kick = "x..x..x.x.xx..x.", .snare = "....x.......xxxx", .hat = kSixteenthHats, .drumLevel = 0.85f,
     .echo = 0.25f, .loudness = kOverABoss},
};

// A boss's song once the boss is below half its health: the same bars, key and
// tempo, so it crosses in on the beat, with every voice pushed harder.
kv::SongRecipe risen(const kv::SongRecipe& boss, const char* name) {
    // The copy keeps tempo, root, scale, chords and section length, and these must stay equal,
    // because SongPicker::rise() enters the new clip at the old one's position. At 140 bpm, 12 s
    // is beat 28, the end of the seventh bar, in both versions; another tempo would put the two on
    // different beats.
    kv::SongRecipe r = boss;
    // Only the pointer is stored, so the caller's text must live as long as the recipe.
    r.name = name;
    // A higher cutoff lets more of the pad's overtones through: the first boss's 1600 becomes
    // 2560.
    r.padCutoff *= 1.6f;
    // One octave above the boss's own setting: those that set 2 go to 3.
    r.arpOctave += 1;
    // The notes ring a little longer, 0.05 s becoming 0.065 s.
    r.arpDecay *= 1.3f;
    // The bass and hats are set outright, not scaled, so a boss song written with fewer notes
    // would also rise to four bass steps a beat and a hat on every sixteenth.
    r.bassStepsPerBeat = 4;
    r.hat = kSixteenthHats;
    // Loudness is in LUFS, where less negative is louder: -14.5 becomes -13.
    r.loudness += 1.5f;
    return r;
}

}  // namespace

std::span<const kv::SongRecipe> SongRecipes::all() {
    // The list is made once, on the first call, and not changed afterwards, so the returned span
    // stays valid for the rest of the program.
    static const std::vector<kv::SongRecipe> songs = [] {
        // A deque leaves its strings in place when it grows at the end, so the pointers from
        // c_str() stay good. A vector could move them, and a short string carries its characters
        // inside itself. It is static because the recipes outlive this function.
        static std::deque<std::string> names;  // the risen songs' names, kept for the recipes' pointers
        // The fixed songs come first, in table order, and the risen ones are added after them.
        std::vector<kv::SongRecipe> out(std::begin(kSongs), std::end(kSongs));
        // The loop walks the fixed table, not out: push_back may move out's elements, and the
        // risen names start with "boss" too, so they would be raised again. Six of the 21 songs
        // match, which makes 27 recipes in all.
        for (const kv::SongRecipe& s : kSongs)
            if (std::string_view(s.name).starts_with("boss"))
                out.push_back(risen(s, names.emplace_back(std::string(s.name) + kRisingSuffix).c_str()));
        return out;
    }();
    // The span only views the static list, so callers get no copy and own nothing.
    return songs;
}
