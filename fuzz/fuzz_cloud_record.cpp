// The cloud record as the backend hands it back: any text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "online/CloudRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CloudRecord::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
