/*
 * Turns the JSON text of one world's level file into a WorldLevelData, or into one error line with
 * the path, the entry and the problem. load() reads the text under a size cap and passes it to
 * parse(), which has a Checker walk the document from the top down. Each step extends an entry
 * path such as levels[2].waves[0].rate and throws a Refusal at the first problem, which parse()
 * catches. A caller therefore gets either a complete, checked result or none.
 */
#include "level/LevelData.h"
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>
#include "content/DataRoot.h"
#include "content/SceneId.h"
#include "content/SpawnerTemplates.h"
#include "content/WorldLevels.h"
#include "platform/core/BoundedFile.h"

using nlohmann::json;

namespace {

// Thrown inside the checker only; load() turns it into the one-line error.
struct Refusal {
    std::string entry;
    std::string problem;
};

// Being [[noreturn]], it lets the checks stand as plain guards: the code after one may rely on the
// condition without an else branch.
[[noreturn]] void refuse(const std::string& entry, const std::string& problem) { throw Refusal{entry, problem}; }

// The reference points into obj, so the parsed document must outlive it. Callers test is_object()
// first, so that a wrong type is reported as such and not as a missing key.
const json& member(const json& obj, const std::string& entry, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) refuse(entry.empty() ? key : entry + "." + key, "missing");
    return *it;
}

// An empty entry stands for the top of the document: join("", "levels") gives "levels",
// join("levels[0]", "waves") gives "levels[0].waves".
std::string join(const std::string& entry, const char* key) { return entry.empty() ? key : entry + "." + key; }
// The index is the zero-based place in the list, not the level number: an Earth file that begins
// with level 2 has it at levels[0].
std::string at(const std::string& entry, std::size_t i) { return entry + "[" + std::to_string(i) + "]"; }

// Bounds are checked on the double, before it narrows to a float.
float boundedNumber(const json& v, const std::string& entry, double low, double high, const std::string& unit) {
    if (!v.is_number()) refuse(entry, "not a number");
    double d = v.get<double>();
    // A NaN would pass the range test below, because both of its comparisons would be false.
    if (!std::isfinite(d)) refuse(entry, "not a finite number");
    if (d < low || d > high) {
        std::ostringstream range;
        range << "must be from " << low << " to " << high << " " << unit;
        refuse(entry, range.str());
    }
    return static_cast<float>(d);
}

// Which spawner a template list feeds: the world spawner's lists hold attackers,
// the diamond-and-debris spawner's diamonds and debris.
enum class Role { Attacker, DiamondOrDebris, Either };

// Either leaves the switch and reaches the last return, which takes both kinds. roleName() has the
// same shape and words the refusal, so a new role needs a case in both.
bool plays(Role role, const std::string& name) {
    switch (role) {
    case Role::Attacker: return templates::isAttacker(name);
    case Role::DiamondOrDebris: return templates::isDiamondOrDebris(name);
    case Role::Either: break;
    }
    return templates::isAttacker(name) || templates::isDiamondOrDebris(name);
}

const char* roleName(Role role) {
    switch (role) {
    case Role::Attacker: return "not an attacker";
    case Role::DiamondOrDebris: return "not a diamond or debris";
    case Role::Either: break;
    }
    return "not an attacker, diamond or debris";
}

// Checks and builds in the same pass, for one world: the world decides the first level, and
// whether placed tables, debris tables and a level's own template sets are required or refused.
class Checker {
public:
    Checker(World w, const LevelData::TemplateCheck& exists) : world_(w), exists_(exists) {}

    // Keys it does not look up are ignored, so a misspelt optional key, such as one for
    // timeBetweenWaves, leaves the default of 5 seconds.
    WorldLevelData read(const json& root) {
        if (!root.is_object()) refuse("(top)", "not an object");
        WorldLevelData d;
        d.world = world_;
        // operator[] on a const json must not be given an absent key, so contains() has to come
        // first.
        if (root.contains("timeBetweenWaves"))
            d.timeBetweenWaves = boundedNumber(root["timeBetweenWaves"], "timeBetweenWaves", 0,
                                               LevelDataLimits::kMaxTimeBetweenWaves, "seconds");
        d.spawnPoints = spawnPoints(member(root, "", "spawnPoints"), "spawnPoints");
        d.enemiesToUse = templates(member(root, "", "enemiesToUse"), "enemiesToUse", Role::Attacker);
        d.enemiesBySkin = skinSets(member(root, "", "enemiesBySkin"), "enemiesBySkin");
        if (root.contains("spawnPointsOf")) {
            const json& own = root["spawnPointsOf"];
            if (!own.is_object()) refuse("spawnPointsOf", "not an object");
            for (auto it = own.begin(); it != own.end(); ++it) {
                std::string entry = join("spawnPointsOf", it.key().c_str());
                // Either, because this one table holds points for attackers as well as for
                // diamonds and debris.
                checkTemplate(it.key(), entry, Role::Either);
                d.spawnPointsOf[it.key()] = spawnPoints(it.value(), entry);
            }
        }

        const json& levels = member(root, "", "levels");
        if (!levels.is_array()) refuse("levels", "not a list");
        std::set<int> seen;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            LevelTables t = tables(levels[i], at("levels", i), true);
            // The set remembers the levels read so far. If the entries at indexes 1 and 4 both say
            // level 3, the second is refused as levels[4].level.
            if (!seen.insert(t.level).second) refuse(at("levels", i) + ".level", "level " + std::to_string(t.level) + " listed twice");
            d.levels.push_back(std::move(t));
        }
        // Together with the range check in tables() and the duplicate check above, this leaves
        // exactly one table per level: thirteen for Earth's 2-14.
        for (int k = LevelData::firstLevel(world_); k <= kWaveLevelsPerWorld; ++k)
            if (!seen.count(k)) refuse("levels", "level " + std::to_string(k) + " missing");
        // The file may list its levels in any order; users of the list get them ascending.
        std::sort(d.levels.begin(), d.levels.end(), [](auto& a, auto& b) { return a.level < b.level; });

