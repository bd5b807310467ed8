/*
 * Answers GET /healthz by pinging the database on each request: 200 when the ping succeeds, 503
 * when it fails, naming the engine either way.
 */
#include "Health.h"

#include "Http.h"

namespace ksrv {

void addHealthRoute(Router& server, Service& service) {
    server.Get("/healthz", [&service](const Request&, Response& response) {
        const std::string engine = service.db->engine();
        if (service.db->ping())
            sendJson(response, 200, {{"status", "ok"}, {"database", engine}});
        else
            sendJson(response, 503, {{"status", "unavailable"}, {"database", engine}});
    });
}

}  // namespace ksrv
