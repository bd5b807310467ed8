/*
 * Lets a player set a new password from a recovery link and holds the HTML shell its pages are
 * drawn in. A GET checks the link's token and shows a form; the form posts the token back with the
 * password typed twice. The POST checks the link again, then the password, and changePassword
 * makes the final decision in one transaction. Handlers run inside page(), which turns exceptions
 * into responses. Between the two requests the only state is the token's row in recovery_tokens,
 * which stores its hash.
 */
#include "ResetPage.h"

#include <optional>

#include "Accounts.h"
#include "Crypto.h"
#include "Http.h"
#include "Rules.h"

namespace ksrv {
namespace {

// Goes into the style element as it stands. The classes refusal and done are the values
// sendMessage receives as kind, so renaming one means changing its callers too.
const char* const kStyle =
    "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
    "background:linear-gradient(#05070F,#0B1230);color:#EAF2FF;font-family:'DejaVu Sans',sans-serif}"
    "main{background:rgba(16,24,48,.9);border:2px solid #2E5BFF;border-radius:16px;padding:32px;"
    "width:min(420px,88vw)}"
    "h1{font-size:1.6em;margin-top:0}p{color:#8FA3C8}label{display:block;margin:16px 0 6px}"
    "input{box-sizing:border-box;width:100%;padding:12px;border-radius:10px;border:1px solid #2E5BFF;"
    "background:#05070F;color:#EAF2FF;font-size:1em}"
    "button{margin-top:24px;width:100%;min-height:56px;border-radius:14px;border:2px solid #00C2FF;"
    "background:#101830;color:#00C2FF;font-weight:bold;font-size:1.1em}"
    ".refusal{color:#FF3B3B}.done{color:#3CFF8F}";

// One text for an unknown, used or expired link, so the answer doesn't tell which it was.
constexpr const char* kExpired = "This link has expired or was already used.";

// The text is escaped but kind goes into the attribute raw, so pass only literals for it.
void sendMessage(Response& response, int status, const std::string& text, const char* kind) {
    sendHtmlPage(response, status, "Korvalis", std::string("<p class=\"") + kind + "\">" + htmlEscape(text) + "</p>");
}

void sendForm(Response& response, int status, const std::string& token, const std::string& refusal) {
    std::string content;
    if (!refusal.empty()) content += "<p class=\"refusal\">" + htmlEscape(refusal) + "</p>";
    // The token came in with the request, so it is escaped before it enters the attribute. The
    // relative action posts back under the same path prefix the page was opened with. The length
    // limits here only help the browser; checkPassword decides on the server.
    content += "<p>Choose a new password for your game account.</p>"
               "<form method=\"post\" action=\"reset\">"
               "<input type=\"hidden\" name=\"token\" value=\"" + htmlEscape(token) + "\">"
               "<label for=\"password\">New password</label>"
               "<input id=\"password\" name=\"password\" type=\"password\" minlength=\"6\" maxlength=\"128\" "
               "autocomplete=\"new-password\" required>"
               "<label for=\"confirm\">The new password again</label>"
               "<input id=\"confirm\" name=\"confirm\" type=\"password\" minlength=\"6\" maxlength=\"128\" "
               "autocomplete=\"new-password\" required>"
               "<button type=\"submit\">Change the password</button></form>";
    sendHtmlPage(response, status, "New password", content);
}

// The player a live link belongs to.
std::optional<std::string> linkOwner(Service& service, const std::string& token) {
    if (token.empty()) return std::nullopt;
    std::optional<std::string> player;
    // Only reads: the link stays unused, so showing the form or refusing a password doesn't spend
    // it.
    service.db->transaction([&](Transaction& tx) {
        const auto rows = tx.query(
            "SELECT player_id FROM recovery_tokens WHERE token_hash = ? AND used = 0 AND expires_at > ?",
            {service.tokenHash(token), service.nowMs()});
        if (!rows.empty()) player = textOf(rows[0][0]);
    });
    return player;
}

// Uses the link up and sets the password; false when the link went stale meanwhile.
bool changePassword(Service& service, const std::string& token, const std::string& password) {
    // Hashing is slow, so it is done before the transaction opens. If it throws, the link has not
    // been touched.
    const std::string hash = hashPassword(password);
    bool changed = false;
    service.db->transaction([&](Transaction& tx) {
        // Taking the link and checking it are one step, so two sends of the form change it once.
        const std::string hashed = service.tokenHash(token);
        // token_hash is the primary key, so the count is 1 or 0. At 0 the link is unknown, used or
        // expired, and the early return leaves changed false.
        if (tx.execute("UPDATE recovery_tokens SET used = 1 WHERE token_hash = ? AND used = 0 AND expires_at > ?",
                       {hashed, service.nowMs()}) != 1)
            return;
        // The update above matched this row in the same transaction, so rows[0] is there.
        const auto rows = tx.query("SELECT player_id FROM recovery_tokens WHERE token_hash = ?", {hashed});
        const std::string player = textOf(rows[0][0]);
        // Spends the player's other links too, so an older recovery mail can't change the password
        // again.
        tx.execute("UPDATE recovery_tokens SET used = 1 WHERE player_id = ?", {player});
        tx.execute("UPDATE players SET password_hash = ? WHERE id = ?", {hash, player});
        // Failed log-ins are stored by e-mail, not by player id, so the address is looked up
        // first.
        const auto email = tx.query("SELECT email FROM players WHERE id = ?", {player});
        if (!email.empty()) forgiveFailedLogIns(tx, service, textOf(email[0][0]));
        endSignIns(tx, player);
        changed = true;
    });
    return changed;
}

template <typename Page>
Handler page(Service& service, Page handle) {
    // The handler keeps a reference to service, which must outlive the router, and its own copy of
    // handle.
    return [&service, handle](const Request& request, Response& response) {
        try {
            // Inside the try, so an ApiError from the title check is answered like one from the
            // handler.
            checkTitle(request, service);
            handle(request, response);
        } catch (const ApiError& error) {
            sendError(response, error);
        } catch (const PasswordsBusy&) {
            sendMessage(response, 503, "The game server is busy. Please try again in a moment.", "refusal");
            response.set_header("Retry-After", "2");
        } catch (const std::exception&) {
            // Caught here so a browser gets an HTML page; past this point Router::answer would
            // send its JSON 500.
            sendMessage(response, 500, "The game server had a problem. Please try again later.", "refusal");
        }
    };
}

}  // namespace

std::string htmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so an ampersand written by an earlier replacement
    // isn't escaped again. UTF-8 bytes above 0x7F pass through unchanged.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// The title is escaped here, twice used; the content is inserted as HTML, so callers escape their
// own values. The form's address and body hold a live token, which is why pages are neither cached
// nor named to the next site.
void sendHtmlPage(Response& response, int status, const std::string& title, const std::string& content) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_content("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                         "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>" +
                             htmlEscape(title) + "</title><style>" + kStyle + "</style></head><body><main><h1>" +
                             htmlEscape(title) + "</h1>" + content + "</main></body></html>",
                         "text/html; charset=utf-8");
}

