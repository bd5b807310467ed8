/*
 * Inserts commas into an amount's decimal text.
 */
#include "scenes/kit/Numbers.h"

std::string kit::grouped(int amount) {
    std::string digits = std::to_string(amount);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The sign check keeps -450000 from becoming "-,450,000".
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
