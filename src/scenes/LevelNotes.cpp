/*
 * Turns a level's tables into a short hint for the player. line answers boss levels from the boss
 * table; for the others it names the waves and kinds of attacker, then adds one closing remark,
 * the first that applies out of a new kind, the moon, EMP charges and the head count. load fetches
 * the tables that line reads, and a caller may pass null when that fails.
 */
#include "scenes/LevelNotes.h"
#include <array>
#include <string_view>
#include <vector>
#include "content/BossTable.h"
#include "content/TemplateNames.h"
#include "level/LevelData.h"
#include "scenes/CombatLook.h"

namespace {

// What a level sends, from the mildest to the fiercest, with what the player should know of each.
struct Kind {
    const char* prefix;  // a template's name, or the start of the names of its skins
    const char* plural;
    const char* tip;
    // Null for everything but rocks, which is also how line tells the two groups apart.
    const char* colour;  // rocks: listed together by colour
};
// The order matters: kinds are listed in it, and when several are new the first one here is
// announced.
const Kind kKinds[] = {
    {templates::GreenAsteroid, "green rocks", "one tap each", "green"},
    {templates::YellowAsteroid, "yellow rocks", "two taps each", "yellow"},
    {templates::OrangeAsteroid, "orange rocks", "three taps each", "orange"},
    {templates::RedAsteroid, "red rocks", "four taps each", "red"},
    {templates::CallistoDrone, "drones", "they stop to fire lasers at the planet", nullptr},
    {templates::Capsule, "capsules", "they hang back and fire green lasers", nullptr},
    {templates::Diamond, "diamonds", "twenty taps each, and a missile takes only a fifth", nullptr},
    {templates::BigDebris, "big debris", "it splits in two when broken", nullptr},
    {templates::SmallDebris, "small debris", "it rests where it lands until broken", nullptr},
};
constexpr std::size_t kKindCount = std::size(kKinds);
using KindSet = std::array<bool, kKindCount>;

// Marks the kinds a level can send. The level's own enemy list replaces the world's when it has
// one, while debris names are added on top.
KindSet kindsOf(const WorldLevelData& data, const LevelTables& level) {
    KindSet set{};
    auto mark = [&set](const std::string& name) {
        for (std::size_t i = 0; i < kKindCount; ++i)
            if (std::string_view(name).starts_with(kKinds[i].prefix)) set[i] = true;
    };
    for (const std::string& n : level.enemiesToUse ? *level.enemiesToUse : data.enemiesToUse) mark(n);
    if (level.debris)
        for (const std::string& n : level.debris->enemies) mark(n);
    return set;
}

// Adds up the counts of both sets of waves: waves of 5 and 8 with a debris wave of 2 make 15.
int attackers(const LevelTables& level) {
    int n = 0;
    for (const Wave& w : level.waves) n += w.count;
    if (level.debris)
        for (const Wave& w : level.debris->waves) n += w.count;
    return n;
}

// Joins as in a sentence: "a", "a and b", "a, b and c". An empty list gives an empty string.
std::string listed(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
        out += parts[i];
    }
    return out;
}

// The boss's name and the second sentence of its caption (the first says only that it comes).
std::string bossLine(World w) {
    const BossDef& boss = bossOfWorld(w);
    std::string_view caption = boss.caption;
    // Cuts the first sentence, and the next step cuts whatever follows the second: "It comes. It
    // fires. Run now." leaves "It fires." A caption of a single sentence is kept whole.
    if (const std::size_t first = caption.find(". "); first != std::string_view::npos) caption.remove_prefix(first + 2);
    if (const std::size_t end = caption.find(". "); end != std::string_view::npos) caption = caption.substr(0, end + 1);
    return "Boss level: the " + std::string(boss.name) + ". " + std::string(caption);
}

}  // namespace

std::string LevelNotes::line(World w, int levelInWorld, const WorldLevelData* data) {
    // Comes before data is touched, so a boss level gets its line even when data is null.
    if (levelInWorld >= kLevelsPerWorld) return bossLine(w);
    const LevelTables* level = data ? data->level(levelInWorld) : nullptr;
    if (!level) return "";
    const KindSet kinds = kindsOf(*data, *level);
    std::vector<std::string> colours, others;
    for (std::size_t i = 0; i < kKindCount; ++i) {
        if (!kinds[i]) continue;
        if (kKinds[i].colour) colours.push_back(kKinds[i].colour);
        else others.push_back(kKinds[i].plural);
    }
    // Green and yellow rocks plus drones read "green and yellow rocks, with drones"; without rocks
    // the other kinds stand alone.
    std::string what = colours.empty() ? listed(others) : listed(colours) + " rocks";
    if (!colours.empty() && !others.empty()) what += ", with " + listed(others);
    // Counts the main waves only; debris waves add to the attackers total but not to this number.
    const std::size_t waves = level->waves.size();
    std::string out = std::to_string(waves) + (waves == 1 ? " wave of " : " waves of ") + what + ". ";

    // Then the one thing most worth knowing: what is new, the moon, the charges, or how many.
    const LevelTables* before = data->level(levelInWorld - 1);
    // With no tables for the level before there is nothing to compare, so no kind is called new.
    if (before) {
        const KindSet old = kindsOf(*data, *before);
        for (std::size_t i = 0; i < kKindCount; ++i)
            if (kinds[i] && !old[i]) return out + "New here: " + kKinds[i].plural + ", " + kKinds[i].tip + ".";
    }
    const CombatLook& look = CombatLook::of(w);
    // Said only where the moon first appears, not again on each level it stays.
    if (look.moonIn(levelInWorld) && !(before && look.moonIn(levelInWorld - 1)))
        return out + "The moon circles the planet here and breaks whatever it meets.";
    // Reached on levels 3, 6, 9 and 12 when neither remark above has already returned.
    if (worldDef(w).launchesEmpCharges && levelInWorld % 3 == 0)
        return out + "EMP charges fall too: break one before it knocks out your shields.";
    const int n = attackers(*level);
    // The comparison is made only when the total went up; an equal or smaller one gets the plain
    // count below.
    if (before && n > attackers(*before))
        return out + std::to_string(n) + " attackers in all, up from " + std::to_string(attackers(*before)) + ".";
    return out + std::to_string(n) + " attackers in all.";
}

std::optional<WorldLevelData> LevelNotes::load(World w) {
    // Filled by the loader but not passed on: a failed load reaches the caller only as an empty
    // result.
    std::string error;
    // Every name counts as a template: the note only reads the tables' names.
    return LevelData::load(w, LevelData::pathFor(w, LevelData::directory()), [](const std::string&) { return true; }, error);
}
