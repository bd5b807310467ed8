/*
 * Publishes a finished download to the polling thread and holds the process's download service.
 * succeed() and fail() write the plain fields first and set done_ last with release order, which
 * pairs with the acquire load in done(). A result must be settled only once, since readers use its
 * strings without a lock after that.
 */
#include "platform/net/TextDownload.h"
#include "platform/core/Log.h"

namespace kv {

namespace {
class NoDownload : public TextDownload {
public:
    std::shared_ptr<const TextDownloadResult> start(const std::string& url) override {
        auto r = std::make_shared<TextDownloadResult>();
        r->fail("no download service");
        return r;
    }
};

std::unique_ptr<TextDownload>& service() {
    static std::unique_ptr<TextDownload> s = std::make_unique<NoDownload>();
    return s;
}

}  // namespace

void TextDownloadResult::succeed(std::string text) {
    text_ = std::move(text);
    ok_ = true;
    done_.store(true, std::memory_order_release);
}

void TextDownloadResult::fail(std::string error) {
    error_ = std::move(error);
    ok_ = false;
    done_.store(true, std::memory_order_release);
}

TextDownload& TextDownload::get() { return *service(); }

// Assigning destroys the old service on the calling thread, which for the libcurl one means
// waiting for its workers.
void TextDownload::install(std::unique_ptr<TextDownload> s) { service() = s ? std::move(s) : std::make_unique<NoDownload>(); }

std::shared_ptr<const TextDownloadResult> FixedTextDownload::start(const std::string& url) {
    Trace::get().emit("download", {{"url", url}, {"text", text_}});
    auto r = std::make_shared<TextDownloadResult>();
    r->succeed(text_);
    return r;
}


}  // namespace kv
