/*
 * Checks the services between the program and its operating system by their outside effects: files
 * and their modes, the error stream, exit codes, log lines and elapsed time. Data folder,
 * environment, settings and the current command line belong to the whole process, so a test that
 * moves the data folder or the home folder sets it again at its end. Timer tests that create a
 * stepped clock move time by hand and can name exact moments. Those on real threads wait with
 * generous limits, so that a fault fails the test and does not hang it.
 */
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/NamedSignal.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RepeatingTimer.h"
#include "engine/platform/SecretStore.h"
#include "engine/platform/Setting.h"
#include "engine/platform/ThreadPool.h"
#include "engine/platform/Wakeup.h"
#include "support/LogGuard.h"
#include "support/NamedSignalWaiter.h"
#include "support/TestFolder.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Torvane {
namespace {

// Defining the two settings here is enough to make them known: the options below find them by key,
// and the help text lists them with default and description.
const Setting<int> TestPort{"test.port", 1234, "A port that only the tests read"};
const Setting<std::string> TestHost{"test.host", "127.0.0.1", "A host that only the tests read"};

std::filesystem::path PreferencesFile() { return Files::ConfigFolder() / "preferences.json"; }

// The folders come first because an output stream creates none. The stream is a temporary, so the
// text is written out and the file closed before the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// What a command line prints to the error stream, and its exit code.
std::pair<std::string, std::optional<int>> ApplyWords(const std::vector<std::string>& words) {
    // The capture must begin before the words are applied, and reading it ends it. An empty exit
    // code means that the program should go on.
    testing::internal::CaptureStderr();
    const CommandLine line = CommandLine::Apply("torvane", words);
    return {testing::internal::GetCapturedStderr(), line.exitCode};
}

} // namespace

// The saver is killed as soon as its draft shows, and so mostly while it writes.
TEST(Preferences, AProcessKilledWhileItSavesLeavesTheOldOrTheNewFileWhole) {
    // A payload of 1 MiB makes each save last long enough to be caught halfway.
    const std::string big(1 << 20, 'x');
    const auto draftShows = [] {
        for (const auto& entry : std::filesystem::directory_iterator(Files::ConfigFolder()))
            if (entry.path().extension() == ".tmp") return true;
        return false;
    };
    int interrupted = 0;
    // Where the kill falls is a matter of chance, hence twelve attempts, of which at least one
    // must leave a draft behind.
    for (int attempt = 0; attempt < 12; ++attempt) {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // Gives up, should the test have failed without ending it.
            for (int round = 0; round < 10'000; ++round) {
                // Number and payload change together, so a file that mixes two rounds gives itself
                // away.
                Preferences::SetInt("round", round);
                Preferences::SetString("payload", std::to_string(round) + big);
                Preferences::Save();
                // One byte for each finished save tells the parent how far the child has come.
                if (write(saved[1], "s", 1) != 1) break;
            }
            // Ends the child without exit handlers or static destructors, which belong to the test
            // process that it was copied from.
            _exit(0);
        }
        // With the parent's writing end closed, the read below returns 0 if the child dies before
        // its first save. Otherwise it would wait for ever.
        close(saved[1]);
        char mark;
        const auto started = std::chrono::steady_clock::now();
        // The first byte proves that one save is complete, so the folder exists and there is an
        // old file to lose. Only then does the search for a draft begin.
        if (read(saved[0], &mark, 1) == 1)
            while (!draftShows() && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            }
        kill(saver, SIGKILL);
        // Once the child is reaped nothing writes any more, and the folder can be examined at
        // rest.
        waitpid(saver, nullptr, 0);
        close(saved[0]);

        // With exceptions off, a missing, empty or cut-off file parses to a discarded value, which
        // is no object and so stops the test.
        const auto stored = nlohmann::json::parse(Files::Read(PreferencesFile()).value_or(""), nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "attempt " << attempt;
        // Round 7 must come with a payload of "7" and the million letters; any other number in
        // front means a mixture.
        EXPECT_EQ(stored.at("payload").get<std::string>(), std::to_string(stored.at("round").get<int>()) + big);
        // Counts the drafts left by the kill and removes them, or the next attempt would take an
        // old draft for a new one and kill too early.
        for (const auto& entry : std::filesystem::directory_iterator(Files::ConfigFolder()))
            if (entry.path().extension() == ".tmp") interrupted += std::filesystem::remove(entry.path());
    }
    EXPECT_GT(interrupted, 0);
}

