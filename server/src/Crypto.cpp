#include "Crypto.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace ksrv {

bool cryptoReady() { return sodium_init() >= 0; }

static std::string toHex(const unsigned char* data, std::size_t size) {
    // One byte more for the terminator sodium_bin2hex writes; the resize drops it.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.resize(size * 2);
    return hex;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return toHex(buffer.data(), buffer.size());
}

std::string hashToken(const std::string& key, const std::string& token) {
    unsigned char out[32];
    // The key goes in as its hex text: 32 random bytes make 64 characters, the longest key BLAKE2b
    // takes.
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       reinterpret_cast<const unsigned char*>(key.data()), key.size());
    return toHex(out, sizeof out);
}

namespace {

// The cores this process may run on (a server pinned with taskset has those alone).
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The password threads: one per usable core, but no more than two. Each hash maps,
// fills and unmaps its memory, which holds the process's memory map for a while: with a
// third at once, every other thread of the server (accepting, reading, answering) stalls
// behind them under a flood of log-ins. Two keep the others answered at once and the
// memory bounded. On one core a second thread would only halve each hash's speed.
// The pool keeps a running mean of how long a hash takes, from the start of its turn to
// its end (so a busy core shows as a slower hash): the server takes no more password
// requests than finish within their time limit at that rate.
class PasswordPool {
public:
    PasswordPool() {
        threads_ = static_cast<int>(std::min(usableCores(), 2u));
        for (int i = 0; i < threads_; ++i) std::thread([this] { run(); }).detach();
    }
    int threads() const { return threads_; }
    int queue() const { return kQueue; }
    double hashMs() const { return hashMs_.load(); }

    template <typename T>
    T run(std::function<T()> work) {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
        auto result = task->get_future();
        {
            std::lock_guard lock(mutex_);
            if (static_cast<int>(tasks_.size()) >= kQueue) throw PasswordsBusy();
            tasks_.push_back([task] { (*task)(); });
        }
        wake_.notify_one();
        return result.get();
    }

private:
    static constexpr int kQueue = 64;  // a last guard: the server's bound on password requests comes first

    void run() {
        // Hashing is the one long piece of work: let the threads that accept and answer go first.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        while (true) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            const auto began = std::chrono::steady_clock::now();
            task();
            const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
            // A mean over about the last eight hashes.
            const double mean = hashMs_.load();
            hashMs_.store(mean <= 0 ? took : mean + (took - mean) / 8);
        }
    }
    int threads_ = 1;
    std::atomic<double> hashMs_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
};

PasswordPool& pool() {
    static PasswordPool* instance = new PasswordPool();  // its threads live as long as the program
    return *instance;
}

// Argon2id with 64 MiB and two passes (the library's "interactive" limits), above the
// usual guidance's floor of 19 MiB and two passes: memory is what an attacker's guessing
// hardware runs short of. About 60 ms of one core a hash, and with two hashing threads at
// most 128 MiB. The floor itself was tried: hashing three times as fast, a flood of
// registrations then kept the database so busy that the rest of the server answered late.
// Hashes made with other limits still check, and are made anew at the next right log-in.
constexpr unsigned long long kPasswordPasses = 2;
constexpr std::size_t kPasswordMemory = 64u * 1024 * 1024;

std::string hashNow(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kPasswordPasses, kPasswordMemory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

}  // namespace

std::string hashPassword(const std::string& password) {
    return pool().run<std::string>([&password] { return hashNow(password); });
}

bool passwordMatches(const std::string& hash, const std::string& password) {
    return pool().run<bool>(
        [&] { return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0; });
}

void passwordCheckWithoutAccount(const std::string& password) {
    // A hash of a password nobody knows, made once with the same limits as every account's.
    static const std::string standIn = hashPassword(randomHex(16));
    passwordMatches(standIn, password);
}

bool passwordNeedsNewHash(const std::string& hash) {
    return crypto_pwhash_str_needs_rehash(hash.c_str(), kPasswordPasses, kPasswordMemory) != 0;
}

int passwordThreads() { return pool().threads(); }
int passwordQueue() { return pool().queue(); }

int passwordChecksWithin(std::chrono::milliseconds wait) {
    // Measured once before any request comes, then as requests come.
    if (pool().hashMs() <= 0) hashPassword(randomHex(16));
    const double each = std::max(1.0, pool().hashMs());
    const int fit = static_cast<int>(static_cast<double>(wait.count()) * pool().threads() / each);
    // However slow the hashes (a machine busy with other work), a few wait their turn.
    return std::clamp(fit, 4 * pool().threads(), pool().threads() + pool().queue());
}

}  // namespace ksrv
