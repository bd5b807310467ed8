/*
 * Builds the game's landing page as one HTML string and registers two GET routes: "/" for the page
 * and "/version" for the bare version number. addGamePages reads the latest version from the
 * settings once and hands it to gamePage too, so both answers agree. The handlers keep their own
 * copies of what they send, so the page is not built again for a request.
 */
#include "GamePages.h"

namespace ksrv {

namespace {
// The game's palette: deep space, neon rims, the currencies' colours.
const char* const kPageStyle = R"css(
  :root { --space-top: #05070F; --space-bottom: #0B1230; --panel: rgba(16, 24, 48, 0.9); --rim: #2E5BFF;
          --primary: #00C2FF; --platinum: #D9E4F2; --hexa: #FF2FB9; --success: #3CFF8F; --danger: #FF3B3B;
          --text: #EAF2FF; --text-secondary: #8FA3C8; }
  html { background: linear-gradient(var(--space-top), var(--space-bottom)); min-height: 100%; }
  body { margin: 0 auto; max-width: 44rem; padding: 2rem 1.25rem 3rem; color: var(--text);
         font-family: "DejaVu Sans", Verdana, sans-serif; line-height: 1.5; }
  h1 { font-size: 3rem; letter-spacing: 0.12em; margin: 1rem 0 0; text-align: center;
       text-shadow: 0 0 18px var(--primary); }
  .tagline { color: var(--text-secondary); text-align: center; letter-spacing: 0.2em; font-weight: bold; margin: 0.25rem 0 2rem; }
  section { background: var(--panel); border: 2px solid var(--rim); border-radius: 1.25rem; padding: 1rem 1.5rem;
            margin: 1.25rem 0; box-shadow: 0 0 24px rgba(46, 91, 255, 0.3); }
  h2 { margin: 0.25rem 0 0.5rem; color: var(--primary); font-size: 1.3rem; }
  .pl { color: var(--platinum); font-weight: bold; } .hx { color: var(--hexa); font-weight: bold; }
  .version { color: var(--success); font-weight: bold; }
  ul { padding-left: 1.25rem; } li { margin: 0.2rem 0; }
  .worlds { display: flex; flex-wrap: wrap; gap: 0.5rem; list-style: none; padding: 0; }
  .worlds li { border: 2px solid var(--rim); border-radius: 999px; padding: 0.2rem 0.8rem; }
  footer { color: var(--text-secondary); font-size: 0.85rem; text-align: center; margin-top: 2rem; }
)css";
}  // namespace

// Appends the page piece by piece. The version is the one part that varies, and as an int it needs
// no HTML escaping; a text argument added here would.
std::string gamePage(int latestVersion) {
    std::string page;
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<title>Korvalis: defend the six worlds</title>\n";
    page += "<meta name=\"description\" content=\"A portrait, one-finger arcade defence game: tap the attackers "
            "before they reach the planet.\">\n";
    page += "<style>";
    // The style sheet travels inside the page, so a browser makes no second request for it. It is
    // inserted as it stands and must not contain a closing style tag.
    page += kPageStyle;
    page += "</style>\n</head>\n<body>\n";
    page += "<h1>KORVALIS</h1>\n<p class=\"tagline\">DEFEND THE SIX WORLDS</p>\n";
    // The number of worlds is written by hand in the title, the tagline, this list and the
    // sentence below it; a new world means changing them together.
    page += "<section>\n<h2>The game</h2>\n"
            "<p>A planet sits at the centre of the screen, and asteroids, debris, diamonds, drones, capsules and "
            "EMP charges come at it from every side. Tap them to pieces and fight back with the HexaCannon, a "
            "missile satellite, HexaBombs that open black holes, and shields.</p>\n"
            "<ul class=\"worlds\"><li>Earth</li><li>The Moon</li><li>Mars</li><li>Callisto</li><li>Kepler-186f</li>"
            "<li>Gliese 581d</li></ul>\n"
            "<p>Ninety levels in six worlds, six bosses, a shop paid in <span class=\"pl\">platinum</span> and "
            "<span class=\"hx\">hexa cores</span>, factories, achievements and a leaderboard.</p>\n</section>\n";
    // The ids "trailer" and "get" let a link jump to a section, so renaming one breaks links that
    // use it.
    page += "<section id=\"trailer\">\n<h2>Trailer</h2>\n"
            "<p>Start the game and watch the story: the intro tells how the colonies came under fire.</p>\n"
            "</section>\n";
    page += "<section id=\"get\">\n<h2>Get it</h2>\n<p>The latest version is <span class=\"version\">" +
            std::to_string(latestVersion) +
            "</span>. It runs on a Linux desktop in a portrait window; the mouse is the finger.</p>\n</section>\n";
    page += "<footer>Korvalis: every picture and every sound made by the game itself.</footer>\n</body>\n</html>\n";
    return page;
}

void addGamePages(Router& server, Service& service) {
    // Copied at registration: a later change to the settings reaches neither route.
    const int latest = service.settings.latestVersion;
    server.Get("/version", [latest](const Request&, Response& response) {
        // The line feed is part of the body: version 12 is sent as three bytes, "12" and a line
        // feed.
        response.set_content(std::to_string(latest) + "\n", "text/plain; charset=utf-8");
    });
    const std::string page = gamePage(latest);
    server.Get("/", [page](const Request&, Response& response) {
        response.set_content(page, "text/html; charset=utf-8");
    });
}

}  // namespace ksrv
