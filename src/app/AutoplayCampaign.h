#pragma once
// The record keeper and referee of a campaign: the autoplay bot playing the
// whole game from a fresh store, level after level (AutoplayRoad and
// AutoplayShopper in campaign mode). It watches the scenes, never the bot:
// each level attempt, from its level's scene to the result screen and back
// to the map, becomes one JSON record (printed as a line and put in the
// trace as an "attempt" event), and it ends the campaign with a reason when
// `level` reaches 90, when the tries are used up, when the next level has no
// scene in this game yet, or when the bot has been stuck off any level for
// kStuckSeconds. The last record, a "campaign" event, tells how it ended.
// Each attempt's record also tells what it cost: the planet's health lost,
// the platinum paid in the level (repairs and the like), and the HexaBombs
// and shield charges it used.
#include <functional>
#include <optional>
#include <string>
#include "nlohmann/json.hpp"

namespace kv {
class Runtime;
}

class AutoplayCampaign {
public:
    static constexpr int kDefaultTries = 300;
    // Game seconds off any level, or in one, before the campaign counts as stuck (a level takes 80-300 s).
    static constexpr double kStuckSeconds = 900;

    enum class End { Finished, TriesUsed, NoScene, Stuck, OutOfTime };

    // `print`: where each record goes as a line (stdout in a run); null for none.
    explicit AutoplayCampaign(int tries = kDefaultTries, std::function<void(const std::string&)> print = {});

    // After every frame: records attempts, and decides whether the campaign is over.
    void watch(kv::Runtime& rt);
    bool over() const { return end_.has_value(); }
    // Ends the campaign from outside (the run's seconds ran out); no-op once over.
    void stop(kv::Runtime& rt, End why, const std::string& reason);
    std::optional<End> end() const { return end_; }
    const std::string& reason() const { return reason_; }
    int tries() const { return tries_; }

    // The level (1-90) a level scene plays, from the cross-scene selection of shared scenes; 0 for other scenes.
    static int levelOfScene(kv::Runtime& rt, int scene);
    // The scene of level 1-90; -1 out of range.
    static int sceneOfLevel(int level);

private:
    void record(kv::Runtime& rt);
    void watchPlanet(kv::Runtime& rt);
    void emit(const std::string& ev, nlohmann::json fields);
    static nlohmann::json holdings(kv::Runtime& rt);

    int maxTries_;
    std::function<void(const std::string&)> print_;
    int tries_ = 0;
    int lastScene_ = -1;
    double sceneSince_ = 0;
    double progressSince_ = 0;  // game time of the last level start or result
    // The attempt under way: its level, its scene's start, and its result once shown.
    int level_ = 0;
    int levelScene_ = -1;
    double levelStart_ = 0;
    double levelSeconds_ = 0;
    std::optional<bool> won_;
    int plWon_ = 0, hxWon_ = 0;
    // What the attempt cost: the planet's health lost (before repairs made it good) and the
    // platinum paid in the level, from the balance at its start and at its result.
    long long damage_ = 0;
    int lastHealth_ = -1;
    long long platinumAtStart_ = 0, spent_ = 0;
    // The HexaBombs and shield charges the attempt used, from the stocks at its start and at its result.
    long long bombsAtStart_ = 0, shieldsAtStart_ = 0, bombsUsed_ = 0, shieldsUsed_ = 0;
    std::optional<End> end_;
    std::string reason_;
};
