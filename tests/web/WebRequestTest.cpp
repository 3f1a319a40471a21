/*
 * Drives WebRequest against real sockets on this machine and checks what it reports: status, body
 * text, or a network error with readable words. Most tests start a LocalWebServer with their
 * routes, run Fetch, which sends and polls until the transfer is done, and then read the finished
 * request. The server answers on its own threads while the test thread polls, so whatever a route
 * handler captures by reference has to outlive the server. Refusals, size limits, timeouts, early
 * release and certificate checks each get a test of their own.
 */
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/web/WebRequest.h"
#include "support/RunGame.h"
#include "web/LocalWebServer.h"

namespace qh {
namespace {

using test::LocalWebServer;

// Waits for the transfer as a frame loop would, a bounded number of times.
bool WaitDone(const WebRequest& r, std::chrono::seconds limit = std::chrono::seconds(15)) {
    // The deadline is on the steady clock, so a change of the system time can neither shorten nor
    // stretch the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!r.isDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asked once more after the loop, so a transfer that finishes just as the time runs out still
    // counts as done.
    return r.isDone();
}

// Returns the request whether or not it finished: running past the 15 s limit is recorded as a
// failure with the URL, but the caller's own checks still run and add their detail.
std::unique_ptr<WebRequest> Fetch(const std::string& url) {
    auto r = WebRequest::Get(url);
    r->Send();
    EXPECT_TRUE(WaitDone(*r)) << url;
    return r;
}

TEST(WebRequestTest, AnswersCarryBodyAndStatusAndAnErrorStatusIsNoNetworkError) {
    // The lambda runs inside the constructor, before the listening thread starts, so both routes
    // exist by the time the first request arrives.
    LocalWebServer web([](httplib::Server& s) {
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("off", "text/plain"); });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("off", "text/plain");
        });
    });
    struct Case {
        const char* path;
        long status;
    } cases[] = {{"/ok", 200}, {"/broken", 500}};
    for (const auto& c : cases) {
        auto r = Fetch(web.Url(c.path));
        EXPECT_FALSE(r->networkError()) << c.path << ": " << r->error();
        EXPECT_EQ(r->responseCode(), c.status) << c.path;
        EXPECT_EQ(r->text(), "off") << c.path;
    }
    // No route matches this path, so the 404 comes from httplib itself. It is still an answer, and
    // so not a network error.
    auto missing = Fetch(web.Url("/nothing-here"));
    EXPECT_FALSE(missing->networkError());
    EXPECT_EQ(missing->responseCode(), 404);
}

TEST(WebRequestTest, RefusedConnectionIsANetworkErrorWithCurlsText) {
    auto r = Fetch("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/");
    EXPECT_TRUE(r->networkError());
    EXPECT_NE(r->error().find("Couldn't connect to server"), std::string::npos) << r->error();
    EXPECT_TRUE(r->text().empty());
}

TEST(WebRequestTest, OnlyHttpsOrPlainHttpToThisMachineIsFetched) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.com/switch.txt", true},
        {"HTTPS://example.com/", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.45.6.7/x", true},
        {"http://localhost:1234/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:99/", true},
        {"http://example.com/", false},
        {"http://10.0.0.1/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"example.com/page", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so the reason for one refusal cannot stand in for a
        // missing reason in the next.
        std::string why;
        EXPECT_EQ(WebRequest::IsAllowedUrl(c.url, &why), c.allowed) << c.url << " " << why;
        if (!c.allowed) {
            EXPECT_FALSE(why.empty()) << c.url;
        }
    }
    // A refused address fails at Send, before anything leaves the machine.
    auto r = WebRequest::Get("http://192.0.2.1/switch");
    // There is no wait between Send and the isDone check: the refusal has to be settled by the
    // time Send returns.
    r->Send();
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->networkError());
    EXPECT_NE(r->error().find("only https"), std::string::npos) << r->error();
}

