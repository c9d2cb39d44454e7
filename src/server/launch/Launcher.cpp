/*
 * Decides at start-up whether this process becomes an instance. LaunchInstance passes the
 * program's path and the arguments to ReadCommandLineArgs, which looks for the marker and takes
 * the values after it strictly by position. A launch that reads in full turns the starter's debug
 * mode off, while the listen setting alone leaves that flag as it is; both lead to the
 * InstanceServer scene.
 */
#include "server/launch/Launcher.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Files.h"
#include "match/presets/GameModePresetSelector.h"
#include "server/ServerSettings.h"
#include "server/launch/ServerApplicationStarter.h"
#include "shell/GameHubs.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"

#include <charconv>
#include <stdexcept>

namespace Torvane::InstanceServer::Launcher {
namespace {

constexpr int ValuesCount = 11;
// Counted from the marker: with the marker at index 1 the password is at index 6. It has to follow
// any change in the order of reading in ReadCommandLineArgs.
constexpr int PasswordValue = 5;

} // namespace

template <class T> T ReadNumber(const std::string& word) {
    const std::string_view text = Strings::Trim(word);
    // One sign at most: a plus, which the parser below does not take, or a minus, which it does.
    const bool plus = text.starts_with('+') && !text.starts_with("+-");
    // "+7" is read from the 7 on, while "+-7" keeps its plus and so fails in the parser instead of
    // passing as -7.
    const char* first = text.data() + (plus ? 1 : 0);
    long long number = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), number);
    // The whole trimmed word has to be used up: "12a" stops at the a and is refused, as is an
    // empty word. A number too large for long long ends here too.
    if (error != std::errc() || end != text.data() + text.size() || first == end)
        throw std::invalid_argument(fmt::format("\"{}\" is no whole number", word));
    // Without this check the cast below would turn 300 into 44 for a uint8_t.
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        throw std::out_of_range(fmt::format("{} is outside {}..{}", number, int64_t(std::numeric_limits<T>::min()),
                                            int64_t(std::numeric_limits<T>::max())));
    return T(number);
}

std::string LoggableArguments(std::vector<std::string> arguments) {
    size_t marker = 0;
    while (marker < arguments.size() && !Strings::Contains(arguments[marker], "LaunchInstance")) ++marker;
    // Goes by position alone, so the password is hidden even when the values after it are missing.
    // Without a marker the sum lies past the end and nothing is replaced.
    if (marker + PasswordValue < arguments.size()) arguments[marker + PasswordValue] = "********";
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "" : "\n") + argument;
    return text;
}

// The template's body is in this file alone, so a further type needs a line here and its extern
// partner in the header.
template uint8_t ReadNumber<uint8_t>(const std::string&);
template int32_t ReadNumber<int32_t>(const std::string&);

bool ReadCommandLineArgs(const std::vector<std::string>& arguments) {
    size_t marker = 0;
    while (marker < arguments.size() && !Strings::Contains(arguments[marker], "LaunchInstance")) ++marker;
    Log::Info("[Launcher] commandLineArguments: \n{0}", LoggableArguments(arguments));
    if (marker == arguments.size()) return false;
    Log::Info("[Launcher] recognized parameter {0} '{1}' as LaunchInstance", marker, arguments[marker]);

    NetworkManager& network = *GameNetwork();
    Network::ServerSettings& servers = *network.serverSettings;
    // Starts on the marker because next() steps before it reads. After a failure it is the index
    // of the argument at fault, or the number of arguments if they ran out.
    size_t index = marker;
    // Each value is stored as soon as it reads, so after a failure at the seventh the first six
    // stay set.
    try {
        const auto next = [&]() -> const std::string& {
            if (++index >= arguments.size()) throw std::out_of_range("the launch needs eleven values");
            return arguments[index];
        };
        network.instanceRoomId = ReadNumber<int32_t>(next());
        network.instanceGuid = next();
        const uint8_t presetId = ReadNumber<uint8_t>(next());
        GameModePresetSelector& presets = *GamePresets();
        presets.defaultGameModePreset.OverrideValue(presetId);
        presets.SwitchGameModePreset(presetId);
        network.defaultMaxPlayers = ReadNumber<uint8_t>(next());
        network.serverAccessPassword = next();
        servers.masterServerAddress = next();
        servers.masterServerPort = ReadNumber<int32_t>(next());
        servers.instanceServerAddress = next();
        // Takes any int32_t; ServerSocket::Bind later refuses what lies outside 1 to 65535.
        servers.instanceServerPort = ReadNumber<int32_t>(next());
        servers.instanceManagerServerAddress = next();
        servers.instanceManagerServerPort = ReadNumber<int32_t>(next());
    } catch (const std::exception& failure) {
        Log::Error("[Launcher] Error on args [{0}] reading: {1}", index, failure.what());
        return false;
    }
    return true;
}

void LaunchInstance() {
    Log::Info("[Launcher] Check command args for instance launcher");
    std::vector<std::string> arguments{(Files::ProgramFolder() / "torvane").string()};
    for (const std::string& argument : CommandLine::Current().arguments) arguments.push_back(argument);
    // A launch that reads wins over the listen setting. One that fails can still go on as a listen
    // server if that setting is on.
    if (ReadCommandLineArgs(arguments))
        ServerApplicationStarter::launchInDebugMode = false;
    else if (!ListenServerSetting.Get())
        return;
    GameLoading()->LoadScene(Scenes::InstanceServer);
}

} // namespace Torvane::InstanceServer::Launcher
