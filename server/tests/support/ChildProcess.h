#pragma once
// Programs the tests and the load benchmark start and stop themselves: started with
// an argv (never through a shell), output into a file, ended when this process ends.
#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ksrv::test {

struct RunAs {
    uid_t uid;
    gid_t gid;
};

// The account a database cluster must run under: none when this process is not
// root, the "postgres" system user when it is (the database refuses to run as root).
// False, with the reason, when root has no such user.
bool databaseAccount(std::optional<RunAs>& account, std::string& error);

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();  // stops it when still running

    // argv[0] is the program's full path. The child gets deathSignal when this
    // process dies without stopping it, so nothing is left running after a crash
    // (the kernel sends it when the starting thread ends: start from a lasting one).
    static ChildProcess start(const std::vector<std::string>& argv, const std::string& outputFile,
                              std::optional<RunAs> runAs, int deathSignal, std::string& error);
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool running();
    // Sends the signal, waits up to grace, then kills it. Returns the exit status (-1 if killed).
    int stop(int signal, std::chrono::milliseconds grace = std::chrono::seconds(10));
    // Waits for it to end on its own; the exit code, or -1 when a signal ended it.
    int wait();

private:
    pid_t pid_ = -1;
    int status_ = 0;
    int stopSignal_ = 15;
};

// A TCP port on 127.0.0.1 that nothing listens on at this moment.
int freeLocalPort();

// The last lines of a log file, for an error message.
std::string tailOf(const std::string& file, std::size_t maxBytes = 2000);

}  // namespace ksrv::test
