#pragma once
#include <chrono>
#include <stdexcept>
#include <string>

namespace ksrv {

bool cryptoReady();                       // false when the crypto library cannot start
std::string randomHex(std::size_t bytes); // lower-case hex of fresh random bytes
// Keyed BLAKE2b-256 of a token, in hex: what the database keeps instead of the token.
std::string hashToken(const std::string& key, const std::string& token);
// Argon2id at 64 MiB and two passes (Crypto.cpp says why). Both run on a bounded pool of
// password threads shared by the whole program, and wait for it; when its queue is full
// they throw PasswordsBusy at once instead.
std::string hashPassword(const std::string& password);
bool passwordMatches(const std::string& hash, const std::string& password);
// True when a hash was made with other limits than today's (or another algorithm): the
// next right log-in stores a new one.
bool passwordNeedsNewHash(const std::string& hash);
// The same check's cost when there is no account: an unknown e-mail takes as long as a known one.
void passwordCheckWithoutAccount(const std::string& password);

struct PasswordsBusy : std::runtime_error {
    PasswordsBusy() : std::runtime_error("every password thread is busy") {}
};
// Threads that hash passwords, and how many checks may wait for them at most.
int passwordThreads();
int passwordQueue();
// How many password checks the threads finish within `wait`, at the speed of the latest
// hashes (the first call hashes once to know it); at least four per thread.
int passwordChecksWithin(std::chrono::milliseconds wait);

}  // namespace ksrv
