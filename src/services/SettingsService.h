#pragma once

#include <memory>
#include <string>

namespace Torvane::Services {

// Serves the remote-settings documents of content by version id, over HTTP, or HTTPS when it has a certificate.
// Requests are answered on threads of its own.
class SettingsService {
public:
    SettingsService();
    ~SettingsService();

    // Logs why it cannot.
    bool Open(const std::string& address, int port);
    void Close();
    // Where a program on this machine asks for the documents, once open.
    const std::string& Url() const { return url; }

    // The answer to one request, for the threads and for tests: status and body.
    static std::pair<int, std::string> Answer(const std::string& versionId, const std::string& apiKey);

private:
    struct Server;
    std::unique_ptr<Server> server;
    std::string url;
};

} // namespace Torvane::Services
