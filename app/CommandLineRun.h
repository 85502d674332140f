#pragma once
// The command-line run: no window, output to the console the program was started from.
#include <string>
#include <vector>

// The arguments after the program's name (SplitCommandLine).
std::vector<std::wstring> ProgramArguments();

// Runs the command line and returns the process's exit code (TCleanExitCode).
int RunCommandLine(const std::vector<std::wstring>& args);
