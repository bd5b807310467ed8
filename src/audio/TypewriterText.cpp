#include "audio/TypewriterText.h"
#include <string>
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

void TypewriterText::start() {
    visibleCount = 0;
    kv::Text* text = object().get<kv::Text>();
    if (!text) text = &object().add<kv::Text>();
    textPro = text->ref<kv::Text>();
    totalVisibleChars = text->characterCount();
    kv::Log::info("total chars are " + std::to_string(totalVisibleChars));
    startRoutine(reveal());
    startRoutine(flicker());
}

kv::Routine TypewriterText::reveal() {
    // Steps are due on a fixed grid from the start, so frame lengths that do
    // not divide 0.06 s do not pile up into a slower reveal.
    const double startedAt = time().time;
    for (long step = 1;; ++step) {
        if (kv::Text* text = textPro.get()) text->maxVisibleCharacters = visibleCount;
        ++visibleCount;
        co_await kv::wait(startedAt + static_cast<double>(step) * kRevealInterval - time().time);
    }
}

kv::Routine TypewriterText::flicker() {
    for (;;) {
        float t = kv::Random::range(0.05f, 0.1f);
        if (kv::Text* text = textPro.get()) text->setOpacity(255);
        co_await kv::wait(3 * t);
        // Opacity runs 0 to 1, so only a draw below 1 dims the text.
        if (kv::Text* text = textPro.get()) text->setOpacity(kv::Random::range(0.f, 22.f));
        co_await kv::wait(t);
    }
}
