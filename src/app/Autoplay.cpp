#include "app/Autoplay.h"
#include "app/AutoplayCampaign.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "bosses/Boss3Sphere.h"
#include "enemies/Capsule.h"
#include "enemies/CallistoDrone.h"
#include "content/SceneId.h"
#include "content/Tags.h"
#include "content/World.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayout.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/BossSceneKit.h"
#include "scenes/CombatScene.h"
#include "scenes/OutsidePanels.h"
#include "scenes/TutorialScene.h"
#include "scenes/WorldMapScene.h"
#include "state/SaturatingAdd.h"

namespace {
// What the bot treats as an attacker: what flies at the planet and breaks when tapped.
const char* const kAttackerTags[] = {tag::Enemy, tag::Diamond, tag::Debris, tag::EnemyTutorial};
// The names a player learns the in-level controls by.
const char* const kHealthGauge = CombatScene::kHealthSlider;
const char* const kRepairButton = CombatScene::kRepairButton;
// What the weapons show: the cannon's status under its button, the counters on them.
const char* const kCannonTurret = "HexaCannonGroup";
const char* const kBossTags[] = {tag::Boss, tag::Boss2};
constexpr float kHealthyGauge = 50;  // below it, one attacker close by is worth a shield

// The way from the first screen to the levels: per scene, the buttons that
// lead on, in the order a person meets them.
struct RouteStep {
    int scene;
    std::vector<const char*> buttons;
};
const RouteStep kRoute[] = {
    {scene::Intro, {"ButtonAceptoTerms", "ButtonAceptoPrivacy", "SkipButton"}},
    {scene::MainMenu, {"StartButton"}},
    {scene::Hub, {"letsGoButton"}},
    {scene::Tutorial, {TutorialScene::kOkButton}},  // the tutorial's last text
};

// Notices that can come up over any screen; a bot puts them away, as a
// person keen to play would: the update notice closed, the rate prompt put off.
const char* const kInTheWay[] = {OutsidePanels::kCloseUpdateButton, OutsidePanels::kRateLaterButton};

std::string textUnder(kv::Runtime& rt, const char* object, const char* child) {
    kv::Object* o = rt.findByName(object);
    kv::Object* c = o ? o->findChild(child) : nullptr;
    kv::Text* t = c && c->activeInHierarchy() ? c->getInChildren<kv::Text>() : nullptr;
    return t ? t->text : std::string();
}

int countOn(kv::Runtime& rt, const char* button) {
    std::string s = textUnder(rt, button, "Count");
    return s.empty() ? 0 : std::atoi(s.c_str());
}
}  // namespace

Autoplay::Autoplay(double rate, double delay, int level, bool campaign, double aimError, std::uint64_t seed)
    : interval_(1.0 / rate), delay_(delay), aimError_(aimError), random_(seed), road_(level, campaign),
      shopper_(campaign) {}

