/*
 * Breaks UTF-8 text into lines and draws as many of its characters as the limit allows. drawUi()
 * calls layout() only when something that affects line breaks has changed, and otherwise reuses
 * lines_. Layout works in pixels, since the renderer measures in them, while placing is done in
 * reference units, so widths are divided by the scale. Lines hold byte offsets into the text and
 * not copies, which is why the cached lines must match the current string.
 */
#include "platform/ui/Text.h"
#include <algorithm>
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

namespace kv {

namespace {
// In UTF-8 every byte after the first of a character has the form 10xxxxxx, so counting the other
// bytes counts code points.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int countChars(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += !continuation(c);
    return n;
}
}  // namespace

int Text::characterCount() const { return countChars(text); }

std::size_t Text::bytesOfChars(std::string_view s, int chars) {
    std::size_t i = 0;
    int seen = 0;
    while (i < s.size()) {
        if (!continuation(static_cast<unsigned char>(s[i]))) {
            // Stops at the first byte of the next character, so a character is never cut: one
            // character of "é!" gives 2 bytes. A count beyond the end gives the whole string.
            if (seen == chars) break;
            ++seen;
        }
        ++i;
    }
    return i;
}

// Greedy wrap at spaces; a maxWidth of 0 breaks only at newlines. With 10 pixels per character and
// a width of 50, "aa bb cc" gives "aa bb" (6 characters with its space) and "cc" starting at
// character 6. A single word wider than the line is left whole and sticks out.
std::vector<Text::Line> Text::layout(std::string_view s, float maxWidth, const Measure& measure) {
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    int lineFirstChar = 0;
    auto finish = [&](std::size_t end, std::size_t next) {
        Line l;
        l.begin = lineStart;
        l.end = end;
        l.firstChar = lineFirstChar;
        // Counted up to next, not end, so the skipped spaces or newline keep the character numbers
        // of the lines continuous.
        l.charCount = countChars(s.substr(lineStart, next - lineStart));
        l.width = measure(s.substr(lineStart, end - lineStart));
        lines.push_back(l);
        lineFirstChar += l.charCount;
        lineStart = next;
    };
    std::size_t lastBreak = std::string_view::npos;  // end of the last word that fitted
    std::size_t i = 0;
    // Runs one step past the last byte and treats the end as a newline, which closes the last
    // line; an empty string still gives one empty line.
    while (i <= s.size()) {
        bool atEnd = i == s.size();
        char ch = atEnd ? '\n' : s[i];
        if (ch == ' ' || ch == '\n') {
            // A word ends at i: does the line still fit with it?
            if (maxWidth > 0 && lastBreak != std::string_view::npos && measure(s.substr(lineStart, i - lineStart)) > maxWidth) {
                std::size_t next = lastBreak;
                while (next < s.size() && s[next] == ' ') ++next;
                finish(lastBreak, next);
                // Without this reset the continue below could break at the same place again and
                // never advance.
                lastBreak = std::string_view::npos;
                continue;  // look at the same word again on the new line
            }
            if (ch == '\n') {
                if (atEnd) {
                    finish(i, i);
                    break;
                }
                finish(i, i + 1);
                lastBreak = std::string_view::npos;
            } else {
                lastBreak = i;
            }
        }
        ++i;
    }
    return lines;
}

void Text::drawUi(const UiDrawContext& ctx) {
    if (text.empty() || maxVisibleCharacters <= 0) return;
    Color c = ctx.apply(color);
    if (c.a <= 0) return;
    Renderer& r = ctx.canvas->renderer();
    const float scale = ctx.pixelsPerReference;
    const float px = size * scale;
    const float boxWidth = (ctx.max.x - ctx.min.x) * scale;
    // Colour, alignment, line spacing and the character limit are not compared, because they do
    // not change where lines break.
    if (text != cachedText_ || px != cachedPx_ || boxWidth != cachedWidth_ || bold != cachedBold_ || wrap != cachedWrap_) {
        lines_ = layout(text, wrap ? boxWidth : 0, [&](std::string_view part) { return r.measureText(part, px, bold).x; });
        cachedText_ = text;
        cachedPx_ = px;
        cachedWidth_ = boxWidth;
        cachedBold_ = bold;
        cachedWrap_ = wrap;
    }
    if (lines_.empty()) return;
    // Everything below is in reference pixels of the element.
    const float lineHeight = r.measureText({}, px, bold).y / scale;
    const float step = lineHeight * lineSpacing;
    const float blockHeight = step * static_cast<float>(lines_.size() - 1) + lineHeight;
    float top = valign == VAlign::Top ? ctx.max.y
              : valign == VAlign::Bottom ? ctx.min.y + blockHeight
                                         : ctx.center().y + blockHeight / 2;
    for (const Line& l : lines_) {
        // For a line starting at character 6, a limit of 8 shows 2. Once a line shows none, the
        // later ones cannot either.
        int shown = std::min(l.charCount, maxVisibleCharacters - l.firstChar);
        if (shown <= 0) break;
        std::string_view whole = std::string_view(text).substr(l.begin, l.end - l.begin);
        std::string_view part = whole.substr(0, bytesOfChars(whole, shown));
        float w = l.width / scale;
        // Uses the width of the full line, not of the shown part, so the left edge stays put
        // during a reveal.
        float left = align == Align::Left ? ctx.min.x : align == Align::Right ? ctx.max.x - w : ctx.center().x - w / 2;
        float partWidth = part.size() == whole.size() ? w : r.measureText(part, px, bold).x / scale;
        const Vec2 quad[4] = {ctx.toScreen.apply({left, top}), ctx.toScreen.apply({left + partWidth, top}),
                              ctx.toScreen.apply({left + partWidth, top - lineHeight}),
                              ctx.toScreen.apply({left, top - lineHeight})};
        if (!part.empty()) ctx.canvas->text(part, px, bold, quad, c);
        top -= step;
    }
}

}  // namespace kv
