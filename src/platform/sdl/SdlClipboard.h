#pragma once
// The desktop's clipboard through SDL (needs the video subsystem of a window run).
#include "platform/device/Clipboard.h"

namespace kv {

class SdlClipboard : public Clipboard {
public:
    bool copy(const std::string& text) override;
};

}  // namespace kv
