#pragma once
// What the player sees when the store refuses a write: a banner across the top of the
// game's frame, in the game's panel colours with a red rim, naming what was not saved and
// why, for a few seconds after the latest failure. The session feeds it the store's error
// messages and draws it over each frame.
#include <string>

namespace kv {
class Canvas;
class Renderer;
}  // namespace kv

class SaveFailureNotice {
public:
    static constexpr double kShowSeconds = 8;  // after the latest failure, in unscaled time

    // A store error message ("cannot store preferences level, platino: database is locked ...").
    void report(const std::string& message, double now);
    bool any() const { return count_ > 0; }
    int count() const { return count_; }
    const std::string& firstMessage() const { return first_; }

    // Over the frame just painted, while the banner is due.
    void paint(kv::Renderer& renderer, double now);

    // The banner's lines for a message: what was not saved, and why.
    static std::string keysOf(const std::string& message);
    static std::string reasonOf(const std::string& message);

private:
    int count_ = 0;
    std::string first_;
    std::string keys_, reason_;
    double shownUntil_ = -1;
};
