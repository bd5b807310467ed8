/*
 * Holds the route table and the HTTP text helpers around it. Routes are added at start-up, each
 * with a handler, a cost, a body limit and a compiled pattern. The cost, the body limit and the
 * answer all come from find(), which takes the first route that fits, so they agree on the route
 * for the same method and path. answer() then refuses NUL characters, copies the captures, runs
 * the handler and adds the common headers last.
 */
#include "Router.h"

#include <strings.h>

#include <cctype>
#include <iostream>

namespace ksrv {

namespace {

// Header names ignore case. The sizes are compared first, since strncasecmp alone would accept a
// name that merely begins with the other.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// An absent header and an empty one both give an empty string; header_count tells them apart and
// also shows repeats.
std::string Request::get_header_value(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

std::size_t Request::header_count(const std::string& name) const {
    std::size_t count = 0;
    for (const auto& header : headers) count += sameName(header.first, name) ? 1 : 0;
    return count;
}

bool Request::has_param(const std::string& name) const { return params.count(name) > 0; }

// A missing parameter reads as empty, so use has_param where that matters. For a repeated name it
// gives one of the values.
std::string Request::get_param_value(const std::string& name) const {
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

void Response::set_header(const std::string& name, const std::string& value) {
    for (auto& header : headers)
        if (sameName(header.first, name)) {
            header.second = value;
            return;
        }
    headers.emplace_back(name, value);
}

std::string Response::get_header_value(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

void Response::set_content(std::string content, const std::string& type) {
    body = std::move(content);
    set_header("Content-Type", type);
}

void Response::set_redirect(const std::string& location, int code) {
    status = code;
    set_header("Location", location);
}

namespace {

// Characters with a meaning of their own in a regular expression; what lies before the first and
// after the last is taken as literal text.
constexpr const char* kPatternSigns = "\\^$.|?*+()[]{}";

CostOf always(Cost cost) {
    return [cost](const Request&) { return cost; };
}

// For "/data/([a-z]+)/value" the head is "/data/" and the tail "/value". A pattern without signs,
// such as "/health", becomes all head with an empty tail, because substr(0, npos) takes the whole
// string. A malformed pattern throws std::regex_error here, when the route is added.
Router::Route routeOf(const char* method, const std::string& pattern, Handler handler, CostOf cost,
                      std::size_t bodyLimit) {
    const auto first = pattern.find_first_of(kPatternSigns);
    const auto last = pattern.find_last_of(kPatternSigns);
    return {method,
            pattern,
            std::regex(pattern),
            std::move(handler),
            std::move(cost),
            bodyLimit,
            pattern.substr(0, first),
            last == std::string::npos ? std::string() : pattern.substr(last + 1)};
}

}  // namespace

// The order of these calls is the order of matching. find() hands out pointers into routes_, and
// push_back may move its elements, so add routes before requests are served.
void Router::Get(const std::string& pattern, Handler handler, Cost cost, std::size_t bodyLimit) {
    routes_.push_back(routeOf("GET", pattern, std::move(handler), always(cost), bodyLimit));
}

void Router::Post(const std::string& pattern, Handler handler, Cost cost, std::size_t bodyLimit) {
    routes_.push_back(routeOf("POST", pattern, std::move(handler), always(cost), bodyLimit));
}

// For routes whose cost depends on the request; the body limit is the default one.
void Router::Post(const std::string& pattern, Handler handler, CostOf cost) {
    routes_.push_back(routeOf("POST", pattern, std::move(handler), std::move(cost), kMaxBodyBytes));
}

void Router::Delete(const std::string& pattern, Handler handler) {
    routes_.push_back(routeOf("DELETE", pattern, std::move(handler), always(Cost::Light), kMaxBodyBytes));
}

void Router::Options(const std::string& pattern, Handler handler) {
    routes_.push_back(routeOf("OPTIONS", pattern, std::move(handler), always(Cost::Light), kMaxBodyBytes));
}

Cost Router::cost(const Request& request) const {
    const Route* route = find(request.method, request.path, nullptr);
    return route ? route->cost(request) : Cost::Light;
}

// The captures hold iterators into path, so path must stay alive and unchanged while they are
// read. Callers that need only the route pass null.
const Router::Route* Router::find(const std::string& method, const std::string& path, std::smatch* captures) const {
    std::smatch scratch;
    for (const Route& route : routes_) {
        // HEAD is served by GET routes.
        const bool sameMethod = route.method == method || (method == "HEAD" && route.method == "GET");
        // The size test must come before the tail comparison: with a path shorter than the tail,
        // the unsigned subtraction would wrap and compare would throw. The head needs no such
        // test, as compare just finds a short path unequal.
        if (!sameMethod || path.compare(0, route.head.size(), route.head) != 0 || path.size() < route.tail.size() ||
            path.compare(path.size() - route.tail.size(), route.tail.size(), route.tail) != 0)
            continue;
        // regex_match needs the whole path to fit, so patterns need no anchors.
        if (std::regex_match(path, captures ? *captures : scratch, route.regex)) return &route;
    }
    return nullptr;
}

// Needs only the method and path, so it can be asked before a body is read.
std::size_t Router::bodyLimit(const std::string& method, const std::string& path) const {
    const Route* route = find(method, path, nullptr);
    return route ? route->bodyLimit : kMaxBodyBytes;
}

void Router::answer(Request& request, Response& response) const {
    std::smatch captures;
    const Route* route = find(request.method, request.path, &captures);
    if (!route) {
        response.status = 404;
        response.set_content(R"({"Error":"NotFound","ErrorMessage":"There is nothing at this address."})",
                             "application/json");
        withPageHeaders(response);
        return;
    }
    // A NUL character in the path or the query is refused on every route: no engine keeps it whole.
    bool nul = request.path.find('\0') != std::string::npos;
    for (const auto& [name, value] : request.params)
        nul = nul || name.find('\0') != std::string::npos || value.find('\0') != std::string::npos;
    // Form posts go on to their route, which can answer with a page instead of JSON. The rfind at
    // 0 is a prefix test, so a charset after the type is accepted.
    if (nul && request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0) {
        response.status = 400;
        response.set_content(
            R"({"Error":"InvalidRequest","ErrorMessage":"Text in a request must not hold a NUL character."})",
            "application/json");
        withPageHeaders(response);
        return;
    }
    request.matches.clear();
    // Copied into strings, so handlers don't depend on the iterators. A group that took no part
    // gives an empty string, which keeps the later indexes in place.
    for (const auto& capture : captures) request.matches.push_back(capture.str());
    try {
        route->handler(request, response);
    } catch (const std::exception& error) {
        // Logs the route's pattern rather than the path, which keeps captured values out of this
        // line.
        std::cerr << "korvalis-server: " << request.method << ' ' << route->pattern << " failed: " << error.what()
                  << std::endl;
        // Drops whatever the handler had filled in, such as a file or a redirect header, before
        // the error is written.
        response = Response();
        response.status = 500;
        response.set_content(
            R"({"Error":"InternalError","ErrorMessage":"The game server had a problem. Please try again later."})",
            "application/json");
    }
    withPageHeaders(response);
}

// Must run after the content type is set, since that alone decides whether the answer counts as a
// page.
void withPageHeaders(Response& response) {
    response.set_header("X-Content-Type-Options", "nosniff");
    if (response.get_header_value("Content-Type").rfind("text/html", 0) != 0) return;
    // A page is never framed by another site, names no address to the next one, and runs
    // only what came from here (the game's web build runs its own script and WebAssembly).
    response.set_header("X-Frame-Options", "DENY");
    response.set_header("Referrer-Policy", "no-referrer");
    // A policy the handler has set itself is kept; the other headers here are overwritten.
    if (response.get_header_value("Content-Security-Policy").empty())
        response.set_header("Content-Security-Policy",
                            "default-src 'self'; script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; "
                            "style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; connect-src 'self'; "
                            "object-src 'none'; base-uri 'none'; frame-ancestors 'none'");
}

// With plusIsSpace, "a%2Bb+c" gives "a+b c". A percent sign without two hex digits after it stays
// as it is, so "100%" is unchanged. Decoding is done once: "%2541" gives "%41".
std::string percentDecoded(const std::string& text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

std::string percentEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum is undefined for negative values and the shift must give an index
    // from 0 to 15. The two bytes C3 A9 become "%C3%A9", and a space "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

// Adds to params without clearing them, so a query and a form body can share one map.
// "a=1&&b&c=x=y" gives a as "1", b as empty and c as "x=y". Splitting comes before decoding, so an
// encoded "%26" or "%3D" stays inside its name or value.
void readQuery(const std::string& text, std::multimap<std::string, std::string>& params) {
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('&', at);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(at, end - at);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            params.emplace(percentDecoded(pair.substr(0, eq), true),
                           eq == std::string::npos ? std::string() : percentDecoded(pair.substr(eq + 1), true));
        }
        // At the last pair this becomes size + 1, which ends the loop.
        at = end + 1;
    }
}

}  // namespace ksrv
