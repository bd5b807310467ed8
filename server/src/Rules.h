#pragma once
// What the server accepts as an e-mail address, a password and a display name.
#include <cstddef>
#include <string>

namespace ksrv {

std::size_t codePoints(const std::string& utf8);
std::string asciiLower(std::string text);
// The address in lower case; throws the 400 the player sees when it is not one.
std::string normalEmail(const std::string& email);
void checkPassword(const std::string& password);
// The key two names share when they differ only in case.
std::string displayNameKey(const std::string& name);
void checkDisplayName(const std::string& name);

}  // namespace ksrv
