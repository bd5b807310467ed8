/*
 * Writes the progress record as text and reads it back; a value is known only by its place, so
 * changing the field order misreads stored records.
 */
#include "online/CloudRecord.h"
#include <charconv>

std::string CloudRecord::encode(const ProgressRecord& record) {
    std::string out;
    for (const auto& f : Player::fields()) {
        if (!out.empty()) out += kSeparator;
        out += std::to_string(f.value(record));
    }
    return out;
}

std::optional<CloudRecord::Values> CloudRecord::decode(std::string_view text) {
    Values values{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // After the last field pos is size + 1: "5|7" ends at 4 with size 3, and substr would
        // throw there.
        if (pos > text.size()) return std::nullopt;
        std::size_t end = text.find(kSeparator, pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view field = text.substr(pos, end - pos);
        const char* first = field.data();
        const char* last = first + field.size();
        auto [ptr, ec] = std::from_chars(first, last, values[i]);
        // Refuses "12a", where parsing stops early, and numbers too large for int.
        if (field.empty() || ec != std::errc{} || ptr != last) return std::nullopt;
        pos = end + 1;
    }
    return values;
}
