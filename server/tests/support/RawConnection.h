#pragma once
// A TCP connection to a test server that sends exactly the bytes it is given, from the
// loopback address it is told (127.0.0.2, say), and reads what comes back: for requests
// no HTTP client would make.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace ksrv::test {

class RawConnection {
public:
    RawConnection(int port, const std::string& from = "127.0.0.1", int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    RawConnection(RawConnection&& other) noexcept : fd_(other.fd_), connected_(other.connected_), got_(std::move(other.got_)) {
        other.fd_ = -1;
    }

    bool connected() const { return connected_; }

    // False once the server has closed its side (or reset the connection).
    bool send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Reads what arrives within the time; false when the server closed the connection.
    bool read(std::chrono::milliseconds within, std::size_t most = 1 << 20) {
        const auto until = std::chrono::steady_clock::now() + within;
        char buffer[16384];
        while (got_.size() < most) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return true;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return true;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            got_.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    // The status of the first answer that arrives within the time; 0 for none.
    int status(std::chrono::milliseconds within = std::chrono::seconds(5)) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (got_.find("\r\n") == std::string::npos && std::chrono::steady_clock::now() < until)
            if (!read(std::chrono::milliseconds(50))) break;
        if (got_.rfind("HTTP/1.1 ", 0) != 0 || got_.size() < 12) return 0;
        return std::stoi(got_.substr(9, 3));
    }

    // True when the server closes the connection within the time.
    bool closedWithin(std::chrono::milliseconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < until)
            if (!read(std::chrono::milliseconds(50))) return true;
        return false;
    }

    const std::string& received() const { return got_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string got_;
};

}  // namespace ksrv::test