TEST(Preferences, AnUnreadableFileIsSetAsideAndNeverOverwritten) {
    // JSON that breaks off after a key, as a half-written file would.
    WriteFile(PreferencesFile(), "{\"half\": ");
    EXPECT_EQ(Preferences::GetString("half", "fallback"), "fallback");
    EXPECT_EQ(CountLogged("is unreadable and was set aside"), 1);
    Preferences::SetString("fresh", "start");
    Preferences::Save();

    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(Files::ConfigFolder()))
        if (entry.path().filename().string().starts_with("preferences.json.unreadable"))
            aside.push_back(Files::Read(entry.path()).value_or(""));
    // Exactly one file was set aside, with its bytes unchanged.
    EXPECT_THAT(aside, testing::ElementsAre("{\"half\": "));
    // Reads from the disk again, so that the next check cannot be met from memory.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("fresh"), "start");
    // The owner alone may read and write the new file, mode 0600.
    EXPECT_EQ(std::filesystem::status(PreferencesFile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Preferences, KeepTheirTypes) {
    Preferences::SetInt("level", 3);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::Save();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    // A value is not converted to another type: asking for the number 3 as text gives the
    // fallback, and 0.5 as a whole number gives -1, not 0.
    EXPECT_EQ(Preferences::GetString("level", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    Preferences::Remove("level");
    EXPECT_FALSE(Preferences::Has("level"));
}

TEST(Files, TheUsersFoldersFollowXdgUnlessADataFolderIsGiven) {
    // Copied at once, because the pointer from getenv may not survive the setenv below.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // An empty path lifts the data folder, so that the environment decides.
    Files::SetDataFolder({});
    setenv("XDG_CONFIG_HOME", (TestFolder() / "config").c_str(), 1);
    // XDG paths must be absolute. This one is not, so the state folder falls back to .local/state
    // under the home folder.
    setenv("XDG_STATE_HOME", "relative/state", 1);
    setenv("HOME", (TestFolder() / "home").c_str(), 1);
    EXPECT_EQ(Files::ConfigFolder(), TestFolder() / "config" / "torvane");
    EXPECT_EQ(Files::StateFolder(), TestFolder() / "home" / ".local/state" / "torvane");
    // A data folder beats the environment, whose variables are still set at this point.
    Files::SetDataFolder(TestFolder());
    EXPECT_EQ(Files::StateFolder(), TestFolder());
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_STATE_HOME");
}

TEST(SecretStore, KeepsItsKeyFromOthersAndRefusesAlteredText) {
    const std::optional<std::string> stored = SecretStore::Protect("hunter2");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("hunter2"), std::string::npos);
    EXPECT_EQ(SecretStore::Reveal(*stored), "hunter2");
    // The same secret gives a different text each time, so two stored texts cannot be compared to
    // see whether their secrets match.
    EXPECT_NE(SecretStore::Protect("hunter2"), stored);

    struct stat key {};
    ASSERT_EQ(stat((Files::ConfigFolder() / "secret.key").c_str(), &key), 0);
    // The low nine mode bits: read and write for the owner, nothing for group or others.
    EXPECT_EQ(key.st_mode & 0777, 0600u);

    std::string altered = *stored;
    // A '0' becomes '1' and anything else becomes '0', so the text is sure to differ in one
    // character. The stored text must be longer than 30 characters for this.
    altered[30] = altered[30] == '0' ? '1' : '0';
    EXPECT_FALSE(SecretStore::Reveal(altered));
    EXPECT_FALSE(SecretStore::Reveal("zz"));
    // A text is worth nothing without the key file it was made with.
    std::filesystem::remove(Files::ConfigFolder() / "secret.key");
    EXPECT_FALSE(SecretStore::Reveal(*stored));
}

TEST(CommandLine, OverridesTheShippedSettingsInOrder) {
    WriteFile(TestFolder() / "host.conf", "# for the tests\n\ntest.port = 4000\ntest.host=10.0.0.1\nother.key=1\n");
    const auto [errors, exitCode] =
        ApplyWords({"--config", (TestFolder() / "host.conf").string(), "--set", "test.port=5000", "--headless",
                    "LaunchInstance", "--data-dir", (TestFolder() / "data").string()});
    EXPECT_EQ(errors, "");
    EXPECT_FALSE(exitCode);
    // The file said 4000 and the later option 5000: the last word wins, while the host keeps the
    // file's value.
    EXPECT_EQ(TestPort.Get(), 5000);
    EXPECT_EQ(TestHost.Get(), "10.0.0.1");
    EXPECT_TRUE(CommandLine::Current().headless);
    // A word that is neither an option nor an option's value is kept as an argument.
    EXPECT_THAT(CommandLine::Current().arguments, testing::ElementsAre("LaunchInstance"));
    EXPECT_EQ(Files::ConfigFolder(), TestFolder() / "data");
    // An unknown key in a file is only logged and the program goes on, whereas the same mistake
    // after --set ends it, as the next test shows.
    EXPECT_EQ(CountLogged("host.conf:5: this program has no setting \"other.key\""), 1);
    Files::SetDataFolder(TestFolder());
}

TEST(CommandLine, AMistakeGivesOneClearLineAndExitCodeTwo) {
    WriteFile(TestFolder() / "bad.conf", "test.port=many\n");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "torvane: unknown option --bogus (see --help)\n"},
        {{"--set", "test.port=x"}, "torvane: setting test.port takes a whole number, not \"x\" (see --help)\n"},
        {{"--set", "no.such=1"}, "torvane: there is no setting \"no.such\" (see --help)\n"},
        {{"--set", "test.port"}, "torvane: --set takes KEY=VALUE (see --help)\n"},
        {{"--config"}, "torvane: --config needs a value (see --help)\n"},
        {{"--config", (TestFolder() / "bad.conf").string()},
         "torvane: " + (TestFolder() / "bad.conf").string() +
             ":1: setting test.port takes a whole number, not \"many\" (see --help)\n"},
        {{"--config", (TestFolder() / "none.conf").string()},
         "torvane: cannot read " + (TestFolder() / "none.conf").string() + " (see --help)\n"},
    };
    for (const auto& [words, line] : cases) {
        EXPECT_EQ(ApplyWords(words), std::pair(line, std::optional(2))) << words[0];
        // The port is still at its default, so a refused line has not changed it.
        EXPECT_EQ(TestPort.Get(), 1234);
    }
}