        // A sharedLevelScene of 0 or more means the levels share a scene. The placed tables are
        // then required, and refused for other worlds.
        bool shared = sharedLevelScene(world_) >= 0;
        if (shared) d.placed = tables(member(root, "", "placed"), "placed", false);
        else if (root.contains("placed")) refuse("placed", "only worlds whose levels share one scene have placed tables");
        return d;
    }

private:
    std::vector<kv::Vec3> spawnPoints(const json& v, const std::string& entry) {
        if (!v.is_array()) refuse(entry, "not a list");
        if (v.empty()) refuse(entry, "empty: a spawner needs at least one spawn point");
        std::vector<kv::Vec3> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& p = v[i];
            // The size is settled before coordinate() runs, since indexing a const json array does
            // not check its bounds.
            if (!p.is_array() || p.size() < 2 || p.size() > 3) refuse(at(entry, i), "expected [x, y] or [x, y, z]");
            auto coordinate = [&](std::size_t axis) {
                return boundedNumber(p[axis], at(entry, i), -LevelDataLimits::kMaxReach, LevelDataLimits::kMaxReach,
                                     "world units from the planet");
            };
            // A point without a third number lies at z 0: [3, 9] becomes (3, 9, 0), while [17, 0]
            // is refused because 17 is over kMaxReach.
            kv::Vec3 pos{coordinate(0), coordinate(1), 0};
            if (p.size() == 3) pos.z = coordinate(2);
            out.push_back(pos);
        }
        return out;
    }

    // Existence is tested first, so an unknown name is reported as unknown and not as the wrong
    // kind. exists_ must hold a callable: an empty std::function throws an exception that parse()
    // does not catch.
    void checkTemplate(const std::string& name, const std::string& entry, Role role) {
        if (!exists_(name)) refuse(entry, "no template named " + name);
        if (!plays(role, name)) refuse(entry, name + " is " + roleName(role));
    }

    // Order and repeated names are kept as the file gives them.
    std::vector<std::string> templates(const json& v, const std::string& entry, Role role) {
        if (!v.is_array()) refuse(entry, "not a list");
        if (v.empty()) refuse(entry, "empty: a spawner needs at least one template");
        std::vector<std::string> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string()) refuse(at(entry, i), "not a template name");
            std::string name = v[i].get<std::string>();
            checkTemplate(name, at(entry, i), role);
            out.push_back(std::move(name));
        }
        return out;
    }

    // The place in the outer list is the skin slot, so the count must match exactly; one list
    // fewer would leave a slot without templates.
    std::array<std::vector<std::string>, Player::kEquippableSkins> skinSets(const json& v, const std::string& entry) {
        std::array<std::vector<std::string>, Player::kEquippableSkins> sets;
        if (!v.is_array() || v.size() != sets.size()) refuse(entry, "needs one template list per skin slot 0-5");
        for (std::size_t i = 0; i < sets.size(); ++i) sets[i] = templates(v[i], at(entry, i), Role::Attacker);
        return sets;
    }

    std::vector<Wave> waves(const json& v, const std::string& entry) {
        if (!v.is_array()) refuse(entry, "not a list");
        if (v.empty()) refuse(entry, "empty: a level needs at least one wave");
        if (v.size() > LevelDataLimits::kMaxWaves)
            refuse(entry, "more than " + std::to_string(LevelDataLimits::kMaxWaves) + " waves");
        std::vector<Wave> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& w = v[i];
            std::string e = at(entry, i);
            if (!w.is_object()) refuse(e, "not a wave");
            Wave wave;
            const json& name = member(w, e, "name");
            if (!name.is_string()) refuse(join(e, "name"), "not a text");
            wave.name = name.get<std::string>();
            const json& count = member(w, e, "count");
            // A whole number written as 5.0 is a floating-point value in JSON terms and is
            // refused; 0 is accepted. The bounds are tested as long long, so a number too large
            // for an int is refused before get<int>() narrows it.
            if (!count.is_number_integer() || count.get<long long>() < 0 || count.get<long long>() > LevelDataLimits::kMaxCount)
                refuse(join(e, "count"), "must be a whole number from 0 to " + std::to_string(LevelDataLimits::kMaxCount));
            wave.count = count.get<int>();
            // 1 / rate is the pause after each spawn: a rate near 0 stalls the wave.
            wave.rate = boundedNumber(member(w, e, "rate"), join(e, "rate"), LevelDataLimits::kMinRate,
                                      LevelDataLimits::kMaxRate, "spawns a second");
            // Count and rate can each be in range and still make too long a wave: 500 at 0.5 a
            // second takes 1000 seconds and is refused, 500 at 1 a second takes 500 and passes.
            // kMinRate has already ruled out a division by zero.
            if (wave.count / static_cast<double>(wave.rate) > LevelDataLimits::kMaxWaveSeconds)
                refuse(e, "count / rate is more than " + std::to_string(static_cast<int>(LevelDataLimits::kMaxWaveSeconds)) +
                              " seconds of spawning");
            out.push_back(std::move(wave));
        }
        return out;
    }

    // numbered is true for an entry of "levels" and false for "placed", which has no level key and
    // keeps level 0.
    LevelTables tables(const json& v, const std::string& entry, bool numbered) {
        if (!v.is_object()) refuse(entry, "not an object");
        LevelTables t;
        if (numbered) {
            const json& k = member(v, entry, "level");
            int first = LevelData::firstLevel(world_);
            if (!k.is_number_integer() || k.get<long long>() < first || k.get<long long>() > kWaveLevelsPerWorld)
                refuse(join(entry, "level"), "must be a level from " + std::to_string(first) + " to " +
                                                 std::to_string(kWaveLevelsPerWorld));
            t.level = k.get<int>();
        }
        t.waves = waves(member(v, entry, "waves"), join(entry, "waves"));
        for (const char* key : {"enemiesToUse", "enemiesBySkin"}) {
            if (!v.contains(key)) continue;
            // Levels that share a scene use the world's sets, so a set of their own is refused
            // rather than silently ignored.
            if (!numbered || sharedLevelScene(world_) >= 0)
                refuse(join(entry, key), "only levels with a scene of their own have their own template sets");
            // key is a const char*, so it becomes a std::string to compare the text and not the
            // addresses.
            if (std::string(key) == "enemiesToUse") t.enemiesToUse = templates(v[key], join(entry, key), Role::Attacker);
            else t.enemiesBySkin = skinSets(v[key], join(entry, key));
        }
        if (worldDef(world_).hasDebrisSpawner) {
            const json& debris = member(v, entry, "debris");
            std::string e = join(entry, "debris");
            if (!debris.is_object()) refuse(e, "not an object");
            DebrisTables dt;
            dt.enemies = templates(member(debris, e, "enemies"), join(e, "enemies"), Role::DiamondOrDebris);
            dt.waves = waves(member(debris, e, "waves"), join(e, "waves"));
            t.debris = std::move(dt);
        } else if (v.contains("debris")) {
            refuse(join(entry, "debris"), "Earth levels have no diamond-and-debris spawner");
        }
        return t;
    }

    World world_;
    // Only a reference: the callable must outlive the Checker. parse() meets this by using a
    // temporary Checker within one statement.
    const LevelData::TemplateCheck& exists_;
};

}  // namespace

