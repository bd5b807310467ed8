#pragma once
// A request as the routes see it, the answer they fill in, and the table that picks a route
// for a method and a path. The listening server (HttpServer) and the fuzz target feed it.
#include <cstddef>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace ksrv {

constexpr std::size_t kMaxBodyBytes = 64 * 1024;

struct Request {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // percent-decoded, without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::multimap<std::string, std::string> params;  // the query's, then a form body's
    std::string body;
    // The client: the peer, or the address a trusted proxy forwarded for.
    std::string remote_addr;
    std::vector<std::string> matches;  // the route pattern's captures; [0] is the whole path

    std::string get_header_value(const std::string& name) const;  // the first such header, or ""
    std::size_t header_count(const std::string& name) const;
    bool has_param(const std::string& name) const;
    std::string get_param_value(const std::string& name) const;
};

struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string file;  // when set, the answer's body is this file's content, sent as it is read

    void set_header(const std::string& name, const std::string& value);  // replaces one of the same name
    std::string get_header_value(const std::string& name) const;
    void set_content(std::string content, const std::string& type);
    void set_redirect(const std::string& location, int code = 302);
};

using Handler = std::function<void(const Request&, Response&)>;

// What a route costs: a password route checks or hashes a password (64 MiB and tens of
// milliseconds of a core); it runs on threads of its own, so it never holds up the others.
enum class Cost { Light, Password };
// What one request of a route costs, told from the whole request once its body is in (a
// log-in with a device token is light, one with a password is not).
using CostOf = std::function<Cost(const Request&)>;

class Router {
public:
    void Get(const std::string& pattern, Handler handler, Cost cost = Cost::Light, std::size_t bodyLimit = kMaxBodyBytes);
    void Post(const std::string& pattern, Handler handler, Cost cost = Cost::Light, std::size_t bodyLimit = kMaxBodyBytes);
    void Post(const std::string& pattern, Handler handler, CostOf cost);
    void Delete(const std::string& pattern, Handler handler);
    void Options(const std::string& pattern, Handler handler);

    struct Route {
        std::string method;
        std::string pattern;
        std::regex regex;
        Handler handler;
        CostOf cost;
        std::size_t bodyLimit;
        // The pattern's literal start and end: a path without them is passed over
        // without running the regular expression.
        std::string head, tail;
    };
    const std::vector<Route>& routes() const { return routes_; }

    // The largest body the route for this method and path takes (kMaxBodyBytes when none).
    std::size_t bodyLimit(const std::string& method, const std::string& path) const;
    // Light when no route matches.
    Cost cost(const Request& request) const;
    // Runs the matching route; 404 when none matches, 500 when it throws.
    void answer(Request& request, Response& response) const;

private:
    const Route* find(const std::string& method, const std::string& path, std::smatch* captures) const;
    std::vector<Route> routes_;
};

// nosniff on every answer; frame denial, no referrer and a content policy on every page.
void withPageHeaders(Response& response);

// Percent-decoding; plus is a space in forms and queries only.
std::string percentDecoded(const std::string& text, bool plusIsSpace);
std::string percentEncoded(const std::string& text);  // all but letters, digits and -_.~
// name=value&... into the params.
void readQuery(const std::string& text, std::multimap<std::string, std::string>& params);

}  // namespace ksrv
