#pragma once
// A UI text in DejaVu Sans: size in reference pixels, colour (its alpha is
// the opacity; values above 1 show as fully opaque), bold, alignment, word
// wrap inside the rectangle, and a limit on how many characters are shown.
// The layout is worked out for the whole text, so a text revealed one
// character at a time does not shift as it grows.
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiTheme.h"

namespace kv {

class Text : public UiGraphic {
public:
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };
    static constexpr int kAllCharacters = INT_MAX;

    std::string text;
    float size = UiTheme::current().textSize;
    Color color = UiTheme::current().text;
    bool bold = false;
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.f;
    int maxVisibleCharacters = kAllCharacters;

    void setOpacity(float a) { color.a = a; }
    float opacity() const { return color.a; }
    // Characters (not bytes) of the text.
    int characterCount() const;

    // One laid-out line: its bytes of the text, its first character and how
    // many characters it covers (a space where the text wraps belongs to the
    // line before), and its width in pixels.
    struct Line {
        std::size_t begin = 0, end = 0;
        int firstChar = 0, charCount = 0;
        float width = 0;
    };
    using Measure = std::function<float(std::string_view)>;
    static std::vector<Line> layout(std::string_view text, float maxWidth, const Measure& measure);
    // The bytes of the first `chars` characters of a string.
    static std::size_t bytesOfChars(std::string_view s, int chars);

    void drawUi(const UiDrawContext& ctx) override;

private:
    std::string cachedText_;
    float cachedPx_ = -1, cachedWidth_ = -1;
    bool cachedBold_ = false, cachedWrap_ = false;
    std::vector<Line> lines_;
};

}  // namespace kv
