/*
 * Answers the backend interface without any backend: each request drops its arguments and its
 * success callback and hands the failure callback to refuse, which reports one fixed error. With a
 * current runtime that report is queued for the main thread; without one it runs inside the
 * request itself.
 */
#include "online/OfflineBackendClient.h"
#include "platform/core/Runtime.h"

void OfflineBackendClient::refuse(Failure fail) {
    if (!fail) return;
    BackendError e{kNoServer};
    // The lambda holds copies of fail and e, since the queue may run it after refuse has returned.
    // Without a runtime there is no queue, so fail runs before the request returns.
    if (kv::Runtime::hasCurrent()) kv::Runtime::current().postToMainThread([fail, e] { fail(e); });
    else fail(e);
}

void OfflineBackendClient::registerWithEmail(const std::string&, const std::string&, LoggedIn, Failure fail) { refuse(fail); }
void OfflineBackendClient::loginWithEmail(const std::string&, const std::string&, bool, LoggedIn, Failure fail) { refuse(fail); }
void OfflineBackendClient::loginWithDeviceToken(const std::string&, const std::string&, bool, LoggedIn, Failure fail) {
    refuse(fail);
}
void OfflineBackendClient::sendRecoveryEmail(const std::string&, const std::string&, Done, Failure fail) { refuse(fail); }
void OfflineBackendClient::updateUserData(const UserData&, Done, Failure fail) { refuse(fail); }
void OfflineBackendClient::getUserData(std::function<void(const UserData&)>, Failure fail) { refuse(fail); }
void OfflineBackendClient::updateStatistic(const std::string&, int, Done, Failure fail) { refuse(fail); }
void OfflineBackendClient::getLeaderboard(const std::string&, int, int, std::function<void(const Entries&)>, Failure fail) {
    refuse(fail);
}
void OfflineBackendClient::getLeaderboardAroundPlayer(const std::string&, int, std::function<void(const Entries&)>,
                                                      Failure fail) {
    refuse(fail);
}
void OfflineBackendClient::updateDisplayName(const std::string&, std::function<void(const std::string&)>, Failure fail) {
    refuse(fail);
}
void OfflineBackendClient::deletePlayer(Done, Failure fail) { refuse(fail); }
