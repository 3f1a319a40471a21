#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace qh::test {

// A real HTTP (or HTTPS) server on 127.0.0.1 at a free port, serving from its own thread
// while the object lives. Routes are given up front, before it accepts anything.
class LocalWebServer {
public:
    using Routes = std::function<void(httplib::Server&)>;

    explicit LocalWebServer(const Routes& routes) : LocalWebServer(std::make_unique<httplib::Server>(), routes) {}
    LocalWebServer(std::unique_ptr<httplib::Server> server, const Routes& routes) : server_(std::move(server)) {
        routes(*server_);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    ~LocalWebServer() {
        server_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

// A loopback port that nothing listens on, so a connection to it is refused.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace qh::test
