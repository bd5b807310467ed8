#pragma once
// Amounts as the screens print them: digits in groups of three ("450,000").
#include <string>

namespace kit {
std::string grouped(int amount);
}
