/*
 * Appends stamped lines to a log file and counts the bytes itself, so the file system is asked for
 * the size only in open(). Both open() and write() hand over to turnOver() at the limit.
 */
#include "app/GameLog.h"
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string GameLog::pathIn(const std::string& dataDir) { return (fs::path(dataDir) / kFileName).string(); }

bool GameLog::open(const std::string& dataDir, std::string& error) {
    path_ = pathIn(dataDir);
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path_, ec);
    // On failure, as with a missing file, file_size returns the largest uintmax_t, which would
    // otherwise force a turnover.
    bytes_ = ec ? 0 : size;
    if (bytes_ >= kMaxBytes) turnOver();
    else file_.open(path_, std::ios::app);
    if (!file_.is_open()) {
        error = "cannot write the log " + path_;
        return false;
    }
    return true;
}

void GameLog::turnOver() {
    file_.close();
    std::error_code ec;
    // Renaming replaces the previous ".1" file.
    fs::rename(path_, path_ + ".1", ec);
    file_.open(path_, std::ios::trunc);
    bytes_ = 0;
}

void GameLog::write(const std::string& level, const std::string& text) {
    if (level == "error" || level == "warning") std::fprintf(stderr, "%s\n", text.c_str());
    // After a failed open(), errors and warnings have still reached stderr by here.
    if (!file_) return;
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = std::string(stamp) + " " + level + " " + text + "\n";
    file_ << line;
    file_.flush();
    bytes_ += line.size();
    // Tested after writing, so the crossing line stays whole in the old file: 524,280 bytes plus
    // 40 makes 524,320, past 524,288.
    if (bytes_ >= kMaxBytes) turnOver();
}
