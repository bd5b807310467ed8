/*
 * Hands the text to SDL's clipboard; SDL's zero means success, and a failure is logged with its
 * reason.
 */
#include "platform/sdl/SdlClipboard.h"
#include <SDL.h>
#include "platform/core/Log.h"

namespace kv {

bool SdlClipboard::copy(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::error(std::string("could not copy to the clipboard: ") + SDL_GetError());
    return false;
}

}  // namespace kv
