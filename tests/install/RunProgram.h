#pragma once
// Runs a program to its end for the install tests: in a chosen folder, with the test's environment
// less GLOOMHOP_ASSETS (an installed game must find its files on its own), capturing what it prints.

#include <filesystem>
#include <string>
#include <vector>

namespace gloom::test {

struct ProgramResult {
    int exitCode = -1;   // -1 when it could not be started or did not exit normally
    std::string output;  // standard output; standard error goes to the test's own
};

ProgramResult runProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder);

}  // namespace gloom::test
