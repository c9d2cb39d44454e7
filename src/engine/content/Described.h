#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Torvane {

class Fields;

// A class that content can name and fill: components, assets, and the plain classes behind a `"$type"`.
class Described : public Object {
public:
    // Names each stored member, a line each, always the same ones in the same order.
    virtual void Describe(Fields&) {}
    // Runs once the fields of everything in the same file or copy are filled: the place to wire siblings.
    virtual void OnValidate() {}
};

// How to make a described class from its name.
struct ClassInfo {
    std::string name;
    std::unique_ptr<Described> (*create)();
    int hookOrder;

    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo* Find(const std::type_info& type);

    template <class T> static const ClassInfo& Register() {
        static const ClassInfo& info = Add(
            typeid(T), []() -> std::unique_ptr<Described> { return std::make_unique<T>(); }, HookOrderOf<T>());
        return info;
    }

private:
    static const ClassInfo& Add(const std::type_info& type, std::unique_ptr<Described> (*create)(), int hookOrder);

    template <class T> static constexpr int HookOrderOf() {
        if constexpr (requires { T::HookOrder; })
            return T::HookOrder;
        else
            return 0;
    }
};

} // namespace Torvane

#define TORVANE_JOIN_(a, b) a##b
#define TORVANE_UNIQUE_NAME_(prefix, counter) TORVANE_JOIN_(prefix, counter)
#define TORVANE_UNIQUE_NAME(prefix) TORVANE_UNIQUE_NAME_(prefix, __COUNTER__)

// Makes a class known to content by its name. Stands in the class's source file.
#define REGISTER(Class)                                                                                                \
    [[maybe_unused]] static const auto& TORVANE_UNIQUE_NAME(registered) = ::Torvane::ClassInfo::Register<Class>()
