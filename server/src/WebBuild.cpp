/*
 * Answers GET requests for the web build's files from a folder on disk, with precompressed copies
 * and browser caching. addWebBuild resolves the folder once and registers the routes, whose
 * handler keeps that root for its whole life. For a request, the handler resolves the path and
 * requires a regular file below the root, then tries the codings from codingsTaken in order. The
 * chosen file's stat gives the entity tag, which namesTag compares with the browser's to decide
 * between a 304 and a body.
 */
#include "WebBuild.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <utility>

namespace ksrv {

namespace {

std::string typeOfFile(const std::string& path) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"},     {".wasm", "application/wasm"},
        {".data", "application/octet-stream"}, {".css", "text/css"},            {".json", "application/json"},
        {".png", "image/png"},                 {".svg", "image/svg+xml"},        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"}, {".webmanifest", "application/manifest+json"}};
    // The size check comes first because the subtraction is unsigned and would wrap for a path
    // shorter than the ending. The match is case-sensitive, so "A.PNG" falls through to the
    // default type.
    for (const auto& [ending, type] : kTypes) {
        const std::string tail = ending;
        if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) return type;
    }
    return "application/octet-stream";
}

// The real place of a path, links followed; empty when there is nothing there.
std::string realPlace(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string place = resolved;
    std::free(resolved);
    return place;
}

// A regular file whose real place is below the root (the root's own path ends without a slash).
bool fileBelow(const std::string& root, const std::string& place, struct stat& info) {
    // The slash belongs to the compared prefix: with root /srv/web, the place /srv/web2/a does not
    // pass. An empty place fails on size before stat is called, and info is filled only once the
    // prefix matches.
    return place.size() > root.size() + 1 && place.compare(0, root.size() + 1, root + "/") == 0 &&
           ::stat(place.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at <= text.size()) {
        // With no comma left, find gives npos and min turns it into the end of the text, so the
        // last item is taken and the loop then ends. Empty items are dropped: "br, ,gzip," gives
        // br and gzip.
        const auto comma = std::min(text.find(',', at), text.size());
        if (auto item = trimmed(text.substr(at, comma - at)); !item.empty()) items.push_back(std::move(item));
        at = comma + 1;
    }
    return items;
}

// An entity tag that changes with the file: its size and its time of change, and the coding sent.
std::string tagOf(const struct stat& info, const std::string& coding) {
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx%s%s\"", static_cast<unsigned long long>(info.st_size),
                  static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull +
                      static_cast<unsigned long long>(info.st_mtim.tv_nsec),
                  coding.empty() ? "" : "-", coding.c_str());
    return tag;
}

// The name carries its content's hash: korvalis.0123456789abcdef.wasm.
bool hashedName(const std::string& path) {
    // Exactly 16 lowercase hex digits must stand between two dots, followed by one last extension,
    // all in the final path segment.
    static const std::regex kHashed(R"((^|/)[^/]*\.[0-9a-f]{16}\.[A-Za-z0-9]+$)");
    return std::regex_search(path, kHashed);
}

}  // namespace

