#pragma once
// A player's line to the server as the game keeps it: one libcurl handle whose connection
// stays open from one request to the next, and no retry when a request fails.
#include <string>

typedef void CURL;

namespace ksrv::test {

struct GameReply {
    long status = 0;      // 0: no answer at all
    std::string text;     // the body
    std::string failure;  // why there was no answer
};

class GameClient {
public:
    // fromAddress: the local address the connections leave from (127.0.0.2, say); empty: any.
    // caFile: the certificate an https server's must be signed with (a test's own); empty: plain http only.
    explicit GameClient(std::string baseUrl, std::string fromAddress = "", std::string caFile = "");
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    GameReply post(const std::string& path, const std::string& body, const std::string& ticket = "");
    GameReply get(const std::string& path);

private:
    GameReply perform(const std::string& path, const std::string* body, const std::string& ticket);
    std::string baseUrl_, fromAddress_, caFile_;
    CURL* curl_;
};

}  // namespace ksrv::test
