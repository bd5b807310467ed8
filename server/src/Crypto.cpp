/*
 * Wraps libsodium for two kinds of secret: tokens get a fast keyed hash that can be looked up,
 * passwords a slow salted one that can only be verified. cryptoReady must succeed before the rest
 * is used.
 */
#include "Crypto.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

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

std::string hashPassword(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool passwordMatches(const std::string& hash, const std::string& password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace ksrv
