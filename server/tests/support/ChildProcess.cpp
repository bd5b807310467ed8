/*
 * Starts programs for the tests, stops them and keeps their exit status; two small helpers find a
 * free port and read the end of a log. A ChildProcess owns one pid from start until running, stop
 * or wait collects the exit, which sets pid_ to -1 and keeps the status for later calls. Moving
 * hands the pid over, and the destructor stops a child that is still owned.
 */
#include "ChildProcess.h"
#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace ksrv::test {

bool databaseAccount(std::optional<RunAs>& account, std::string& error) {
    account.reset();
    // An ordinary user runs the database as itself, so no account is set. PostgreSQL refuses to
    // run as root.
    if (geteuid() != 0) return true;
    struct passwd* pw = getpwnam("postgres");
    if (!pw) {
        error = "running as root, and there is no \"postgres\" system user to run the database as";
        return false;
    }
    account = RunAs{pw->pw_uid, pw->pw_gid};
    return true;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), status_(other.status_), stopSignal_(other.stopSignal_) {
    // Otherwise both objects would stop the same child.
    other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The child owned so far is stopped first; overwriting its pid would leave it running with
        // no owner.
        if (started()) stop(stopSignal_);
        pid_ = other.pid_;
        status_ = other.status_;
        stopSignal_ = other.stopSignal_;
        other.pid_ = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (started()) stop(stopSignal_);
}

ChildProcess ChildProcess::start(const std::vector<std::string>& argv, const std::string& outputFile,
                                 std::optional<RunAs> runAs, int deathSignal, std::string& error) {
    ChildProcess child;
    if (argv.empty()) {
        error = "no program to start";
        return child;
    }
    // Everything the child needs is made before fork: it only makes system calls.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const char* out = outputFile.empty() ? "/dev/null" : outputFile.c_str();
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork failed: ") + std::strerror(errno);
        return child;
    }
    if (pid == 0) {
        int fd = open(out, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        // The copies made by dup2 lose close-on-exec, so only descriptors 0 to 2 reach the
        // program.
        if (fd < 0 || in < 0 || dup2(in, 0) < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(126);
        setpgid(0, 0);  // a terminal's Ctrl-C reaches only the parent, which stops it in order
        if (runAs) {
            // The user id goes last: without root the groups could no longer be changed.
            if (setgroups(0, nullptr) != 0 || setgid(runAs->gid) != 0 || setuid(runAs->uid) != 0) _exit(126);
        }
        prctl(PR_SET_PDEATHSIG, deathSignal);  // after setuid, which clears it
        // If the parent died before prctl, no death signal will come; a changed parent pid reveals
        // that.
        if (getppid() != parent) _exit(125);
        execv(args[0], args.data());
        // _exit skips the exit handlers and buffers copied from the parent. 127 means the program
        // could not be executed, 126 that its setup failed.
        _exit(127);
    }
    child.pid_ = pid;
    child.stopSignal_ = deathSignal;
    return child;
}

// Also collects the child once it has ended, so the pid is not used again.
bool ChildProcess::running() {
    if (!started()) return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    if (r == pid_) status_ = status;
    pid_ = -1;
    return false;
}

// A child ended by a signal has no exit code and gives -1.
static int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Asks with the signal, polls every 20 ms during the grace time, then kills.
int ChildProcess::stop(int signal, std::chrono::milliseconds grace) {
    if (!running()) return exitCodeOf(status_);
    kill(pid_, signal);
    auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!running()) return exitCodeOf(status_);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    return wait();
}

int ChildProcess::wait() {
    if (!started()) return exitCodeOf(status_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = status;
    pid_ = -1;
    return exitCodeOf(status);
}

int freeLocalPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname reads the choice. A result of 0 means failure.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

std::string tailOf(const std::string& file, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    return text.size() > maxBytes ? text.substr(text.size() - maxBytes) : text;
}

}  // namespace ksrv::test
