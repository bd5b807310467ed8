#pragma once
// Opening an outside address (a store page, a trailer, a mail) on the device.
// Only http, https and mailto addresses are opened; anything else is refused
// and logged, so a stray "file:" or "javascript:" never reaches the desktop.
// The desktop service starts the desktop's URL opener with the address as its
// one argument, without a shell; headless runs put the request on the trace.
#include <memory>
#include <string>
#include <vector>

namespace kv {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed over.
    bool open(const std::string& url);

    // An http, https or mailto address with something after the scheme, and
    // no spaces or control characters.
    static bool acceptable(const std::string& url);

    // The service of this process: the trace one until the game installs another.
    static UrlOpener& get();
    static void install(std::unique_ptr<UrlOpener> service);

protected:
    virtual bool hand(const std::string& url) = 0;
};

// Every request becomes an "open-url" trace event.
class TraceUrlOpener : public UrlOpener {
protected:
    bool hand(const std::string& url) override;
};

// Starts `program` (found on PATH) with the address as its only argument and
// does not wait for it; the child is reaped in the background.
class DesktopUrlOpener : public UrlOpener {
public:
    static constexpr const char* kDefaultProgram = "xdg-open";
    explicit DesktopUrlOpener(std::string program = kDefaultProgram) : program_(std::move(program)) {}

protected:
    bool hand(const std::string& url) override;

private:
    std::string program_;
};

}  // namespace kv
