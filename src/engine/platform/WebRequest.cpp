/*
 * Fetches a URL on a detached thread and publishes the result through an Outcome that the thread
 * and the WebRequest share. The caller polls Response, which stays null until the thread sets the
 * done flag. Failures arrive as text in the response instead of as exceptions.
 */
#include "engine/platform/WebRequest.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <fmt/core.h>
#include <httplib.h>
#include <thread>

namespace Torvane {
namespace {

constexpr std::size_t LargestWebReply = 16 << 20;

WebResponse FetchUrl(const std::string& url, const WebRequest::Headers& headers, std::chrono::milliseconds timeout) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return {.error = "Not an HTTP or HTTPS address"};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::size_t path = url.find('/', url.find("//") + 2);
    httplib::Client client(url.substr(0, path));
    if (!client.is_valid()) return {.error = "Not a valid address"};
    client.enable_server_certificate_verification(true);
    // The path goes out as the caller wrote it, with its escapes already made.
    client.set_url_encode(false);
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);

    std::string body;
    const auto receive = [&](const char* bytes, std::size_t count) {
        body.append(bytes, count);
        // The timeouts above limit single waits, so a reply that trickles in could outlast them;
        // the deadline is therefore checked at each piece. Returning false cancels the request,
        // and what had arrived is dropped.
        return body.size() <= LargestWebReply && std::chrono::steady_clock::now() < deadline;
    };
    const httplib::Result result = client.Get(path == url.npos ? "/" : url.substr(path),
                                              httplib::Headers(headers.begin(), headers.end()), receive);
    if (!result) return {.error = fmt::format("No reply from {} ({})", url.substr(0, path), to_string(result.error()))};
    return {result->status, std::move(body)};
}

} // namespace

// Owned jointly, so the thread can still write here after the WebRequest is gone.
struct WebRequest::Outcome {
    WebResponse response;
    std::atomic<bool> done = false;
};

WebRequest::WebRequest(const std::string& url, const Headers& headers, double timeoutSeconds)
    : outcome(std::make_shared<Outcome>()) {
    std::thread([url, headers, timeoutSeconds, outcome = outcome] {
        try {
            outcome->response = FetchUrl(url, headers, std::chrono::milliseconds(std::int64_t(timeoutSeconds * 1000)));
        } catch (const std::exception& failure) {
            outcome->response.error = failure.what();
        }
        // Set last: whoever sees it true also sees the finished response, which the thread no
        // longer touches.
        outcome->done = true;
    }).detach();
}

const WebResponse* WebRequest::Response() const { return outcome->done ? &outcome->response : nullptr; }

// Works on bytes, so "a b&c" becomes "a%20b%26c" and a UTF-8 letter becomes several escapes. The
// unsigned type matters, as isalnum must not get a negative value.
std::string WebRequest::Escape(const std::string& text) {
    std::string escaped;
    for (const unsigned char c : text)
        escaped +=
            std::isalnum(c) || c == '-' || c == '_' || c == '.' ? std::string(1, char(c)) : fmt::format("%{:02X}", c);
    return escaped;
}

} // namespace Torvane