std::vector<std::string> codingsTaken(const std::string& acceptEncoding) {
    struct Offer {
        std::string coding;
        double q;
    };
    std::vector<Offer> offers;
    double anyQ = -1;  // "*": no such entry
    for (const auto& item : commaList(acceptEncoding)) {
        const auto semicolon = item.find(';');
        std::string coding = trimmed(item.substr(0, semicolon));
        std::transform(coding.begin(), coding.end(), coding.begin(), [](unsigned char c) { return std::tolower(c); });
        if (coding == "x-gzip") coding = "gzip";
        double q = 1;
        if (semicolon != std::string::npos) {
            std::string parameter = trimmed(item.substr(semicolon + 1));
            if (parameter.size() < 2 || std::tolower(static_cast<unsigned char>(parameter[0])) != 'q' || parameter[1] != '=')
                continue;
            char* end = nullptr;
            const std::string value = parameter.substr(2);
            q = std::strtod(value.c_str(), &end);
            // An empty value needs its own test, since strtod would stop at its end and yield 0, a
            // refusal. The negated range also rejects NaN. An entry dropped here counts as not
            // named, so "*" may still cover it.
            if (value.empty() || end != value.c_str() + value.size() || !(q >= 0 && q <= 1)) continue;
        }
        if (coding == "*") anyQ = q;
        else offers.push_back({coding, q});
    }
    std::vector<Offer> taken;
    for (const char* coding : {"br", "gzip"}) {
        // A coding starts with the weight of "*", or 0 without one, and an entry naming it
        // overrides that; the last of duplicates wins. For "br;q=0, *;q=0.5", br is refused and
        // gzip gets 0.5.
        double q = anyQ < 0 ? 0 : anyQ;
        for (const auto& offer : offers)
            if (offer.coding == coding) q = offer.q;
        if (q > 0) taken.push_back({coding, q});
    }
    // The sort is stable, so br stays ahead of gzip on equal weights: "gzip, br" gives br first.
    std::stable_sort(taken.begin(), taken.end(), [](const Offer& a, const Offer& b) { return a.q > b.q; });
    std::vector<std::string> codings;
    for (const auto& offer : taken) codings.push_back(offer.coding);
    return codings;
}

bool namesTag(const std::string& ifNoneMatch, const std::string& tag) {
    // Drops the weak mark from both sides, so W/"5-a" matches "5-a".
    const auto opaque = [](std::string t) { return t.rfind("W/", 0) == 0 ? t.substr(2) : t; };
    for (const auto& item : commaList(ifNoneMatch))
        if (item == "*" || opaque(item) == opaque(tag)) return true;
    return false;
}

bool addWebBuild(Router& server, const std::string& folder, std::string& error) {
    struct stat info {};
    const std::string root = realPlace(folder);
    if (root.empty() || ::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "--web-root: " + folder + " is not a folder";
        return false;
    }
    auto toPage = [](const Request&, Response& response) { response.set_redirect(kWebBuildPage); };
    server.Get(kWebBuildPath, toPage);
    server.Get(std::string(kWebBuildPath) + "/", toPage);
    // Files only, whose real place (every link followed) is below the folder.
    server.Get(std::string(kWebBuildPath) + "/(.+)", [root](const Request& request, Response& response) {
        const std::string wanted = request.matches[1];
        // realpath reads a C string and would stop at an embedded NUL, resolving a shorter name
        // than the one asked for; such a name is treated as not found.
        const std::string place = wanted.find('\0') == std::string::npos ? realPlace(root + "/" + wanted) : "";
        struct stat info {};
        if (!fileBelow(root, place, info)) {
            response.status = 404;
            response.set_content(R"({"Error":"NotFound","ErrorMessage":"There is nothing at this address."})",
                                 "application/json");
            return;
        }
        // The first coding taken whose copy is here, no older than the file itself.
        std::string sent = place, coding;
        for (const auto& taken : codingsTaken(request.get_header_value("Accept-Encoding"))) {
            const std::string copy = place + (taken == "br" ? ".br" : ".gz");
            struct stat copyInfo {};
            if (fileBelow(root, realPlace(copy), copyInfo) && copyInfo.st_mtim.tv_sec >= info.st_mtim.tv_sec) {
                // info moves to the copy as well, so the tag below describes the file really sent.
                // If no copy qualifies, the plain file goes out with an empty coding.
                sent = copy, coding = taken, info = copyInfo;
                break;
            }
        }
        const std::string tag = tagOf(info, coding);
        // The type comes from the plain file, as a copy's .br or .gz ending would give the default
        // type.
        response.set_header("Content-Type", typeOfFile(place));
        response.set_header("Vary", "Accept-Encoding");
        response.set_header("ETag", tag);
        response.set_header("Cache-Control", hashedName(wanted) ? "public, max-age=31536000, immutable" : "no-cache");
        if (namesTag(request.get_header_value("If-None-Match"), tag)) {
            response.status = 304;
            return;
        }
        if (!coding.empty()) response.set_header("Content-Encoding", coding);
        // A HEAD answer is the head alone: no file follows it on the connection.
        if (request.method != "HEAD") response.file = sent;
    });
    return true;
}

}  // namespace ksrv