TEST(WebRequestTest, BodyOverSixtyFourKibIsAFailedRequest) {
    constexpr size_t kLimit = WebRequest::kMaxBodyBytes;
    LocalWebServer web([](httplib::Server& s) {
        // The number in the path is the body size, so /sized/100 answers with 100 letters.
        // set_content knows the full length, which therefore goes out in the headers before the
        // body.
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'a'), "text/plain");
        });
        // No length announced: the limit must hold while the body streams in.
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]);
            // httplib calls this again and again, with offset counting the bytes written so far. A
            // total of 10000 goes out as 4096, 4096 and 1808 bytes, and the fourth call ends the
            // body. The total is captured by value because the provider runs after the route
            // handler has returned.
            res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string part(std::min<size_t>(4096, total - offset), 'b');
                // A failed write returns false, which stops the provider once the client has
                // dropped the connection.
                return sink.write(part.data(), part.size());
            });
        });
    });
    // Both kinds are tried at the limit, one byte over it and at 1 MiB. A body of exactly kLimit
    // bytes is still accepted.
    struct Case {
        const char* kind;
        size_t bytes;
        bool fails;
    } cases[] = {{"sized", kLimit, false},   {"sized", kLimit + 1, true},   {"sized", 1 << 20, true},
                 {"chunked", kLimit, false}, {"chunked", kLimit + 1, true}, {"chunked", 1 << 20, true}};
    for (const auto& c : cases) {
        auto r = Fetch(web.Url("/" + std::string(c.kind) + "/" + std::to_string(c.bytes)));
        EXPECT_EQ(r->networkError(), c.fails) << c.kind << " " << c.bytes << ": " << r->error();
        if (c.fails) {
            EXPECT_NE(r->error().find("64 KiB"), std::string::npos) << r->error();
            // A body that grew too long is dropped whole; the part that did arrive is not offered
            // as text.
            EXPECT_TRUE(r->text().empty());
        } else {
            EXPECT_EQ(r->text().size(), c.bytes);
        }
    }
}

TEST(WebRequestTest, AServerThatNeverAnswersTimesOutAsANetworkError) {
    // These three are declared before the server, so they are destroyed after it. The handler uses
    // them by reference on a server thread, and the server's destructor joins its thread first.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    LocalWebServer web([&](httplib::Server& s) {
        s.Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m);
            // The handler holds its answer for up to 20 s, longer than the 15 s Fetch waits, so a
            // late answer cannot end the transfer in place of the request's own timeout.
            cv.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
            res.set_content("late", "text/plain");
        });
    });
    auto r = Fetch(web.Url("/silent"));
    EXPECT_TRUE(r->networkError());
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
    {
        // Set under the mutex, so the handler cannot check the flag, miss the change and then
        // sleep through the notification. Without the release, the server's destructor would have
        // to sit out the rest of the 20 s.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
}

TEST(WebRequestTest, ReleasingAnUnfinishedRequestDropsItsConnection) {
    // A bare listening socket: the request connects, sends and then waits for an answer.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), len), 0);
    // Once the socket listens, the kernel completes connections by itself, so the client can
    // connect and send before accept is called.
    ASSERT_EQ(::listen(listener, 4), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);

    auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/switch");
    r->Send();
    // Polling first bounds the wait to 5 s; accept alone would block for as long as nobody
    // connected.
    pollfd pl{listener, POLLIN, 0};
    ASSERT_EQ(::poll(&pl, 1, 5000), 1) << "the request never connected";
    int conn = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(conn, 0);
    char buf[4096];
    // Takes the request's bytes out of the socket, so that the later read finds the end of the
    // stream and not a leftover request.
    ASSERT_GT(::recv(conn, buf, sizeof buf, 0), 0) << "no request arrived";
    EXPECT_FALSE(r->isDone());

    r.reset();
    // The client side closes: the server reads end of stream instead of waiting 10 s.
    pollfd pc{conn, POLLIN, 0};
    // End of stream also makes a socket readable, so poll wakes for it; the recv of 0 bytes below
    // then tells an orderly close from more data.
    ASSERT_EQ(::poll(&pc, 1, 5000), 1) << "the connection stayed open after the request was released";
    EXPECT_EQ(::recv(conn, buf, sizeof buf, 0), 0);
    ::close(conn);
    ::close(listener);
}

TEST(WebRequestTest, AnUntrustedCertificateIsRefused) {
    test::TempDir dir;
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext "
        "subjectAltName=IP:127.0.0.1,DNS:localhost -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "openssl could not make a test certificate";
    LocalWebServer web(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()), [](httplib::Server& s) {
        s.Get("/switch", [](const httplib::Request&, httplib::Response& res) { res.set_content("off", "text/plain"); });
    });
    auto r = Fetch(web.Url("/switch", "https"));
    EXPECT_TRUE(r->networkError());
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    EXPECT_TRUE(r->text().empty());
}

}  // namespace
}  // namespace qh
