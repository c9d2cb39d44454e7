#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Torvane {

class Component;

// The one simple argument of an operation that data calls by name. Enumerations travel as numbers.
class Argument {
public:
    Argument() = default;
    template <class T> Argument(const T& given) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            value = double(given);
        else if constexpr (IsRef<T>)
            value = Ref<Object>(given.GetObject());
        else if constexpr (std::is_convertible_v<T, std::string>)
            value = std::string(given);
    }

    bool IsEmpty() const { return value.index() == 0; }

    // A default value if the argument is of another kind.
    template <class T> T As() const {
        if constexpr (IsRef<T>)
            return Held<Ref<Object>>().template As<std::remove_pointer_t<decltype(T().Get())>>();
        else if constexpr (std::is_same_v<T, std::string>)
            return Held<std::string>();
        else if constexpr (std::is_enum_v<T>)
            return T(int64_t(Held<double>()));
        else
            return T(Held<double>());
    }

private:
    template <class Kind> Kind Held() const {
        return std::holds_alternative<Kind>(value) ? std::get<Kind>(value) : Kind();
    }

    std::variant<std::monostate, double, std::string, Ref<Object>> value;
};

// A method that data can call by name.
struct Operation {
    std::function<void(Component&, const Argument&)> call;
    // Null if it takes no argument.
    Argument (*readArgument)(const FieldSource&) = nullptr;
};

// What `DescribeOperations` is handed: `op("Open", &Door::Open);`.
class Operations {
public:
    template <class Class, class Result> void operator()(const char* name, Result (Class::*method)()) {
        byName[name] = {[method](Component& self, const Argument&) { (static_cast<Class&>(self).*method)(); }};
    }

    template <class Class, class Result, class Parameter>
    void operator()(const char* name, Result (Class::*method)(Parameter)) {
        using T = std::remove_cvref_t<Parameter>;
        byName[name] = {[method](Component& self, const Argument& argument) {
                            (static_cast<Class&>(self).*method)(argument.As<T>());
                        },
                        [](const FieldSource& source) {
                            T value{};
                            ReadField(value, source);
                            return Argument(value);
                        }};
    }

    const Operation* Find(std::string_view name) const;

private:
    std::map<std::string, Operation, std::less<>> byName;
};

// A listener that data has bound: {"target": "../Door", "call": "Open", "argument": 2}. The target defaults to the
// own object. Without an argument of its own it passes on the event's first.
struct BoundCall {
    Ref<Component> target;
    const Operation* operation = nullptr;
    Argument argument;

    void ReadField(const FieldSource& source);
    BoundCall Remapped(const CopyMap& copies) const;

    void operator()() const { Call({}); }
    template <class First, class... Rest> void operator()(const First& first, const Rest&...) const { Call(first); }

private:
    void Call(const Argument& raised) const;
};

// An event is written as one bound call or a list of them.
template <class... Args> struct FieldType<Event<Args...>> {
    static void Read(Event<Args...>& event, const FieldSource& source) {
        const bool many = source.Value().IsList();
        for (size_t i = 0; i < (many ? source.ItemCount() : 1); ++i) {
            BoundCall call;
            call.ReadField(many ? source.Item(i) : source);
            event.Add(call);
        }
    }
    static void Copy(Event<Args...>& event, const Event<Args...>& original, const CopyMap& copies) {
        for (const BoundCall& call : original.template HandlersOfType<BoundCall>()) event.Add(call.Remapped(copies));
    }
};

} // namespace Torvane
