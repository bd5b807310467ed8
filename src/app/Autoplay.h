#pragma once
// The autoplay bot: a simulated player for headless runs and demos. It looks
// at the screen (where the tagged attackers are, what the health gauge shows,
// where the buttons are) and plays with the pointer, as a person does: it taps
// the attacker nearest the planet (debris, which only rests there, when
// nothing else is left; a boss when no attacker is left), at most `rate`
// times a second and only once an attacker has been on screen for `delay`
// seconds, and presses the repair button when the planet is low. It uses the
// weapons as their buttons show them: the shield when attackers are about to
// hit the planet, the charged HexaCannon along a line of attackers, a HexaBomb
// on a dense group (or on a boss), each armed with its button and aimed with
// the next touch; to them a diamond counts as a group of its own. With an aim
// error R, every touch aimed at a point of the field (an attacker, a boss, a
// weapon's aim) lands somewhere within R world units of it, as a finger does;
// the scatter is drawn from the run's seed, so a run repeats exactly. Callisto's
// shooters are tapped ahead of rocks still far out, and a volley of their
// small lasers coming down raises a shield. From the Moon on it keeps ten
// HexaBombs for the world's boss and shares the rest out over the levels
// before it. Between
// levels it walks the screens by their buttons: it accepts the first launch's terms, skips the story, starts from
// the main menu, leaves the hub for the world map and closes the tutorial
// with its OK, each once the button has been on screen a moment. It never
// calls the game.
//
// From the world map on it follows AutoplayRoad: to the chosen level (by
// default the highest the screens offer), and back to the map from the
// result screen, where the run's road ends. On the map it first shops for
// upgrades (AutoplayShopper). In a campaign the road goes on from the map to
// the next level, and the shopper shops on every visit.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "app/AutoplayRoad.h"
#include "app/AutoplayShopper.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace kv {
class Object;
class Runtime;
}  // namespace kv

class Autoplay {
public:
    static constexpr double kDefaultRate = 4;      // taps per second
    static constexpr double kDefaultDelay = 0.25;  // seconds from seeing an attacker to tapping it
    static constexpr double kMaxAimError = 10;     // world units: about the width of the screen
    static constexpr float kRepairBelow = 35;      // health the gauge shows when the bot repairs
    static constexpr double kRepairPatience = 3;   // seconds before it tries the repair again
    static constexpr float kShieldThreat = 3.0f;   // world units from the planet: about to hit
    static constexpr int kShieldCrowd = 3;         // attackers that close raise a shield
    static constexpr float kBeamReach = 0.55f;     // world units either side of the beam's line
    static constexpr int kBeamCrowd = 2;           // attackers on one line worth a shot
    static constexpr double kCannonPatience = 6;   // seconds charged before it fires at any one
    static constexpr float kHoleReach = 2.1f;      // world units around a black hole's centre
    static constexpr int kHoleCrowd = 4;           // attackers that close together are worth a bomb
    static constexpr float kFinishBossBelow = 0.2f; // share of its bar: a boss that low is finished first
    static constexpr float kBeamOnlyMargin = 0.4f;   // world units above the planet's surface the beam need not cover
    static constexpr float kBeamOnlyShieldAt = 2.4f; // world units from the planet: too late for the beam
    static constexpr double kLookAtScreen = 0.8;   // seconds a button is on screen before it is pressed
    static constexpr float kShooterUrgency = 5.7f;  // a drone or capsule is tapped as if this near the planet: before fresh rocks
    static constexpr float kLaserThreat = 4.5f;     // world units from the planet: a small laser about to land
    static constexpr int kLaserVolley = 2;          // lasers that close that raise a shield
    // A diamond takes twenty taps and hits twice as hard: to the weapons it is worth this many asteroids.
    static constexpr float kDiamondWorth = 5;
    static constexpr int kBossBombs = 10;  // HexaBombs kept for the world's boss level

    static constexpr int kSwipeFrames = 12;        // frames a swipe of the map's strip takes
    static constexpr float kSwipeLength = 0.7f;    // share of the screen's width a swipe covers

    // `level`: the level to play from the world map, 15 w + k; 0 for the highest offered.
    // `campaign`: level after level from the map (AutoplayRoad, AutoplayShopper), not one level a run.
    // `aimError`: world units within which a touch aimed at the field lands; `seed` draws where.
    Autoplay(double rate = kDefaultRate, double delay = kDefaultDelay, int level = 0, bool campaign = false,
             double aimError = 0, std::uint64_t seed = 1);

    // This frame's pointer, from the screen as the last frame left it. In a
    // frame where a script moved the pointer the bot only watches.
    kv::PointerState next(kv::Runtime& rt, bool scriptActed = false);

