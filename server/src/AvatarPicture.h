#pragma once
// An account's picture, drawn by the server: the name's initials on a colour of
// the game's palette picked by the account, as a 600 x 600 PNG.
#include <string>
#include <vector>

namespace ksrv {

constexpr int kAvatarSize = 600;

std::vector<unsigned char> avatarPng(const std::string& accountId, const std::string& name);

}  // namespace ksrv
