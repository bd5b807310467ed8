#pragma once
// The desktop's clipboard. The window's service puts text on it through SDL;
// headless runs (and the default until the game installs another) put each
// request on the trace as a "clipboard" event.
#include <memory>
#include <string>

namespace kv {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // True when the text is on the clipboard.
    virtual bool copy(const std::string& text) = 0;

    static Clipboard& get();
    static void install(std::unique_ptr<Clipboard> service);
};

class TraceClipboard : public Clipboard {
public:
    bool copy(const std::string& text) override;
};

}  // namespace kv
