#pragma once

#include <memory>
#include <utility>

namespace Torvane {

// Owns a plain class that several holders share.
template <class T> using Shared = std::shared_ptr<T>;

template <class T, class... Args> Shared<T> MakeShared(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace Torvane
