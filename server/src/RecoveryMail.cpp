/*
 * Handles a request for a password reset and sends the mail that carries the link.
 * askForRecovery() checks the limits and stores a hashed token in one transaction, then builds the
 * mail from the plain token after the commit. deliverMail() formats it and hands it either to an
 * SMTP relay through libcurl or to a folder of .eml files. The delivery functions report failure
 * as a text, empty on success, which the handler logs while the client gets a general 503.
 */
#include "RecoveryMail.h"

#include <fcntl.h>
#include <unistd.h>

#include <curl/curl.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

#include "Crypto.h"
#include "Http.h"
#include "Limits.h"
#include "Rules.h"

namespace ksrv {
namespace {

// Uses its own name tables because mail dates need English names whatever the locale. The time is
// UTC, hence the fixed +0000.
std::string rfc5322Date(std::int64_t nowMs) {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// The bare address inside "Name <address>", or the whole text.
std::string addressOf(const std::string& mailbox) {
    const auto open = mailbox.find('<');
    // Without a complete pair of angle brackets the text is taken as a bare address.
    if (open == std::string::npos) return mailbox;
    const auto close = mailbox.find('>', open + 1);
    if (close == std::string::npos) return mailbox;
    return mailbox.substr(open + 1, close - (open + 1));
}

// Supplies the right-hand side of the Message-ID, with "localhost" when there is no '@' or nothing
// after it.
std::string domainOf(const std::string& address) {
    const auto at = address.find('@');
    return at == std::string::npos || at + 1 == address.size() ? "localhost" : address.substr(at + 1);
}

// Existing carriage returns are dropped and one is put before each newline, so text that already
// has CRLF endings does not get them doubled.
std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        if (c != '\r') out += c;
    }
    return out;
}

std::string writeOutbox(const std::string& message, const std::string& folder, std::int64_t nowMs) {
    namespace fs = std::filesystem;
    if (folder.empty()) return "no outbox folder and no SMTP relay are set";
    std::error_code error;
    // Mails hold reset links: the folder is 0700 when the server makes it, each file 0600.
    if (!fs::exists(folder, error)) {
        fs::create_directories(folder, error);
        if (!error) fs::permissions(folder, fs::perms::owner_all, error);
    }
    if (error) return "cannot create the outbox " + folder + ": " + error.message();
    // The time comes first so that names list in order of sending; the random part keeps mails of
    // the same millisecond apart.
    const std::string name = std::to_string(nowMs) + "-" + randomHex(8);
    const fs::path temporary = fs::path(folder) / (name + ".tmp");
    const fs::path final = fs::path(folder) / (name + ".eml");
    {
        // O_EXCL refuses a file that already exists, and the mode is set at creation. The stream
        // below reopens this same file, which keeps its 0600.
        const int fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) return "cannot write " + temporary.string();
        ::close(fd);
        std::ofstream out(temporary, std::ios::binary);
        out << message;
        out.flush();
        // Checked after the flush, because a full disk may show only when the buffered text is
        // written out.
        if (!out) {
            fs::remove(temporary, error);
            return "cannot write " + temporary.string();
        }
    }
    // The mail gets its .eml name only once it is written and closed, so a program that picks up
    // .eml files does not meet half a message.
    fs::rename(temporary, final, error);
    if (error) {
        fs::remove(temporary, error);
        return "cannot move the mail into " + folder;
    }
    return {};
}

// The read position for one transfer. It refers to the message without copying it, so the message
// must outlive the transfer.
struct Upload {
    const std::string& data;
    std::size_t sent = 0;
};

// Called by libcurl for the next piece: it copies what fits and moves sent on. At the end n is 0,
// which tells libcurl the message is complete.
std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload->data.size() - upload->sent);
    std::memcpy(buffer, upload->data.data() + upload->sent, n);
    upload->sent += n;
    return n;
}

std::string sendSmtp(const std::string& message, const std::string& to, const ServerSettings& settings) {
    static std::once_flag once;
    // Global setup has to happen once, before the first handle, even when several requests send
    // mail together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return "cannot start the mail transfer";
    Upload upload{message};
    const auto angled = [](const std::string& address) { return std::string("<").append(address).append(">"); };
    curl_slist* recipients = curl_slist_append(nullptr, angled(to).c_str());
    const std::string from = angled(addressOf(settings.mailFrom));
    curl_easy_setopt(curl, CURLOPT_URL, settings.smtpUrl.c_str());
    // Limits the relay address to the mail protocols; libcurl would otherwise accept any scheme it
    // was built with.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    // libcurl keeps the pointer to this list and does not copy it, so the list is freed only after
    // the transfer.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    // Keeps libcurl from using signals for its timeouts, which do not work well in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!settings.smtpUser.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.smtpUser.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.smtpPassword.c_str());
        // Credentials only over an encrypted connection.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    } else {
        // Without credentials, encryption is used if the relay offers it, and the mail goes out in
        // plain text if not.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    }
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK ? std::string() : std::string("the SMTP relay refused the mail: ") + curl_easy_strerror(rc);
}

