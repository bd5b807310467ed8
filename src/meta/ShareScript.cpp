/*
 * Shows a text in a sheet and passes it to the clipboard or a mail link. Both share buttons start
 * the same routine, which keeps the text in text_ for the sheet's buttons and then waits on
 * isFocus1. CloseSheet sets that flag, and copying or mailing ends with it too.
 */
#include "meta/ShareScript.h"
#include "audio/SoundEffectPlayer.h"
#include "online/GameLinks.h"
#include "online/LayoutWidgets.h"
#include "platform/core/Object.h"
#include "platform/device/Clipboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/UrlText.h"

std::string ShareScript::invitationText() { return std::string(kInvitation) + "\n\n" + GameLinks::storePage(); }
std::string ShareScript::trailerText() { return std::string(kTrailerLine) + "\n\n" + GameLinks::trailer(); }

std::string ShareScript::mailto(const std::string& subject, const std::string& body) {
    // Line breaks go as CR LF, as mail wants them.
    auto escape = [](const std::string& text) {
        // Done before the escaping, which would leave no raw newline to find: "a\nb" ends up as
        // a%0D%0Ab.
        std::string crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return kv::percentEncoded(crlf);
    };
    return "mailto:?subject=" + escape(subject) + "&body=" + escape(body);
}

void ShareScript::ShareText() {
    if (isProcessing1) return;
    startRoutine(share(invitationText()));
}

void ShareScript::ShareTrailer() {
    if (isProcessing1) return;
    startRoutine(share(trailerText()));
}

kv::Routine ShareScript::share(std::string text) {
    isProcessing1 = true;
    text_ = std::move(text);
    LayoutWidgets::set(sheetText, text_);
    kv::setActive(sheet, true);
    // The flag is true while no sheet is open, so without this reset the wait below would end at
    // once and a second sheet could open over the first.
    isFocus1 = false;
    co_await kv::until([this] { return isFocus1; });
    isProcessing1 = false;
}

void ShareScript::CopyText() {
    SoundEffectPlayer::play(SoundEffectPlayer::live(runtime()), "buttonFX");
    kv::Clipboard::get().copy(text_);
    CloseSheet();
}

void ShareScript::SendByMail() {
    SoundEffectPlayer::play(SoundEffectPlayer::live(runtime()), "buttonFX");
    kv::UrlOpener::get().open(mailto(kSubject, text_));
    CloseSheet();
}

void ShareScript::CloseSheet() {
    kv::setActive(sheet, false);
    isFocus1 = true;
}
