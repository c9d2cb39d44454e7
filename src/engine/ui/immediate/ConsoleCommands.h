#pragma once

#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Torvane {

// The commands that the log console runs. A command is a name followed by its arguments, separated by blanks; quotes
// hold blanks. Arguments are bool ("true", "false", "1", "0"), int, float or std::string.
class ConsoleCommands : public WorldSystem {
public:
    struct Command {
        std::string name, description, parameters;
        std::function<bool(std::span<const std::string>)> run; // false if the arguments do not fit
        Ref<Object> owner;
        bool owned = false;
    };

    static ConsoleCommands& Current();

    // Registers a function or a lambda. With an owner, the command goes away when the owner does. A later command of
    // the same name replaces an earlier one.
    template <class Callable>
    void Add(std::string name, std::string description, Callable callable, Ref<Object> owner = {}) {
        AddFunction(std::move(name), std::move(description), std::function{std::move(callable)}, owner);
    }
    bool Remove(std::string_view name);

    // Runs a line as it was typed. What goes wrong is logged as a warning, since it is the player's typing.
    void Run(std::string_view line);
    // Alive ones, in order of name.
    std::vector<const Command*> List();

    static std::vector<std::string> Split(std::string_view line);

private:
    template <class T> static std::optional<T> Parse(const std::string& text) {
        if constexpr (std::is_same_v<T, bool>) {
            if (text == "1" || text == "0") return text == "1";
            return ParseBool(text);
        } else if constexpr (std::is_same_v<T, int>) {
            return ParseInt(text);
        } else if constexpr (std::is_same_v<T, float>) {
            return ParseFloat(text);
        } else {
            static_assert(std::is_same_v<T, std::string>, "a console argument is a bool, int, float or string");
            return text;
        }
    }

    template <class T> static const char* KindName() {
        if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_same_v<T, int>)
            return "int";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else
            return "text";
    }

    template <class... Args>
    void AddFunction(std::string name, std::string description, std::function<void(Args...)> function,
                     Ref<Object> owner) {
        std::vector<std::string> kinds{KindName<std::decay_t<Args>>()...};
        auto run = [function = std::move(function)](std::span<const std::string> words) {
            if (words.size() != sizeof...(Args)) return false;
            return [&]<size_t... I>(std::index_sequence<I...>) {
                std::tuple<std::optional<std::decay_t<Args>>...> parsed{Parse<std::decay_t<Args>>(words[I])...};
                if (!(std::get<I>(parsed) && ...)) return false;
                function(*std::get<I>(parsed)...);
                return true;
            }(std::index_sequence_for<Args...>());
        };
        Insert({std::move(name), std::move(description), Join(kinds), std::move(run), owner, bool(owner)});
    }

    static std::string Join(const std::vector<std::string>& kinds);
    void Insert(Command command);
    void Help();

    std::vector<Command> commands;
};

} // namespace Torvane
