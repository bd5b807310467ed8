#pragma once
// The autoplay bot's way to one level and back, from the world map on: on
// the map it swipes the strip to the world of the level it wants and presses
// that world's button; on the level select it presses the level's button,
// then play once the level has loaded; on the result screen it goes back to
// the map (past the closing page of the story, the first time the last boss
// falls), and there it stays: one level a run. A campaign goes on from the
// map to the next level (the same one after a loss), and on the won screen
// first watches the rewarded ad that pays the platinum again. An ad in the way is skipped
// where it can be. It reads only what the screens show: the buttons it can
// press and the lines on the map's pages.
#include <optional>
#include <string>

namespace kv {
class Runtime;
}

class AutoplayRoad {
public:
    // The levels a bot can be sent to: level k of world w is 15 w + k.
    static constexpr int kLastLevel = 90;

    // `level`: the level to play; 0 for the highest one the screens offer. A
    // level the screens do not offer yet gives way to the highest one they do.
    // `campaign`: level after level, never stopping at the map.
    explicit AutoplayRoad(int level = 0, bool campaign = false) : level_(level), campaign_(campaign) {}

    struct Move {
        std::string button;  // the button to press, or
        int swipe = 0;       // the map's strip to move a page on (+1) or back (-1)
    };
    // What to do on the screen shown; nothing on screens off this road, once
    // the level has been played, or while the screen is busy (an ad that
    // cannot be skipped, a level loading).
    std::optional<Move> next(kv::Runtime& rt);
    // Told of every button the bot has pressed on the road.
    void pressed(const std::string& button);

private:
    std::optional<Move> onWorldMap(kv::Runtime& rt) const;
    std::optional<Move> onLevelSelect(kv::Runtime& rt, int world) const;
    int wantedWorld(kv::Runtime& rt) const;

    int level_;
    bool campaign_;
    bool played_ = false;   // a result screen has been seen
    bool askedAd_ = false;  // the rewarded ad pressed for on this result screen
};