// Answers with the same empty object whether the address is unknown or its mail was sent.
json askForRecovery(const Call& call) {
    Service& service = call.service;
    const std::string email = normalEmail(needText(call.body, "Email"));
    if (needText(call.body, "TitleId") != service.settings.titleId)
        throw invalidRequest("The TitleId does not match this game.");
    const std::int64_t now = service.nowMs();
    std::string token;
    service.db->transaction([&](Transaction& tx) {
        takeAddressAllowance(tx, service, "recovery", call.request.remote_addr, service.settings.recoveryMailsPerAddress);
        const auto asked = tx.query("SELECT COUNT(*) FROM recovery_requests WHERE email = ? AND asked_at > ?",
                                    {email, now - kHourMs});
        // With a limit of 3, asks that find 0, 1 or 2 rows pass and the fourth is refused.
        // Throwing cancels the transaction, so a refused ask adds no row.
        if (numberOf(asked[0][0]) >= service.settings.recoveryMailsPerHour)
            throw ApiError(429, "TooManyRequests", "Too many recovery mails were asked for. Please try again later.");
        // The exact opposite of the condition counted above, so a row that still counts is not
        // deleted. It clears old rows of all addresses.
        tx.execute("DELETE FROM recovery_requests WHERE asked_at <= ?", {now - kHourMs});
        tx.execute("INSERT INTO recovery_requests (id, email, asked_at) VALUES (?, ?, ?)", {randomHex(16), email, now});
        const auto player = tx.query("SELECT id FROM players WHERE email = ?", {email});
        // Returning still commits, so asks for an unknown address count toward the limit too. The
        // empty token tells the code below to send nothing.
        if (player.empty()) return;
        token = randomHex(32);
        // Only the hash is stored; the plain token exists in the local variable and in the mailed
        // link.
        tx.execute("INSERT INTO recovery_tokens (token_hash, player_id, expires_at, used) VALUES (?, ?, ?, 0)",
                   {service.tokenHash(token), textOf(player[0][0]),
                    now + service.settings.recoveryLinkMinutes * kMinuteMs});
    });
    if (token.empty()) return json::object();  // no hint whether an account exists

    const std::string link = service.baseUrl() + "/v1/titles/" + service.settings.titleId + "/reset?token=" + token;
    const Mail mail{email, "Reset your password",
                    "Hello,\n\nsomeone asked to reset the password of the game account for this address.\n"
                    "Open this link within " + std::to_string(service.settings.recoveryLinkMinutes) +
                        " minutes to choose a new one:\n\n" + link +
                        "\n\nThe link works once. If you did not ask for it, ignore this mail: "
                        "your password stays as it is.\n"};
    // Sent after the commit, so a slow relay does not hold a database connection. An ask whose
    // mail fails therefore still counts toward the hourly limit.
    const std::string failure = deliverMail(mail, service);
    if (!failure.empty()) {
        std::cerr << "korvalis-server: a recovery mail was not sent: " << failure << std::endl;
        throw ApiError(503, "MailNotSent", "The recovery mail could not be sent. Please try again later.");
    }
    return json::object();
}

}  // namespace

std::string formatMail(const Mail& mail, const ServerSettings& settings, std::int64_t nowMs) {
    const std::string messageId = randomHex(16) + "@" + domainOf(addressOf(settings.mailFrom));
    // The empty line after the last header separates headers from body. Everything is written with
    // plain newlines and converted once by crlf().
    return crlf("Date: " + rfc5322Date(nowMs) + "\nFrom: " + settings.mailFrom + "\nTo: <" + mail.to +
                ">\nSubject: " + mail.subject + "\nMessage-ID: <" + messageId +
                ">\nMIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: 8bit\n\n" +
                mail.body);
}

std::string deliverMail(const Mail& mail, const Service& service) {
    const std::string message = formatMail(mail, service.settings, service.nowMs());
    // A configured relay is the only route: when it fails, the mail is not written to the outbox
    // instead.
    if (!service.settings.smtpUrl.empty()) return sendSmtp(message, mail.to, service.settings);
    return writeOutbox(message, service.settings.outboxDir, service.nowMs());
}

void addRecoveryRoutes(Router& server, Service& service) {
    postJson(server, service, "/recovery", Access::Open, askForRecovery);
}

}  // namespace ksrv
