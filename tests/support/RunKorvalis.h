#pragma once
// Runs the real game binary with a command line and collects what it prints.
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct KorvalisRun {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

// With `prefixBinary` false, `args` is the whole command (to set its environment, say).
inline KorvalisRun runKorvalis(const std::string& args, bool prefixBinary = true) {
    KorvalisRun r;
    const std::string command = prefixBinary ? std::string(KORVALIS_BINARY) + " " + args : args;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
