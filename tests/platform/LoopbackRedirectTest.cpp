// The one-shot listener a desktop sign-in waits on: only the redirect with the
// state the game sent ends the wait; anything else is turned away.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <future>
#include "platform/net/LoopbackRedirect.h"

namespace {

// One raw request to the listener; the status line of its answer.
std::string ask(int port, const std::string& requestLine) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{5, 0};  // a listener that never answers fails the test instead of hanging it
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return "no connection";
    }
    const std::string request = requestLine + "\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::recv(s, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(s);
    return answer.substr(0, answer.find("\r\n"));
}

}  // namespace

TEST(LoopbackRedirect, OnlyTheRedirectWithTheGamesStateEndsTheWait) {
    std::string error;
    auto redirect = kv::LoopbackRedirect::open("/callback", "the-state", error);
    ASSERT_TRUE(redirect) << error;
    const std::string uri = redirect->redirectUri();
    ASSERT_EQ(uri.rfind("http://127.0.0.1:", 0), 0u);
    ASSERT_EQ(uri.substr(uri.size() - 9), "/callback");
    const int port = std::stoi(uri.substr(17));
    std::promise<kv::LoopbackRedirect::Query> arrived;
    redirect->onArrival([&](const kv::LoopbackRedirect::Query& q) { arrived.set_value(q); });

    for (const std::string stray : {"GET /callback?code=stolen&state=other HTTP/1.1", "GET /callback?code=x HTTP/1.1",
                                    "GET /elsewhere?code=x&state=the-state HTTP/1.1",
                                    "POST /callback?code=x&state=the-state HTTP/1.1", "nonsense"})
        EXPECT_EQ(ask(port, stray), "HTTP/1.1 400 Bad Request") << stray;
    EXPECT_EQ(ask(port, "GET /callback?code=a%2Bb+c&state=the-state HTTP/1.1"), "HTTP/1.1 200 OK");
    auto got = arrived.get_future();
    ASSERT_EQ(got.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const auto query = got.get();
    EXPECT_EQ(query.at("code"), "a+b c");
    EXPECT_EQ(ask(port, "GET /callback?code=again&state=the-state HTTP/1.1"), "no connection")
        << "the listener stops after the one redirect";
}
