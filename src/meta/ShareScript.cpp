#include "meta/ShareScript.h"
#include "audio/FXManager0.h"
#include "online/GameLinks.h"
#include "online/LayoutWidgets.h"
#include "platform/core/Object.h"
#include "platform/device/Clipboard.h"
#include "platform/device/UrlOpener.h"

std::string ShareScript::invitationText() { return std::string(kInvitation) + "\n\n" + GameLinks::storePage(); }
std::string ShareScript::trailerText() { return std::string(kTrailerLine) + "\n\n" + GameLinks::trailer(); }

std::string ShareScript::mailto(const std::string& subject, const std::string& body) {
    // Every character but the unreserved ones is escaped; line breaks go as CR LF.
    auto escape = [](const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : text) {
            if (c == '\n') {
                out += "%0D%0A";
            } else if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else {
                out.push_back('%');
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            }
        }
        return out;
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
    isFocus1 = false;
    co_await kv::until([this] { return isFocus1; });
    isProcessing1 = false;
}

void ShareScript::CopyText() {
    FXManager0::play(FXManager0::instanceFX, "buttonFX");
    kv::Clipboard::get().copy(text_);
    CloseSheet();
}

void ShareScript::SendByMail() {
    FXManager0::play(FXManager0::instanceFX, "buttonFX");
    kv::UrlOpener::get().open(mailto(kSubject, text_));
    CloseSheet();
}

void ShareScript::CloseSheet() {
    kv::setActive(sheet, false);
    isFocus1 = true;
}
