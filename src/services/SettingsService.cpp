/*
 * Serves remote-settings documents over HTTP or HTTPS from a thread of its own. Open builds the
 * server, binds the port on the calling thread, starts the listening thread and sets the url once
 * the loop runs. Requests to the endpoint go through Answer, which checks the key, then the
 * version name, then reads the document. Close ends the thread before the server is freed.
 */
#include "services/SettingsService.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"

#include <algorithm>
#include <httplib.h>
#include <thread>

namespace Torvane::Services {
namespace {

const Setting<std::string> ApiKey{"settings.api_key", "torvane-local-play",
                                  "Key that the remote-settings service asks for"};
const Setting<std::string> Documents{"settings.documents", "",
                                     "Folder of the remote-settings documents, named VERSION.settings; blank for "
                                     "those of content"};
const Setting<std::string> Certificate{"settings.certificate", "",
                                       "PEM certificate of the remote-settings service; with a key, it speaks HTTPS"};
const Setting<std::string> PrivateKey{"settings.private_key", "", "PEM private key of that certificate"};

// The services ask for no version themselves: their instances get it with the rest of their settings.
const Setting<std::string> Version{"settings.version", "66", "Version of the remote settings that the game asks for"};

constexpr const char* Endpoint = "/settings_mobile.php";
constexpr size_t LongestVersionId = 32;

// A version names a document of the folder, so it is a plain name: letters, digits, '-' and '_'.
bool IsVersionId(const std::string& text) {
    // "66" and "beta_2" pass, while "1.0" and "../66" fail, so no dot or separator reaches the
    // file path built from the name.
    return !text.empty() && text.size() <= LongestVersionId && std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

} // namespace

// The thread uses http through a raw pointer, so it must be joined before this is destroyed;
// destroying a joinable std::thread would also end the process.
struct SettingsService::Server {
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
};

SettingsService::SettingsService() = default;
SettingsService::~SettingsService() { Close(); }

// Gives an HTTP status and its body. The key comes first, so a caller without it gets 401 whatever
// version it names.
std::pair<int, std::string> SettingsService::Answer(const std::string& versionId, const std::string& apiKey) {
    if (apiKey != ApiKey.Get()) return {401, "A valid api-key header is needed"};
    if (!IsVersionId(versionId)) return {400, "The version id is a name of letters, digits, - and _"};
    const std::filesystem::path folder =
        Documents.Get().empty() ? Files::ContentFolder() / "remote_settings" : std::filesystem::path(Documents.Get());
    const auto document = Files::Read(folder / (versionId + ".settings"));
    if (!document) return {404, "No settings of version " + versionId};
    return {200, *document};
}

bool SettingsService::Open(const std::string& address, int port) {
    Close();
    auto opened = std::make_unique<Server>();
    // Either setting alone selects HTTPS, so a certificate without its key fails the check below
    // rather than falling back to plain HTTP.
    const bool isSecure = !Certificate.Get().empty() || !PrivateKey.Get().empty();
    if (isSecure) {
        opened->http = std::make_unique<httplib::SSLServer>(Certificate.Get().c_str(), PrivateKey.Get().c_str());
        if (!opened->http->is_valid()) {
            Log::Error("[Settings] Cannot read the certificate {0} or its key {1}", Certificate.Get(),
                       PrivateKey.Get());
            return false;
        }
    } else {
        opened->http = std::make_unique<httplib::Server>();
    }
    // Without the library's shared ports, a second service on the same port fails as it should.
    opened->http->set_socket_options([](int sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    opened->http->Get(Endpoint, [](const httplib::Request& request, httplib::Response& response) {
        const auto [status, body] = Answer(request.get_param_value("version_id"), request.get_header_value("api-key"));
        response.status = status;
        response.set_content(body, status == 200 ? "application/json" : "text/plain");
        if (status != 200) Log::Warning("[Settings] {0} from {1}: {2}", status, request.remote_addr, body);
    });
    // Binding ahead of the thread lets a failure return false to the caller, with server and url
    // still as Close left them.
    if (!opened->http->bind_to_port(address, port)) {
        Log::Error("[Settings] Cannot listen on {0}:{1}: is the port in use, or the address not this machine's?",
                   address, port);
        return false;
    }
    // The captured pointer stays valid when opened moves into server, since only the owner
    // changes.
    opened->thread = std::thread([http = opened->http.get()] { http->listen_after_bind(); });
    // A stop before the loop runs would be lost.
    while (!opened->http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Log::Info("[Settings] Serving remote settings on {0}://{1}:{2}{3}", isSecure ? "https" : "http", address, port,
              Endpoint);
    server = std::move(opened);
    url = fmt::format("{0}://{1}:{2}", isSecure ? "https" : "http", address == "0.0.0.0" ? "127.0.0.1" : address, port);
    return true;
}

// Does nothing when not open, so Open and the destructor can call it at any time. The stop ends
// the loop that join waits for.
void SettingsService::Close() {
    if (!server) return;
    server->http->stop();
    server->thread.join();
    server.reset();
    url.clear();
}

} // namespace Torvane::Services
