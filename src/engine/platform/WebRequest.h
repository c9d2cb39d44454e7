#pragma once

#include <map>
#include <memory>
#include <string>

namespace Torvane {

struct WebResponse {
    // 0 when no reply came; `error` then says why.
    int status = 0;
    std::string body, error;
};

// One GET over HTTP, or HTTPS with a verified certificate, on a thread of its own. Redirects are not followed.
// Destroying it abandons the request without waiting.
class WebRequest {
public:
    using Headers = std::map<std::string, std::string>;

    WebRequest(const std::string& url, const Headers& headers, double timeoutSeconds);

    // Null until the request has ended, well or badly.
    const WebResponse* Response() const;

    // Makes a text safe as a value in a query.
    static std::string Escape(const std::string& text);

private:
    struct Outcome;
    std::shared_ptr<Outcome> outcome;
};

} // namespace Torvane
