/*
 * Copies the stored line into the drawn text at every update, so a new line needs no notification.
 */
#include "scenes/PlainTextView.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "scenes/PlainText.h"

void PlainTextView::update() {
    auto* line = object().get<PlainText>();
    auto* text = object().get<kv::Text>();
    if (line && text) text->text = line->text();
}
