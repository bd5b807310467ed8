/*
 * Stores a line of text and logs it under its object's name.
 */
#include "scenes/PlainText.h"
#include "platform/core/Log.h"

void PlainText::setText(std::string text) {
    text_ = std::move(text);
    // Logs the member, because the parameter has just been moved from.
    kv::Log::info(object().name + ": " + text_);
}
