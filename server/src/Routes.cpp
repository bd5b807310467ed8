/*
 * Fills the router by calling each area's add function once. Router::find takes the first match,
 * so where two patterns fit one path, the area added earlier wins.
 */
#include "Routes.h"
#include "Accounts.h"
#include "GamePages.h"
#include "Health.h"
#include "Http.h"
#include "Leaderboard.h"
#include "PlayerData.h"
#include "RecoveryMail.h"
#include "ResetPage.h"
#include "Social.h"

namespace ksrv {

void installRoutes(Router& http, Service& service) {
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