TEST(CommandLine, HelpAndVersionEndTheProgramWell) {
    // Both calls print into one capture, the version first and then the help, so the expected
    // start spans the two.
    testing::internal::CaptureStdout();
    EXPECT_EQ(ApplyWords({"--version"}).second, 0);
    EXPECT_EQ(ApplyWords({"--help"}).second, 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_THAT(printed, testing::StartsWith(std::string("torvane ") + TORVANE_VERSION + "\nUsage: torvane"));
    EXPECT_THAT(printed, testing::HasSubstr("  test.port=1234\n      A port that only the tests read\n"));
}

// Only a launcher's own name is set, and none that no launcher made.
TEST(NamedSignal, SetsOnlyASignalThatALauncherMade) {
    // The process id keeps test runs that go on side by side from setting each other's signal.
    const std::string name = fmt::format("Global/LaunchAutomation/{0}", getpid());
    EXPECT_FALSE(NamedSignal::SetIfExists(name));
    // From here on the signal exists; before, setting it had to fail.
    NamedSignalWaiter launcher(name);
    EXPECT_FALSE(launcher.IsSet());
    // A name that merely begins with the launcher's must not reach it.
    EXPECT_FALSE(NamedSignal::SetIfExists(name + "0"));
    EXPECT_FALSE(launcher.IsSet());
    EXPECT_FALSE(NamedSignal::SetIfExists(std::string(200, 'x'))) << "too long a name for any signal";
    EXPECT_TRUE(NamedSignal::SetIfExists(name));
    EXPECT_TRUE(launcher.IsSet());
}

TEST(Log, TurnsColourTagsIntoNothingInTheFile) {
    // Only colour tags go; another tag such as <b> stays as text.
    EXPECT_EQ(Log::StripColorTags("<color=#00FFFF>[Room]</color> <color=red>x</color> <b>"), "[Room] x <b>");
    const auto file = TestFolder() / "logs" / "game.log";
    Log::OpenFile(file);
    Log::Info("<color=#00FFFF>[Room]</color> ClearNetworkData");
    // An empty path takes the log off the file before it is read back.
    Log::OpenFile({});
    EXPECT_THAT(Files::Read(file).value_or(""), testing::HasSubstr("[Room] ClearNetworkData\n"));
}

TEST(ThreadPool, RunsEveryJobAndLogsOneThatThrows) {
    std::atomic<int> done = 0;
    // Announces the error that the throwing job is going to log.
    ExpectError("boom");
    {
        ThreadPool pool(4);
        for (int job = 0; job < 200; ++job) pool.Run([&done] { ++done; });
        pool.Run([] { throw std::runtime_error("boom"); });
        // The job that throws must count as finished too, or this would never return.
        pool.WaitUntilIdle();
        EXPECT_EQ(done, 200);
        // Nobody waits for these fifty. The pool's destructor at the end of the block has to run
        // them, which makes 250.
        for (int job = 0; job < 50; ++job) pool.Run([&done] { ++done; });
    }
    EXPECT_EQ(done, 250);
}

TEST(RepeatingTimer, TicksAtItsIntervalOnTheSteppedClockAndCanStopItself) {
    SteppedClock clock;
    int ticks = 0, selfStopped = 0;
    RepeatingTimer timer(0.5, [&] { ++ticks; });
    // Declared before it is filled, so that the callback can refer to it. The stepped clock stands
    // still meanwhile, so no tick can come before the assignment.
    std::unique_ptr<RepeatingTimer> once;
    once = std::make_unique<RepeatingTimer>(0.25, [&] {
        ++selfStopped;
        once->Stop();
    });
    SteppedClock::Advance(0.4);
    EXPECT_EQ(ticks, 0);
    // Six tenths bring the time from 0.4 to 1.0, past the ticks at 0.5 and 1.0.
    for (int step = 0; step < 6; ++step) SteppedClock::Advance(0.1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(selfStopped, 1);
    // The jump spans six intervals but brings one tick: what was missed is not made up.
    SteppedClock::Advance(3);
    EXPECT_EQ(ticks, 3);
}

TEST(RepeatingTimer, AnIdleCallHoldsItUntilAWakeAndItGoesOnAtItsOwnTimes) {
    SteppedClock clock;
    std::vector<double> calls;
    bool busy = true;
    RepeatingTimer timer(0.5, RepeatingTimer::UntilIdle(), [&] {
        calls.push_back(Clock::Seconds());
        // False reports that there was nothing to do, and the timer then holds its calls.
        return busy;
    });
    // The small allowance keeps tenths that add up to a hair under the target from costing an
    // extra step.
    const auto advanceTo = [](double seconds) {
        while (Clock::Seconds() < seconds - 1e-6) SteppedClock::Advance(0.1);
    };
    const double started = Clock::Seconds();
    advanceTo(started + 1.2);
    timer.Wake(); // while it is not held: neither hastens it nor spares it the next hold
    busy = false;
    // Without the hold, calls would also have come at 2.0, 2.5, 3.0 and 3.5.
    advanceTo(started + 3.7); // the call at 1.5 finds nothing
    EXPECT_EQ(calls.size(), 3u);
    busy = true;
    // The wake at 3.7 makes no call by itself. The next one comes at 4.0, the next half second
    // counted from the start.
    timer.Wake();
    advanceTo(started + 3.9);
    EXPECT_EQ(calls.size(), 3u);
    advanceTo(started + 4.6);
    // Stops on a wrong count, because the loop below reads one of five expected times for each
    // call.
    ASSERT_EQ(calls.size(), 5u);
    const double expected[] = {0.5, 1.0, 1.5, 4.0, 4.5};
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i] - started, expected[i], 1e-6) << i;
}