double Autoplay::nextRandom() {
    // splitmix64: the same numbers on every platform and standard library.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

kv::Vec2 Autoplay::scattered(kv::Runtime& rt, kv::Vec2 screen) {
    if (aimError_ <= 0) return screen;
    // Uniform over the disc of the aim error around the aim point.
    const double radius = aimError_ * std::sqrt(nextRandom());
    const double angle = 2 * 3.14159265358979323846 * nextRandom();
    const float pixels = static_cast<float>(radius) * rt.camera().pixelsPerUnit();  // the screen's y runs down
    const kv::Vec2 landed{screen.x + pixels * static_cast<float>(std::cos(angle)),
                          screen.y - pixels * static_cast<float>(std::sin(angle))};
    // A finger going for a rock beside the pause button takes care not to press it.
    return coveredByInterface(rt, landed) ? screen : landed;
}

kv::PointerState Autoplay::next(kv::Runtime& rt, bool scriptActed) {
    // People react in real time, whatever the game's clock does.
    double now = rt.time().unscaledTime;
    look(rt, now);
    if (scriptActed) {
        holding_ = false;
        return rt.pointer();
    }

    if (swipeFramesLeft_ > 0) return swipeStep();
    kv::PointerState p;
    p.screen = heldAt_;
    if (holding_) {
        // A tap: down in one frame, up in the next.
        holding_ = false;
        p.up = true;
        return p;
    }
    if (now - lastTap_ < interval_) return p;
    // A swipe's finger stays down; swipeStep moves it and lifts it.
    if (auto at = routeTap(rt, now)) return tapAt(*at, now, swipeFramesLeft_ == 0);
    if (now - lastRepair_ >= kRepairPatience)
        if (auto button = repairButton(rt)) {
            lastRepair_ = now;
            return tapAt(*button, now);
        }
    if (auto at = weaponTap(rt, now)) return tapAt(*at, now);
    if (auto at = target(rt, now)) return tapAt(scattered(rt, *at), now);
    return p;
}

// The screen point of a button a person could press now.
std::optional<kv::Vec2> Autoplay::pressable(kv::Runtime& rt, const char* name) const {
    kv::Object* o = rt.findByName(name);
    kv::Button* b = o && o->activeInHierarchy() ? o->get<kv::Button>() : nullptr;
    if (!b || !b->isInteractable()) return std::nullopt;
    auto frame = kv::UiLayout::frameOf(*o);
    if (!frame) return std::nullopt;
    return kv::UiLayout::canvasToScreen(rt.camera().screenSize).apply(frame->toCanvas.apply(frame->center()));
}

std::optional<kv::Vec2> Autoplay::routeTap(kv::Runtime& rt, double now) {
    std::optional<kv::Vec2> at;
    std::string name;
    for (const char* b : kInTheWay)
        if ((at = pressable(rt, b)) && onTop(rt, *rt.findByName(b), *at)) {
            name = b;
            break;
        }
    const bool inTheWay = !name.empty();
    const RouteStep* step = nullptr;
    for (const RouteStep& r : kRoute)
        if (!inTheWay && r.scene == rt.activeScene()) step = &r;
    if (step)
        for (const char* b : step->buttons)
            if ((at = pressable(rt, b)) && onTop(rt, *rt.findByName(b), *at)) {
                name = b;
                break;
            }
    std::optional<AutoplayRoad::Move> move;
    if (!step && !inTheWay) move = shopper_.next(rt);
    if (!step && !inTheWay && !move) move = road_.next(rt);
    if (move && !move->button.empty())
        if ((at = pressable(rt, move->button.c_str())) && onTop(rt, *rt.findByName(move->button), *at))
            name = move->button;
    if (move && move->swipe != 0) name = move->swipe > 0 ? "swipe on" : "swipe back";
    if (name.empty()) {
        routeButton_.clear();
        return std::nullopt;
    }
    if (routeButton_ != name || routeScene_ != rt.activeScene()) {
        routeButton_ = name;
        routeScene_ = rt.activeScene();
        routeSeen_ = now;
    }
    if (now - routeSeen_ < kLookAtScreen) return std::nullopt;
    routeSeen_ = now;  // a button still there after the press gets another look first
    if (move && move->swipe != 0) return startSwipe(rt, move->swipe);
    road_.pressed(name);
    shopper_.pressed(name);
    return at;
}

std::optional<kv::Vec2> Autoplay::startSwipe(kv::Runtime& rt, int direction) {
    kv::Object* strip = rt.findByName(WorldMapScene::kStrip);
    auto frame = strip ? kv::UiLayout::frameOf(*strip) : std::nullopt;
    if (!frame) return std::nullopt;
    const kv::Vec2 screen = rt.camera().screenSize;
    kv::Vec2 middle = kv::UiLayout::canvasToScreen(screen).apply(frame->toCanvas.apply(frame->center()));
    // Moving on to the next page, the finger goes from right to left.
    const float half = screen.x * kSwipeLength / 2 * static_cast<float>(direction);
    swipeFramesLeft_ = kSwipeFrames;
    swipeStep_ = {-2 * half / kSwipeFrames, 0};
    return kv::Vec2{middle.x + half, middle.y};
}

kv::PointerState Autoplay::swipeStep() {
    kv::PointerState p;
    p.screen = heldAt_;
    if (--swipeFramesLeft_ == 0) {
        p.up = true;
        return p;
    }
    heldAt_ += swipeStep_;
    p.screen = heldAt_;
    p.held = true;
    return p;
}

// Whether a tap at the point reaches the button, not a panel over it.
bool Autoplay::onTop(kv::Runtime& rt, const kv::Object& button, kv::Vec2 screen) const {
    kv::Vec2 at = kv::UiLayout::screenToCanvas(screen, rt.camera().screenSize);
    auto canvases = kv::UiCanvas::ordered(rt);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (kv::UiGraphic* g = (*it)->hit(at)) {
            for (const kv::Object* o = &g->object(); o; o = o->parent())
                if (o == &button) return true;
            return false;
        }
    return false;
}

float Autoplay::healthShown(kv::Runtime& rt) const {
    kv::Object* gauge = rt.findByName(kHealthGauge);
    auto* slider = gauge && gauge->activeInHierarchy() ? gauge->get<kv::Slider>() : nullptr;
    return slider ? slider->value() : 100.f;
}

std::vector<kv::Vec2> Autoplay::attackersOnScreen() const {
    std::vector<kv::Vec2> out;
    for (const auto& [o, seen] : seen_)
        if (!seen.object.expired()) out.push_back(o->position().xy());
    return out;
}

std::optional<kv::Vec2> Autoplay::weaponTap(kv::Runtime& rt, double now) {
    const kv::Camera& cam = rt.camera();
    auto onScreen = [&](kv::Vec2 world) -> std::optional<kv::Vec2> {
        kv::Vec2 s = cam.worldToScreen(world);
        if (coveredByInterface(rt, s)) return std::nullopt;
        return s;
    };
    // An armed weapon: the next touch aims it, where the attackers are now.
    if (aiming_ != Aiming::None) {
        Aiming armed = aiming_;
        aiming_ = Aiming::None;
        std::optional<kv::Vec2> aim = armed == Aiming::Cannon ? cannonAim(rt, now) : bombAim(rt);
        if (!aim) {
            auto all = attackersOnScreen();
            aim = all.empty() ? kv::Vec2{0, 4} : all.front();
        }
        if (auto s = onScreen(*aim)) return scattered(rt, *s);
        return scattered(rt, cam.worldToScreen({0, 4}));
    }

    const kv::Object* planet = rt.findWithTag(tag::Planet);
    kv::Vec2 centre = planet ? planet->position().xy() : kv::Vec2{};
    float close = 0;
    for (const Sighting& a : sightings())
        if (kv::Vec2::distance(a.at, centre) < kShieldThreat) close += a.worth;
    if ((close >= kShieldCrowd || (close > 0 && healthShown(rt) < kHealthyGauge) || beamOnlyThreat(rt) ||
         laserVolley(rt)) &&
        !empClose(rt, centre))
        if (textUnder(rt, ArsenalPanel::kShieldButton, "Status").empty())
            if (auto b = pressable(rt, ArsenalPanel::kShieldButton)) return b;

    if (textUnder(rt, ArsenalPanel::kCannonButton, "Status") == "READY") {
        if (cannonReadySince_ < 0) cannonReadySince_ = now;
        if (cannonAim(rt, now))
            if (auto b = pressable(rt, ArsenalPanel::kCannonButton)) {
                aiming_ = Aiming::Cannon;
                cannonReadySince_ = -1;
                return b;
            }
    } else {
        cannonReadySince_ = -1;
    }

    // One black hole at a time: none while a bomb flies or a hole is open.
    const bool bombBusy = rt.findWithTag(tag::HexaBomb) || rt.findWithTag(tag::BlackHoleRing);
    if (bombToSpare(rt) && !bombBusy && bombAim(rt))
        if (auto b = pressable(rt, ArsenalPanel::kBombButton)) {
            aiming_ = Aiming::Bomb;
            return b;
        }
    return std::nullopt;
}

// A world's boss level (and the tutorial, which teaches the bomb) takes what
// the bot has; before it, the bot keeps kBossBombs HexaBombs back for the boss
// (from the Moon on). What is above the reserve is shared out over the levels left before the
// boss, so the last, hardest ones get their part.
bool Autoplay::bombToSpare(kv::Runtime& rt) {
    const int bombs = countOn(rt, ArsenalPanel::kBombButton);
    if (bombs <= 0) return false;
    const int level = AutoplayCampaign::levelOfScene(rt, rt.activeScene());
    const int inWorld = level > 0 ? (level - 1) % kLevelsPerWorld + 1 : 0;
    if (inWorld == 0 || inWorld == kLevelsPerWorld || rt.activeScene() == scene::Tutorial) return true;
    if (bombLevelScene_ != rt.activeScene()) {
        // The level's first look at the button: its share of the spare bombs, rounded up.
        bombLevelScene_ = rt.activeScene();
        // The Earth's saucer falls to taps and missiles: nothing is kept for it.
        const int reserve = level < kLevelsPerWorld ? 0 : kBossBombs;
        const int spare = std::max(0, bombs - reserve), levelsLeft = kLevelsPerWorld - inWorld;
        // A stock near the int range (a store edited by hand) must not wrap the share negative.
        bombsAllowed_ = saturatingAdd(spare, levelsLeft - 1) / levelsLeft;
        bombsAtStart_ = bombs;
    }
    return saturatingAdd(bombsAtStart_, -bombs) < bombsAllowed_;
}

// The line from the turret through an attacker that crosses the most of them;
// a boss whenever one is there. None when no line is worth the shot yet.
std::optional<kv::Vec2> Autoplay::cannonAim(kv::Runtime& rt, double now) const {
    if (auto across = beamOnlyAim(rt)) return across;
    for (const char* tag : kBossTags)
        if (kv::Object* boss = rt.findWithTag(tag)) return boss->position().xy();
    kv::Object* turret = rt.findByName(kCannonTurret);
    if (!turret) return std::nullopt;
    kv::Vec2 from = turret->position().xy();
    auto all = sightings();
    std::optional<kv::Vec2> best;
    float bestCount = 0;
    for (const Sighting& c : all) {
        kv::Vec2 dir = (c.at - from).normalized();
        float n = 0;
        for (const Sighting& a : all) {
            kv::Vec2 d = a.at - from;
            float along = kv::Vec2::dot(d, dir);
            float aside = std::abs(d.x * dir.y - d.y * dir.x);
            if (along > 0 && aside < kBeamReach) n += a.worth;
        }
        if (n > bestCount) {
            bestCount = n;
            best = c.at;
        }
    }
    const bool waitedLong = cannonReadySince_ >= 0 && now - cannonReadySince_ >= kCannonPatience;
    if (bestCount >= kBeamCrowd || (bestCount > 0 && (waitedLong || cannonReadySince_ < 0))) return best;
    return std::nullopt;
}

// The middle of the densest group of attackers, a little towards the planet
// they fly at while the bomb is on its way; else a boss, whose hull the hole's
// ring reaches.
std::optional<kv::Vec2> Autoplay::bombAim(kv::Runtime& rt) const {
    const kv::Object* planet = rt.findWithTag(tag::Planet);
    kv::Vec2 centre = planet ? planet->position().xy() : kv::Vec2{};
    auto all = sightings();
    std::optional<kv::Vec2> best;
    float bestCount = kHoleCrowd - 0.5f;
    for (const Sighting& c : all) {
        kv::Vec2 sum{};
        float n = 0, weight = 0;
        for (const Sighting& a : all)
            if (kv::Vec2::distance(a.at, c.at) < kHoleReach && a.worth > 0) {
                sum += a.at * a.worth;
                weight += a.worth;
                n += a.worth;
            }
        if (n > bestCount) {
            bestCount = n;
            kv::Vec2 middle = sum / weight;
            best = middle + (centre - middle).normalized() * 0.5f;
        }
    }
    if (!best)
        for (const char* tag : kBossTags)
            if (kv::Object* boss = rt.findWithTag(tag)) return boss->position().xy();
    return best;
}

kv::PointerState Autoplay::tapAt(kv::Vec2 screen, double now, bool release) {
    kv::PointerState p;
    p.down = p.held = true;
    p.screen = screen;
    heldAt_ = screen;
    holding_ = release;
    lastTap_ = now;
    ++taps_;
    return p;
}

void Autoplay::look(kv::Runtime& rt, double now) {
    if (!rt.findByName(ArsenalPanel::kBombButton)) bombLevelScene_ = -1;  // off the levels: the next one shares anew
    const kv::Camera& cam = rt.camera();
    std::vector<std::pair<const kv::Object*, Seen>> still;
    for (const char* tag : kAttackerTags)
        for (kv::Object* o : rt.findAllWithTag(tag)) {
            kv::Vec2 s = cam.worldToScreen(o->position().xy());
            if (s.x < 0 || s.y < 0 || s.x > cam.screenSize.x || s.y > cam.screenSize.y) continue;
            auto it = std::find_if(seen_.begin(), seen_.end(), [o](const auto& e) { return e.first == o; });
            bool same = it != seen_.end() && it->second.object.lock().get() == o;
            still.emplace_back(o, same ? it->second : Seen{o->weak_from_this(), now});
        }
    seen_ = std::move(still);
    // The shields left, as the level's shield button counts them: what the shopper restocks on the map.
    if (std::string shields = textUnder(rt, ArsenalPanel::kShieldButton, "Count"); !shields.empty())
        shopper_.sawShields(std::atoi(shields.c_str()));
}

std::vector<Autoplay::Sighting> Autoplay::sightings() const {
    std::vector<Sighting> out;
    for (const auto& [o, seen] : seen_)
        if (!seen.object.expired())
            out.push_back({o->position().xy(), o->tag == tag::Diamond ? kDiamondWorth : o->tag == tag::Debris ? 0.f : 1.f});
    return out;
}

std::optional<kv::Vec2> Autoplay::target(kv::Runtime& rt, double now) const {
    if (auto boss = bossToFinish(rt)) return boss;
    if (auto at = nearestTappable(rt, now, false)) return at;
    if (auto at = nearestTappable(rt, now, true)) return at;
    // Nothing else to tap: the boss, once it is on screen.
    return bossOnScreen(rt);
}

std::optional<kv::Vec2> Autoplay::bossOnScreen(kv::Runtime& rt) const {
    const kv::Camera& cam = rt.camera();
    for (const char* tag : kBossTags)
        if (kv::Object* boss = rt.findWithTag(tag)) {
            kv::Vec2 s = cam.worldToScreen(boss->position().xy());
            bool onScreen = s.x >= 0 && s.y >= 0 && s.x <= cam.screenSize.x && s.y <= cam.screenSize.y;
            if (onScreen && !coveredByInterface(rt, s)) return s;
        }
    return std::nullopt;
}

std::optional<kv::Vec2> Autoplay::nearestTappable(kv::Runtime& rt, double now, bool debris) const {
    const kv::Object* planet = rt.findWithTag(tag::Planet);
    kv::Vec2 centre = planet ? planet->position().xy() : kv::Vec2{};
    std::optional<kv::Vec2> best;
    float bestDistance = 0;
    for (const auto& [o, seen] : seen_) {
        if (now - seen.since < delay_ || onlyTheBeamBreaks(*o) || (o->tag == tag::Debris) != debris) continue;
        kv::Vec2 at = o->position().xy();
        float d = kv::Vec2::distance(at, centre);
        // A shooter hurts the planet from where it is: as urgent as a rock this close.
        if (isShooter(*o)) d = std::min(d, kShooterUrgency);
        if (best && d >= bestDistance) continue;
        kv::Vec2 screen = rt.camera().worldToScreen(at);
        if (coveredByInterface(rt, screen)) continue;
        best = screen;
        bestDistance = d;
    }
    return best;
}

std::optional<kv::Vec2> Autoplay::bossToFinish(kv::Runtime& rt) const {
    kv::Object* track = rt.findByName(BossSceneKit::kBarTrack);
    if (!track || !track->activeInHierarchy()) return std::nullopt;
    for (kv::Object* part : track->children())
        if (auto* fill = part->get<kv::Image>())
            return fill->fillAmount <= kFinishBossBelow ? bossOnScreen(rt) : std::nullopt;
    return std::nullopt;
}

std::optional<kv::Vec2> Autoplay::repairButton(kv::Runtime& rt) const {
    kv::Object* gauge = rt.findByName(kHealthGauge);
    auto* slider = gauge && gauge->activeInHierarchy() ? gauge->get<kv::Slider>() : nullptr;
    if (!slider || slider->value() > kRepairBelow) return std::nullopt;
    kv::Object* button = rt.findByName(kRepairButton);
    if (!button || !button->activeInHierarchy()) return std::nullopt;
    auto frame = kv::UiLayout::frameOf(*button);
    if (!frame) return std::nullopt;
    return kv::UiLayout::canvasToScreen(rt.camera().screenSize).apply(frame->toCanvas.apply(frame->center()));
}

// A button or panel over an attacker would take the tap; a person taps something else.
bool Autoplay::coveredByInterface(kv::Runtime& rt, kv::Vec2 screen) const {
    kv::Vec2 at = kv::UiLayout::screenToCanvas(screen, rt.camera().screenSize);
    for (kv::UiCanvas* c : kv::UiCanvas::ordered(rt))
        if (c->hit(at)) return true;
    return false;
}

bool Autoplay::onlyTheBeamBreaks(const kv::Object& o) { return o.get<Boss3Sphere>() != nullptr; }

// Halfway down the way of the first such attacker to the planet: the beam,
// there a second after the touch and for a while, lies across its path (and,
// from the turret, runs on to the boss that launched it).
std::optional<kv::Vec2> Autoplay::beamOnlyAim(kv::Runtime& rt) const {
    const kv::Object* planet = rt.findWithTag(tag::Planet);
    kv::Vec2 centre = planet ? planet->position().xy() : kv::Vec2{};
    for (const auto& [o, seen] : seen_)
        if (!seen.object.expired() && onlyTheBeamBreaks(*o)) {
            kv::Vec2 at = o->position().xy();
            kv::Vec2 way = centre - at;
            float surface = CombatScene::kPlanetRadius + kBeamOnlyMargin;
            if (way.length() <= surface) return std::nullopt;
            return at + way.normalized() * ((way.length() - surface) / 2);
        }
    return std::nullopt;
}

// One close to the planet with no beam on the way: worth a shield.
bool Autoplay::beamOnlyThreat(kv::Runtime& rt) const {
    if (rt.findWithTag(tag::Beam)) return false;
    const kv::Object* planet = rt.findWithTag(tag::Planet);
    kv::Vec2 centre = planet ? planet->position().xy() : kv::Vec2{};
    for (const auto& [o, seen] : seen_)
        if (!seen.object.expired() && onlyTheBeamBreaks(*o) &&
            kv::Vec2::distance(o->position().xy(), centre) < kBeamOnlyShieldAt)
            return true;
    return false;
}

// An EMP charge about to land breaks any shield raised now: keep the shield for after.
bool Autoplay::empClose(kv::Runtime& rt, kv::Vec2 centre) const {
    for (kv::Object* emp : rt.findAllWithTag(tag::Emp))
        if (kv::Vec2::distance(emp->position().xy(), centre) < kShieldThreat) return true;
    return false;
}

bool Autoplay::isShooter(const kv::Object& o) { return o.get<CallistoDrone>() || o.get<Capsule>(); }

// Small lasers on their way down to the planet, close enough that a shield
// raised now stands before they land: a pair of them is worth one.
bool Autoplay::laserVolley(kv::Runtime& rt) const {
    const kv::Object* planet = rt.findWithTag(tag::Planet);
    kv::Vec2 centre = planet ? planet->position().xy() : kv::Vec2{};
    int coming = 0;
    for (kv::Object* laser : rt.findAllWithTag(tag::SmallLaser)) {
        kv::Vec2 at = laser->position().xy();
        kv::Vec2 way = laser->rotation().rotate({0, -1, 0}).xy();  // a laser flies along its own down
        kv::Vec2 toPlanet = centre - at;
        float along = kv::Vec2::dot(toPlanet, way);
        float aside = std::abs(toPlanet.x * way.y - toPlanet.y * way.x);
        if (along > 0 && aside < CombatScene::kPlanetRadius && toPlanet.length() < kLaserThreat) ++coming;
    }
    return coming >= kLaserVolley;
}
