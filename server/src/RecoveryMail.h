#pragma once
#include "Router.h"

#include <string>

#include "Service.h"

namespace ksrv {

// Asking for a password-recovery mail.
void addRecoveryRoutes(Router& server, Service& service);

struct Mail {
    std::string to, subject, body;
};
// The message as it goes out: headers and a plain-text body, CRLF line ends.
std::string formatMail(const Mail& mail, const ServerSettings& settings, std::int64_t nowMs);
// Sends through the SMTP relay when one is set, else writes an .eml file into the outbox.
// Returns an empty string on success, else what went wrong.
std::string deliverMail(const Mail& mail, const Service& service);

}  // namespace ksrv
