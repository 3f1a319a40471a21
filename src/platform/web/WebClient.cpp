/*
 * Runs HTTP transfers on one background thread around a curl multi handle. Submit queues a
 * transfer under the mutex and wakes the thread; its loop takes in the queue, drops cancelled
 * transfers, lets curl work and finishes those that ended. Finish writes the result into the
 * shared WebTransfer and sets done last. Easy handles are created, used and freed on that thread
 * alone, so other threads only queue, raise flags and wake it.
 */
#include "platform/web/WebClient.h"

#include "platform/web/CurlLibrary.h"

#include <mutex>
#include <thread>
#include <vector>

#include "platform/web/WebRequest.h"
#include "platform/web/WebTransfer.h"

namespace qh {
namespace {

const char* const kBodyTooLarge = "the response body is larger than 64 KiB";

// Curl holds pointers to this struct and its errbuf, so it lives behind a unique_ptr and keeps its
// address when the vector grows.
struct Active {
    std::shared_ptr<WebTransfer> transfer;
    CURL* easy = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {};
    bool overflow = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* a = static_cast<Active*>(user);
    const size_t n = size * count;
    // The limit is 65536 bytes: with 65000 held, a chunk of 536 still fits and one of 537 ends the
    // transfer.
    if (a->transfer->body.size() + n > WebRequest::kMaxBodyBytes) {
        a->overflow = true;
        return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
    }
    a->transfer->body.append(data, n);
    return n;
}

}  // namespace

struct WebClient::Impl {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<WebTransfer>> incoming;
    bool stopping = false;
    std::thread thread;
    std::vector<std::unique_ptr<Active>> active;

    void Start(Active& a) {
        a.easy = Curl().easy_init();
        WebTransfer& t = *a.transfer;
        // A failure to start also goes through Finish, so the requester still sees done; the null
        // handle lets Run erase the entry.
        if (!a.easy) return Finish(a, CURLE_FAILED_INIT);
        const char* protocols = t.plainHttpAllowed ? "http,https" : "https";
        Curl().easy_setopt(a.easy, CURLOPT_URL, t.url.c_str());
        Curl().easy_setopt(a.easy, CURLOPT_PROTOCOLS_STR, protocols);
        Curl().easy_setopt(a.easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        // Redirects are not followed: a 301 is itself the answer, and no address is fetched that
        // IsAllowedUrl has not seen.
        Curl().easy_setopt(a.easy, CURLOPT_FOLLOWLOCATION, 0L);
        Curl().easy_setopt(a.easy, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().easy_setopt(a.easy, CURLOPT_SSL_VERIFYHOST, 2L);
        Curl().easy_setopt(a.easy, CURLOPT_TIMEOUT_MS, WebRequest::kTimeoutMs);
        // Turns away a reply that declares too large a size up front; Write catches one that
        // declares none.
        Curl().easy_setopt(a.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(WebRequest::kMaxBodyBytes));
        // Curl must not use signals for its timeouts in a process with several threads.
        Curl().easy_setopt(a.easy, CURLOPT_NOSIGNAL, 1L);
        // The game makes one request per page: a kept-alive connection would only hold the server.
        Curl().easy_setopt(a.easy, CURLOPT_FORBID_REUSE, 1L);
        Curl().easy_setopt(a.easy, CURLOPT_WRITEFUNCTION, &Write);
        Curl().easy_setopt(a.easy, CURLOPT_WRITEDATA, &a);
        Curl().easy_setopt(a.easy, CURLOPT_ERRORBUFFER, a.errbuf);
        // Lets Run get from a finished easy handle back to its Active.
        Curl().easy_setopt(a.easy, CURLOPT_PRIVATE, &a);
        Curl().easy_setopt(a.easy, CURLOPT_USERAGENT, "QuietHalls/1.0");
        if (Curl().multi_add_handle(multi, a.easy) != CURLM_OK) Finish(a, CURLE_FAILED_INIT);
    }

    void Finish(Active& a, CURLcode code) {
        WebTransfer& t = *a.transfer;
        if (code == CURLE_OK) {
            // Must be read before Release, which frees the handle.
            Curl().easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &t.responseCode);
        } else {
            t.networkError = true;
            t.body.clear();
            // The flag tells a refusal by Write apart from other write errors, which share the
            // same curl code.
            if (a.overflow || code == CURLE_FILESIZE_EXCEEDED)
                t.error = kBodyTooLarge;
            else
                t.error = a.errbuf[0] ? a.errbuf : Curl().easy_strerror(code);
        }
        Release(a);
        // Must stay last: the release store makes the fields written above visible to a thread
        // that sees done through an acquire load.
        t.done.store(true, std::memory_order_release);
    }

    // A handle has to leave the multi handle before its cleanup. The null left behind marks the
    // entry as over and makes a second call harmless.
    void Release(Active& a) {
        if (a.easy) {
            Curl().multi_remove_handle(multi, a.easy);
            Curl().easy_cleanup(a.easy);
            a.easy = nullptr;
        }
    }

    void Run() {
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                for (auto& t : incoming) {
                    active.push_back(std::make_unique<Active>());
                    active.back()->transfer = std::move(t);
                    Start(*active.back());
                }
                incoming.clear();
            }
            // A cancelled transfer is released without setting done, since its request has gone.
            for (auto& a : active)
                if (a->easy && a->transfer->cancelled.load(std::memory_order_acquire)) Release(*a);
            int running = 0;
            Curl().multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Active* a = nullptr;
                Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &a);
                // The result code goes by value because msg does not outlive the removal of its
                // handle inside Finish.
                if (a) Finish(*a, msg->data.result);
            }
            std::erase_if(active, [](const std::unique_ptr<Active>& a) { return !a->easy; });
            // Sleeps until a socket is ready, a wake-up comes or a second passes. A wake-up sent
            // before the poll makes it return at once, so a Submit made since the queue was read
            // is not left waiting.
            Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& a : active) Release(*a);
        active.clear();
    }
};

std::shared_ptr<WebClient> WebClient::Shared() {
    static std::shared_ptr<WebClient> client = std::make_shared<WebClient>();
    return client;
}

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
    Curl().global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = Curl().multi_init();
    // Started last, because Run uses the multi handle at once.
    impl_->thread = std::thread([this] { impl_->Run(); });
}

WebClient::~WebClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    Curl().multi_wakeup(impl_->multi);
    // The thread uses the multi handle until it ends, so the join has to come before the cleanup.
    impl_->thread.join();
    Curl().multi_cleanup(impl_->multi);
    Curl().global_cleanup();
}

void WebClient::Submit(std::shared_ptr<WebTransfer> transfer) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(transfer));
    }
    Curl().multi_wakeup(impl_->multi);
}

void WebClient::Cancel(const std::shared_ptr<WebTransfer>& transfer) {
    transfer->cancelled.store(true, std::memory_order_release);
    Curl().multi_wakeup(impl_->multi);
}

}  // namespace qh
