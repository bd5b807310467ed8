#pragma once
// Where a window run's log lines go: every line to the log file in the data
// folder (the file turns over to `korvalis.log.1` once it passes the size
// limit, so two files at most are kept), errors and warnings also to stderr,
// nothing to stdout. Headless runs keep their lines on the trace only.
#include <cstdint>
#include <fstream>
#include <string>

class GameLog {
public:
    static constexpr const char* kFileName = "korvalis.log";
    static constexpr std::uintmax_t kMaxBytes = 512 * 1024;

    // The log file in a data folder.
    static std::string pathIn(const std::string& dataDir);

    // Opens (or turns over, when already past the limit) the data folder's log file.
    bool open(const std::string& dataDir, std::string& error);
    // One line, stamped with the wall clock; to stderr too for an error or a warning.
    void write(const std::string& level, const std::string& text);

private:
    void turnOver();

    std::string path_;
    std::ofstream file_;
    std::uintmax_t bytes_ = 0;
};
