#pragma once

#include <string>
#include <utility>

namespace Torvane {

// Why a web request failed. The code is the HTTP status, or 0 without a reply.
struct ErrorInfo {
    bool isError = false;
    std::string message;
    int code = 0;

    void LogError(std::string errorMessage, int errorCode) { *this = {true, std::move(errorMessage), errorCode}; }
};

} // namespace Torvane
