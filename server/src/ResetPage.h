#pragma once
#include "Router.h"

#include "Service.h"

namespace ksrv {

// The page a recovery link opens: a form for the new password, and what it sends back.
void addResetPageRoutes(Router& server, Service& service);

std::string htmlEscape(const std::string& text);
// A small page in the game's look; `content` is HTML already escaped where it must be.
void sendHtmlPage(Response& response, int status, const std::string& title, const std::string& content);

}  // namespace ksrv