// The pointer leads into levels and is good only while that vector stays unchanged. A level not
// listed, such as Earth's 1, gives null; the placed tables are not searched.
const LevelTables* WorldLevelData::level(int k) const {
    for (auto& t : levels)
        if (t.level == k) return &t;
    return nullptr;
}

std::string LevelData::directory() { return DataRoot::folder(); }

std::string LevelData::pathFor(World w, const std::string& dir) {
    return dir + "/" + levelFileStem(w) + ".json";
}

// firstLevelScene is the scene of level 1: were it 10, level 3 would be scene 12. A world without
// one gets its shared scene whatever k is; k itself is not checked.
int LevelData::sceneOfLevel(World w, int k) {
    const WorldDef& d = worldDef(w);
    return d.firstLevelScene > 0 ? d.firstLevelScene + (k - 1) : d.sharedLevelScene;
}

std::optional<WorldLevelData> LevelData::load(World w, const std::string& path, const TemplateCheck& templateExists,
                                              std::string& error) {
    // The folder comes from the command line too: a pipe or a device there must not hang the game.
    std::string text, reason;
    if (!kv::readBoundedFile(path, kMaxFileBytes, text, reason)) {
        error = path + ": cannot read the level data file: " + reason;
        return std::nullopt;
    }
    return parse(w, text, path, templateExists, error);
}

std::optional<WorldLevelData> LevelData::parse(World w, const std::string& text, const std::string& path,
                                               const TemplateCheck& templateExists, std::string& error) {
    // The false turns off the parser's exceptions, so bad text comes back as a discarded value and
    // is tested for below.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = path + ": not valid JSON";
        return std::nullopt;
    }
    try {
        // The Checker works on references into root, which stays alive until the read is done.
        // error is written only on failure, so test the returned optional and not the string.
        WorldLevelData d = Checker(w, templateExists).read(root);
        d.file = path;
        return d;
    } catch (const Refusal& r) {
        error = path + ": " + r.entry + ": " + r.problem;
        return std::nullopt;
    }
}
