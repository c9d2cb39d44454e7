/*
 * Keeps the registered commands and runs typed lines against them. `Run` splits a line into words,
 * looks the first one up by name and hands the rest to the handler, which answers whether they
 * fit. Both `Run` and `Help` read the store through `List`, which first drops the commands whose
 * owner is gone.
 */
#include "engine/ui/immediate/ConsoleCommands.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Torvane {

ConsoleCommands& ConsoleCommands::Current() { return World::Get<ConsoleCommands>(); }

std::string ConsoleCommands::Join(const std::vector<std::string>& kinds) { return Strings::Join(kinds, " "); }

void ConsoleCommands::Insert(Command command) {
    Remove(command.name);
    commands.push_back(std::move(command));
}

bool ConsoleCommands::Remove(std::string_view name) {
    return std::erase_if(commands, [&](const Command& command) { return command.name == name; }) > 0;
}

// The pointers lead into `commands`, so they hold only until a command is next added or removed;
// the purge comes first for the same reason.
std::vector<const ConsoleCommands::Command*> ConsoleCommands::List() {
    std::erase_if(commands, [](const Command& command) { return command.owned && !command.owner; });
    std::vector<const Command*> alive;
    for (const Command& command : commands) alive.push_back(&command);
    std::ranges::sort(alive, {}, [](const Command* command) { return command->name; });
    return alive;
}

std::vector<std::string> ConsoleCommands::Split(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, started = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Quotes make a word even with nothing between them: `say ""` gives two words, the
            // second empty.
            started = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (started) words.push_back(std::exchange(word, {}));
            started = false;
        } else {
            word += c;
            started = true;
        }
    }
    // A quote left open runs to the end of the line.
    if (started) words.push_back(word);
    return words;
}

void ConsoleCommands::Run(std::string_view line) {
    const std::vector<std::string> words = Split(line);
    if (words.empty()) return;
    if (words[0] == "help") return Help();
    for (const Command* command : List()) {
        if (command->name != words[0]) continue;
        // The handler may add or remove commands, so it runs from a copy.
        const auto run = command->run;
        // Built before the call, since `command` may dangle once the handler has changed the
        // store.
        const std::string usage = fmt::format("{0} {1}", command->name, command->parameters);
        if (!run(std::span(words).subspan(1))) Log::Warning("Usage: {0}", Strings::Trim(usage));
        return;
    }
    Log::Warning("Unknown command '{0}'; 'help' lists them", words[0]);
}

void ConsoleCommands::Help() {
    std::string text = "help  lists the commands";
    for (const Command* command : List())
        text += fmt::format("\n{0} {1}  {2}", command->name, command->parameters, command->description);
    Log::Info(text);
}

} // namespace Torvane
