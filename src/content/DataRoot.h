#pragma once
// Where the game's own data (the level tables) is read from. An installed game
// finds it beside its binary (<prefix>/bin/korvalis -> <prefix>/share/korvalis);
// a binary that runs from its build folder reads the source tree's data/; a
// developer can point anywhere with --data-root or KORVALIS_DATA_ROOT.
#include <optional>
#include <string>
#include <vector>

class DataRoot {
public:
    static constexpr const char* kEnvironment = "KORVALIS_DATA_ROOT";
    // A folder is taken for the data when it holds this file (the first world's table).
    static constexpr const char* kMarkerFile = "earth.json";

    struct Places {
        std::string given;        // --data-root; empty: none
        std::string environment;  // KORVALIS_DATA_ROOT; empty: unset
        std::string binary;       // the running binary's path; empty: unknown
    };

    // The folder to read from: the flag, then the variable (either must be a
    // folder), then the one beside the binary, then the source tree for a build
    // tree. nullopt with a one-line error that names every place looked in.
    static std::optional<std::string> locate(const Places& places, std::string& error);
    // The places of this process: the variable and /proc/self/exe.
    static Places here(const std::string& given);

    // The folder later reads use: the one set, else the one found for this process
    // (the source tree's data/ when nothing is found, so its reads fail by name).
    static void use(std::string folder);
    static const std::string& folder();

    // Folders the build knows of: the source tree's data/ and the build folder.
    static std::string sourceTreeData();
    static std::string buildTree();
};