TEST(RepeatingTimer, RunsOnAThreadOfItsOwnByTheRealClock) {
    std::atomic<int> ticks = 0;
    const auto caller = std::this_thread::get_id();
    std::atomic<bool> elsewhere = true;
    RepeatingTimer timer(0.001, [&] {
        // Once false it stays false, so a single call on the test's own thread is enough to fail.
        elsewhere = elsewhere && std::this_thread::get_id() != caller;
        ++ticks;
    });
    const auto started = std::chrono::steady_clock::now();
    while (ticks < 5 && std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    timer.Stop();
    // Taken after the stop. The pause that follows is twenty intervals long, and no call may come
    // in it.
    const int stopped = ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(stopped, 5);
    EXPECT_EQ(ticks, stopped);
    EXPECT_TRUE(elsewhere);
}

TEST(RepeatingTimer, OnItsThreadSleepsAfterAnIdleCallUntilAWake) {
    std::atomic<int> calls = 0;
    // Counts the call, then returns false, so every call is an idle one.
    RepeatingTimer timer(0.001, RepeatingTimer::UntilIdle(), [&] { return ++calls, false; });
    const auto waitFor = [&](int count) {
        const auto started = std::chrono::steady_clock::now();
        while (calls < count && std::chrono::steady_clock::now() - started < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    waitFor(1);
    // Long enough for thirty calls at this interval, so a count of 1 shows that the timer is held.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(calls, 1);
    timer.Wake();
    waitFor(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(calls, 2);
    timer.Stop();
}

TEST(Wakeup, ARaiseBeforeTheSleepIsKeptAndOneFromAnotherThreadEndsIt) {
    using namespace std::chrono_literals;
    Wakeup wakeup;
    // Two raises before a sleep must act as one.
    wakeup.Raise();
    wakeup.Raise();
    auto started = std::chrono::steady_clock::now();
    wakeup.Wait(30s);
    // Well under the wait's 30 seconds, so an early end cannot be mistaken for a timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);

    std::thread raiser([&] {
        std::this_thread::sleep_for(10ms);
        wakeup.Raise();
    });
    started = std::chrono::steady_clock::now();
    wakeup.Wait(30s);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    raiser.join();

    started = std::chrono::steady_clock::now();
    // Were the two early raises counted one by one, one would be left over by now and end this
    // sleep at once.
    wakeup.Wait(20ms);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 15ms) << "a lowered flag lets the sleep run its time";
}

// A raise sets its flag before it writes, so its write may reach the handle after a sleeper lowered the flag: the
// next sleep sees the handle ready, and must empty it rather than find it ready for ever.
TEST(Wakeup, AWriteThatCameAfterTheLowerEndsOneSleepOnly) {
    using namespace std::chrono_literals;
    Wakeup wakeup;
    const uint64_t one = 1;
    // Makes the handle ready without setting the flag, the state that such a late write leaves.
    ASSERT_EQ(write(wakeup.Handle(), &one, sizeof one), ssize_t(sizeof one));
    auto started = std::chrono::steady_clock::now();
    wakeup.Wait(30s);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    started = std::chrono::steady_clock::now();
    wakeup.Wait(20ms);
    // The first sleep must have emptied the handle, or this one would end at once.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 15ms);
}

TEST(Wakeup, NoRaiseIsLostBetweenASleepAndTheNext) {
    using namespace std::chrono_literals;
    Wakeup wakeup;
    constexpr int Raises = 2000;
    std::atomic<int> sent = 0, seen = 0;
    // Each raise waits until the sleeper has seen the one before, so that it falls now in a sleep, now between two.
    std::thread raiser([&] {
        for (int i = 1; i <= Raises; ++i) {
            // The number is stored before the raise, so a sleeper that wakes finds it. The other
            // way round it could wake, read the old number and sleep on with no raise to come.
            sent = i;
            wakeup.Raise();
            for (const auto giveUp = std::chrono::steady_clock::now() + 10s;
                 seen < i && std::chrono::steady_clock::now() < giveUp;)
                std::this_thread::yield();
        }
    });
    // A lost raise would leave the sleeper in a sleep of seconds.
    const auto started = std::chrono::steady_clock::now();
    while (seen < Raises && std::chrono::steady_clock::now() - started < 20s) {
        wakeup.Wait(5s);
        // Lets the raiser go on to its next raise.
        seen = sent.load();
    }
    raiser.join();
    EXPECT_EQ(seen, Raises);
    // Less than a single wait of 5 seconds, so one lost raise fails the test even though the count
    // is reached in the end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

} // namespace Torvane
