#pragma once

namespace Torvane {

// Borrows a callable for the length of a call. Unlike std::function it never allocates.
template <class Argument> class Visitor {
public:
    template <class F>
    Visitor(const F& callable)
        : target(&callable), call([](const void* f, Argument value) { (*static_cast<const F*>(f))(value); }) {}

    void operator()(Argument value) const { call(target, value); }

private:
    const void* target;
    void (*call)(const void*, Argument);
};

} // namespace Torvane
