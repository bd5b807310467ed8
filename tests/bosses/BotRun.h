#pragma once
// The real game binary run headless with the autoplay bot (or none), in a fresh data
// folder: the state it prints at exit and the scene loads of its trace.
#include <fstream>
#include <map>
#include <string>
#include <nlohmann/json.hpp>
#include "store/TempDir.h"
#include "support/RunKorvalis.h"

struct BotRun {
    nlohmann::json state;
    std::string out;
    std::map<int, double> sceneLoads;  // build number -> the first load's time

    double sceneAt(int build) const {
        auto it = sceneLoads.find(build);
        return it == sceneLoads.end() ? -1 : it->second;
    }

    // With `bot` false nobody plays: the level is left alone.
    static BotRun play(const std::string& args, bool bot = true) {
        TempDir dir;
        std::string trace = dir.file("trace.jsonl");
        BotRun r;
        r.out = runKorvalis(std::string("--headless ") + (bot ? "--autoplay " : "") + args + " --dump-state --data-dir " + dir.file("data") +
                            " --trace " + trace).out;
        auto brace = r.out.rfind("\n{");
        r.state = nlohmann::json::parse(brace == std::string::npos ? r.out : r.out.substr(brace + 1), nullptr, false);
        std::ifstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            auto e = nlohmann::json::parse(line);
            if (e["ev"] == "scene") r.sceneLoads.emplace(e["build"].get<int>(), e["t"].get<double>());
        }
        return r;
    }
};
