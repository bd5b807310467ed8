/*
 * Keeps the latest store failure as two pieces of text and paints them as a banner until a
 * deadline passes. Reporting splits the message into keys and reason once, so painting only lays
 * out stored strings. The report and the paint must be given times from the same clock, since the
 * deadline set by one is compared by the other. The painter has to run after the frame's own
 * drawing, or the frame would cover the banner.
 */
#include "app/SaveFailureNotice.h"
#include <string>
#include <vector>
#include "content/Palette.h"
#include "platform/render/Canvas.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"

namespace {
// At the UI's reference size (1080 wide); scaled to the frame.
constexpr float kReferenceWidth = 1080;
constexpr float kMargin = 30, kPadding = 28, kCorner = 22, kRim = 4;
constexpr float kTitlePx = 48, kBodyPx = 36, kLineGap = 10;
constexpr const char* kTitle = "Progress not saved";
constexpr const char* kUndone = "That change was undone: nothing is half saved.";

// The message's parts: "cannot store preference[s] KEYS: REASON (note)".
constexpr const char* kPrefixes[] = {"cannot store preferences ", "cannot store preference ",
                                     "cannot delete preference "};

std::string afterPrefix(const std::string& message) {
    // The space ending each prefix keeps the singular form from matching a plural message, so the
    // order of the list does not matter.
    for (const char* p : kPrefixes)
        if (message.rfind(p, 0) == 0) return message.substr(std::char_traits<char>::length(p));
    return message;
}

// Cut to the width with an ellipsis, at a character boundary of the UTF-8 text.
std::string fitted(kv::Renderer& r, std::string text, float px, bool bold, float width) {
    if (r.measureText(text, px, bold).x <= width) return text;
    while (!text.empty()) {
        text.pop_back();
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        // The dots are measured along with the text, so the result fits with them included. When
        // not even the bare dots fit, the result is empty.
        if (r.measureText(text + "...", px, bold).x <= width) return text + "...";
    }
    return text;
}
}  // namespace

// For "cannot store preferences level, platino: database is locked (note)" this gives "level,
// platino". Without a ": " there are no keys, and the banner shows the reason alone.
std::string SaveFailureNotice::keysOf(const std::string& message) {
    const std::string rest = afterPrefix(message);
    const auto colon = rest.find(": ");
    return colon == std::string::npos ? std::string() : rest.substr(0, colon);
}

// The same message gives "database is locked": the text after the first ": ", cut at the first "
// (". Without a ": " the whole remainder is taken as the reason.
std::string SaveFailureNotice::reasonOf(const std::string& message) {
    const std::string rest = afterPrefix(message);
    const auto colon = rest.find(": ");
    std::string reason = colon == std::string::npos ? rest : rest.substr(colon + 2);
    const auto note = reason.find(" (");
    return note == std::string::npos ? reason : reason.substr(0, note);
}

void SaveFailureNotice::report(const std::string& message, double now) {
    // Only the first message is kept whole, while the banner follows the latest. A report at 10
    // sets the deadline to 18, and another at 15 moves it to 23.
    if (count_++ == 0) first_ = message;
    keys_ = keysOf(message);
    reason_ = reasonOf(message);
    shownUntil_ = now + kShowSeconds;
}

void SaveFailureNotice::paint(kv::Renderer& renderer, double now) {
    if (now > shownUntil_) return;
    const kv::PixelRect vp = kv::Letterbox::fit(renderer.outputSize());
    renderer.setViewport(vp);
    renderer.setClip(nullptr);
    // In a frame 540 wide the scale is 0.5: the margin is 15, the banner 510 wide and the room for
    // text 482.
    const float s = static_cast<float>(vp.w) / kReferenceWidth;
    const float width = vp.w - 2 * kMargin * s, inner = width - 2 * kPadding * s;
    const std::vector<std::string> body = {
        fitted(renderer, keys_.empty() ? reason_ : "Not stored: " + keys_, kBodyPx * s, false, inner),
        fitted(renderer, keys_.empty() ? std::string() : "Reason: " + reason_, kBodyPx * s, false, inner),
        fitted(renderer, kUndone, kBodyPx * s, false, inner)};
    const float titleH = renderer.measureText(kTitle, kTitlePx * s, true).y;
    // One sample height serves every body line, so a blank reason line takes the same room as a
    // full one and the banner's height does not depend on the message.
    const float bodyH = renderer.measureText("Ag", kBodyPx * s, false).y;
    // Three body lines bring three gaps: one under the title and two between the lines.
    const float height = 2 * kPadding * s + titleH + body.size() * (bodyH + kLineGap * s);

    const kv::Vec2 min{kMargin * s, kMargin * s}, max{min.x + width, min.y + height};
    std::vector<kv::Vec2> outline;
    kv::Outline::roundedRect(min, max, kCorner * s, 6, outline);
    kv::Canvas canvas(renderer);
    // Nearly opaque: the screen behind must not show through the words.
    canvas.fill(outline, Palette::panel.withAlpha(0.97f));
    canvas.stroke(outline, true, kRim * s, Palette::danger);

    auto line = [&](const std::string& text, float px, bool bold, float top, kv::Color c) {
        const kv::Vec2 size = renderer.measureText(text, px, bold);
        const float left = min.x + kPadding * s;
        const kv::Vec2 corners[4] = {{left, top}, {left + size.x, top}, {left + size.x, top + size.y}, {left, top + size.y}};
        canvas.text(text, px, bold, corners, c);
    };
    float top = min.y + kPadding * s;
    line(kTitle, kTitlePx * s, true, top, Palette::danger);
    top += titleH + kLineGap * s;
    for (std::size_t i = 0; i < body.size(); ++i) {
        line(body[i], kBodyPx * s, false, top, i + 1 == body.size() ? Palette::textSecondary : Palette::text);
        top += bodyH + kLineGap * s;
    }
    canvas.flush();
}