    std::uint64_t taps() const { return taps_; }

private:
    struct Seen {
        std::weak_ptr<kv::Object> object;
        double since;
    };
    void look(kv::Runtime& rt, double now);
    std::optional<kv::Vec2> target(kv::Runtime& rt, double now) const;
    // The boss, once its bar shows it nearly down: a station about to ram the
    // planet costs more than any attacker.
    std::optional<kv::Vec2> bossToFinish(kv::Runtime& rt) const;
    std::optional<kv::Vec2> bossOnScreen(kv::Runtime& rt) const;
    std::optional<kv::Vec2> repairButton(kv::Runtime& rt) const;
    // A weapon armed with its button, waiting for its aiming touch.
    enum class Aiming { None, Cannon, Bomb };
    std::optional<kv::Vec2> weaponTap(kv::Runtime& rt, double now);
    std::optional<kv::Vec2> cannonAim(kv::Runtime& rt, double now) const;
    std::optional<kv::Vec2> bombAim(kv::Runtime& rt) const;
    // Whether a HexaBomb can be spent now: the boss's reserve kept, this level's share not used up.
    bool bombToSpare(kv::Runtime& rt);
    std::vector<kv::Vec2> attackersOnScreen() const;
    // What the weapons see: where each attacker is and what stopping it is worth
    // (debris, which never hurts the planet, is worth nothing to them).
    struct Sighting {
        kv::Vec2 at;
        float worth;
    };
    std::vector<Sighting> sightings() const;
    // The attacker to tap: the nearest to the planet that can hurt it, debris
    // only when nothing else is there to tap.
    std::optional<kv::Vec2> nearestTappable(kv::Runtime& rt, double now, bool debris) const;
    // Attackers that only the beam breaks (boss 3's spheres): never tapped;
    // the cannon fires across their way to the planet, else a shield stops them.
    static bool onlyTheBeamBreaks(const kv::Object& o);
    std::optional<kv::Vec2> beamOnlyAim(kv::Runtime& rt) const;
    bool beamOnlyThreat(kv::Runtime& rt) const;
    // Callisto's drones and capsules: they shoot from afar, so the bot taps
    // them before rocks that are still far out, and a pair of their lasers on
    // its way down raises a shield.
    static bool isShooter(const kv::Object& o);
    bool laserVolley(kv::Runtime& rt) const;
    bool empClose(kv::Runtime& rt, kv::Vec2 centre) const;
    std::optional<kv::Vec2> pressable(kv::Runtime& rt, const char* button) const;
    // The button that leads on from the screen shown, once looked at long enough.
    std::optional<kv::Vec2> routeTap(kv::Runtime& rt, double now);
    bool onTop(kv::Runtime& rt, const kv::Object& button, kv::Vec2 screen) const;
    float healthShown(kv::Runtime& rt) const;
    bool coveredByInterface(kv::Runtime& rt, kv::Vec2 screen) const;
    // The finger goes down; with `release`, it comes up in the next frame.
    kv::PointerState tapAt(kv::Vec2 screen, double now, bool release = true);
    // Where a finger aimed at a screen point of the field lands: within the aim
    // error of it, never on a button or panel the aim point was clear of.
    kv::Vec2 scattered(kv::Runtime& rt, kv::Vec2 screen);
    double nextRandom();  // uniform in [0, 1), from the bot's own seeded sequence
    // A finger dragged across the world map's strip, one frame at a time.
    std::optional<kv::Vec2> startSwipe(kv::Runtime& rt, int direction);
    kv::PointerState swipeStep();

    double interval_;
    double delay_;
    double aimError_;
    std::uint64_t random_;
    double lastTap_ = -1e9;
    double lastRepair_ = -1e9;
    bool holding_ = false;
    kv::Vec2 heldAt_{};
    std::uint64_t taps_ = 0;
    Aiming aiming_ = Aiming::None;
    double cannonReadySince_ = -1;
    int bombLevelScene_ = -1;  // the level whose share of HexaBombs is counted
    int bombsAtStart_ = 0, bombsAllowed_ = 0;
    std::string routeButton_;
    int routeScene_ = -1;
    double routeSeen_ = 0;
    AutoplayRoad road_;
    AutoplayShopper shopper_;
    int swipeFramesLeft_ = 0;
    kv::Vec2 swipeStep_{};
    // In the order the runtime lists them, never by address: the bot's choices
    // among equals must not depend on where the objects happen to live in memory.
    std::vector<std::pair<const kv::Object*, Seen>> seen_;
};
