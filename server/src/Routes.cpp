/*
 * Puts the whole backend on one HTTP server by handing the same Service to each module's add
 * function. Handlers keep references to that Service, so it must live as long as the server.
 */
#include "Routes.h"
#include "Accounts.h"
#include "GamePages.h"
#include "Health.h"
#include "Http.h"
#include "Leaderboard.h"
#include "PlayerData.h"
#include "RecoveryMail.h"
#include "RequestLog.h"
#include "ResetPage.h"
#include "Social.h"

namespace ksrv {

void installRoutes(httplib::Server& http, Service& service) {
    // 64 * 1024 is 65536 bytes; the library refuses a larger body itself.
    http.set_payload_max_length(kMaxBodyBytes);
    installErrorReplies(http);
    addRequestLog(http, service);
    addHealthRoute(http, service);
    addAccountRoutes(http, service);
    addPlayerDataRoutes(http, service);
    addLeaderboardRoutes(http, service);
    addRecoveryRoutes(http, service);
    addResetPageRoutes(http, service);
    addGamePages(http, service);
    addSocialRoutes(http, service);
}

}  // namespace ksrv
