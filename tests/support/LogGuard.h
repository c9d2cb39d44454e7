#pragma once

#include <string>
#include <string_view>

// Every test is watched: an error in the log fails it, unless the test has announced that error beforehand.
namespace Torvane {

// Announces errors that hold this text. The test fails if none is logged.
void ExpectError(std::string text);

// Announces errors that hold this text and may or may not come.
void AllowError(std::string text);

// How many messages of any level have held this text since the test began.
int CountLogged(std::string_view text);

// Called once by the test program's main().
void InstallLogGuard();

} // namespace Torvane
