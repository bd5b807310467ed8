#pragma once
#include <string>

namespace ksrv {

bool cryptoReady();                       // false when the crypto library cannot start
std::string randomHex(std::size_t bytes); // lower-case hex of fresh random bytes
// Keyed BLAKE2b-256 of a token, in hex: what the database keeps instead of the token.
std::string hashToken(const std::string& key, const std::string& token);
std::string hashPassword(const std::string& password);  // Argon2id, interactive limits
bool passwordMatches(const std::string& hash, const std::string& password);

}  // namespace ksrv
