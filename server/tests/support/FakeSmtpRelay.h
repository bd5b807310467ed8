/*
 * Plays the receiving end of mail delivery: it takes SMTP conversations and keeps the command
 * lines and message texts for a test to compare. One background thread accepts a connection and
 * talks it through before it takes the next. The test's thread shares only the stop flag and two
 * lists with it, and reads the lists as copies made under the mutex.
 */
#pragma once
// A mail relay on a loopback port that speaks just enough SMTP to take a message,
// offers no encryption, and remembers what it was told.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeSmtpRelay {
public:
    // The address keeps port 0, so the kernel picks a free port and getsockname reads it back. The
    // thread starts last, once the listener it polls is ready.
    FakeSmtpRelay() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The join comes before the close, so serve() never polls a closed descriptor. An idle relay
    // ends within about 50 ms, one poll; an open conversation is finished first, as talk() does
    // not look at the flag.
    ~FakeSmtpRelay() {
        stopping_ = true;
        thread_.join();
        close(listener_);
    }
    int port() const { return port_; }
    std::vector<std::string> commands() {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    std::vector<std::string> messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    void serve() {
        while (!stopping_) {
            pollfd ready{listener_, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection >= 0) talk(connection);
        }
    }

    // MSG_NOSIGNAL turns a write to a peer that has left into an error instead of a SIGPIPE that
    // would end the test program.
    void say(int connection, const std::string& line) { send(connection, line.data(), line.size(), MSG_NOSIGNAL); }

    // One line without its CRLF; false when the peer left.
    bool readLine(int connection, std::string& line) {
        line.clear();
        char c = 0;
        // Byte by byte, so nothing after the line end is taken and no buffer has to be carried to
        // the next call.
        while (recv(connection, &c, 1, 0) == 1) {
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            line += c;
        }
        return false;
    }

    void talk(int connection) {
        // After five silent seconds recv fails, readLine returns false and the connection is
        // closed.
        timeval timeout{5, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        say(connection, "220 relay ready\r\n");
        std::string line;
        while (readLine(connection, line)) {
            {
                std::lock_guard lock(mutex_);
                commands_.push_back(line);
            }
            // "MAIL FROM:<a>" gives "MAIL"; a shorter or empty line gives itself and ends at the
            // 502.
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO") {
                say(connection, "250-relay\r\n250 8BITMIME\r\n");
            } else if (verb == "DATA") {
                say(connection, "354 go on\r\n");
                std::string message;
                while (readLine(connection, line) && line != ".") message += line + "\r\n";
                {
                    // Stored before the 250 goes out, so a sender that has read that answer
                    // already finds its message in messages().
                    std::lock_guard lock(mutex_);
                    messages_.push_back(message);
                }
                say(connection, "250 queued\r\n");
            } else if (verb == "QUIT") {
                say(connection, "221 bye\r\n");
                break;
            } else if (verb == "MAIL" || verb == "RCPT" || verb == "RSET" || verb == "NOOP") {
                say(connection, "250 ok\r\n");
            } else {
                say(connection, "502 not here\r\n");
            }
        }
        close(connection);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> commands_, messages_;
};
