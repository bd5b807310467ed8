#pragma once
// Text inside an address: every byte but the unreserved characters (letters,
// digits, - _ . ~) written as %XX, so a query value or a mail body cannot end
// early or add parameters of its own.
#include <string>

namespace kv {

std::string percentEncoded(const std::string& text);

}  // namespace kv
