#pragma once
// The share sheet: the invitation text or the trailer link, handed to the
// player's friends. On a desktop the sheet is the game's own panel ("Share With
// Your Friends"): copy the text to the clipboard, or open an e-mail with the
// subject "Korvalis" and the text. One sheet at a time: a second press while
// one is open does nothing.
#include <string>
#include "platform/core/Component.h"

class ShareScript : public kv::Component {
public:
    static constexpr const char* kSheetTitle = "Share With Your Friends";
    static constexpr const char* kSubject = "Korvalis";
    static constexpr const char* kInvitation =
        "Hi, I'm playing this amazing videogame and wanted to share it with you! Give it a try :) Get it from the link below. ";
    static constexpr const char* kTrailerLine = "Hey take a look a this amazing game trailer :D ";

    // The layout: the sheet (shown while open) and the text it shows.
    kv::Ref<kv::Object> sheet;
    kv::Ref<kv::Object> sheetText;

    bool isFocus1 = true;       // the game has the player's attention (the sheet is closed)
    bool isProcessing1 = false;  // a sheet is open

    void ShareText();
    void ShareTrailer();
    // The sheet's buttons.
    void CopyText();
    void SendByMail();
    void CloseSheet();

    static std::string invitationText();
    static std::string trailerText();
    static std::string mailto(const std::string& subject, const std::string& body);

private:
    kv::Routine share(std::string text);
    std::string text_;
};
