#pragma once
// The typewriter text: reveals its text one character every 0.06 s (the first
// step shows none, so ten characters are all shown 0.6 s after the start)
// while it flickers, fully visible but for brief dips.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class TypewriterText : public kv::Component {
public:
    static constexpr double kRevealInterval = 0.06;  // seconds per character

    kv::Ref<kv::Text> textPro;
    int visibleCount = 0;       // characters shown by the next step
    int totalVisibleChars = 0;  // the text's length at the start

    void start() override;

private:
    kv::Routine reveal();
    kv::Routine flicker();
};
