#pragma once
// Downloading a short text file by URL. A download runs off the main thread;
// the caller polls `done()` (a timed routine waits on it) and then reads the
// text or the reason it failed. Nothing here touches the runtime, so a
// download may outlive the screen that asked for it.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv {

class TextDownloadResult {
public:
    bool done() const { return done_.load(std::memory_order_acquire); }
    bool ok() const { return done() && ok_; }
    // Read only once done().
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }

    void succeed(std::string text);
    void fail(std::string error);

private:
    std::string text_, error_;
    bool ok_ = false;
    std::atomic<bool> done_{false};
};

class TextDownload {
public:
    virtual ~TextDownload() = default;
    virtual std::shared_ptr<const TextDownloadResult> start(const std::string& url) = 0;

    // The service of this process: one that answers every URL with a failure
    // until the game installs a real one.
    static TextDownload& get();
    static void install(std::unique_ptr<TextDownload> service);
};

// Answers every URL at once with the same text (the command line's
// --latest-version, headless runs, tests); each request lands on the trace.
class FixedTextDownload : public TextDownload {
public:
    explicit FixedTextDownload(std::string text) : text_(std::move(text)) {}
    std::shared_ptr<const TextDownloadResult> start(const std::string& url) override;

private:
    std::string text_;
};

// HTTP(S) through libcurl, each download on a worker thread of its own. Only
// http and https are followed, redirects included; a body over kMaxBytes or an
// answer of 400 and above is a failure. Destruction waits for the workers,
// cutting their transfers short.
class CurlTextDownload : public TextDownload {
public:
    static constexpr long kConnectSeconds = 5, kTotalSeconds = 15;
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    CurlTextDownload();
    ~CurlTextDownload() override;
    std::shared_ptr<const TextDownloadResult> start(const std::string& url) override;

private:
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::atomic<bool> stopping_{false};
};

}  // namespace kv