void addResetPageRoutes(Router& server, Service& service) {
    server.Get(titlePattern("/reset"), page(service, [&service](const Request& request, Response& response) {
        const std::string token = request.get_param_value("token");
        if (!linkOwner(service, token)) return sendMessage(response, 400, kExpired, "refusal");
        sendForm(response, 200, token, "");
    }));
    server.Post(titlePattern("/reset"), page(service, [&service](const Request& request, Response& response) {
        const std::string token = request.get_param_value("token");
        const std::string password = request.get_param_value("password");
        // Comes first, so a dead link is answered without any password work.
        if (!linkOwner(service, token)) return sendMessage(response, 400, kExpired, "refusal");
        // Router::answer lets form posts with a NUL through to their route, so it is refused here,
        // with the form shown again.
        if (holdsNul(password)) return sendForm(response, 400, token, nulInText().what());
        if (password != request.get_param_value("confirm"))
            return sendForm(response, 400, token, "The two passwords are not the same.");
        try {
            // Caught here rather than in page(), so the player gets the form back with the reason
            // and can try again on the same link.
            checkPassword(password);
        } catch (const ApiError& error) {
            return sendForm(response, 400, token, error.what());
        }
        // The link can expire or be used between the check above and this call, for example by a
        // second send of the form.
        if (!changePassword(service, token, password)) return sendMessage(response, 400, kExpired, "refusal");
        sendMessage(response, 200, "Your password was changed.", "done");
    }), Cost::Password);
}

}  // namespace ksrv
