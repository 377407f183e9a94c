/*
 * Forks a child whose standard output feeds a pipe, reads that pipe in the parent until it closes,
 * then turns the wait status into an exit code. The argument and environment arrays are built
 * before the fork, so the child needs only system calls.
 */
#include "RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace gloom::test {

namespace {

std::vector<std::string> environmentWithoutAssets() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // The 16 characters include the equals sign, so a variable whose name merely begins this
        // way is kept.
        if (std::strncmp(*e, "GLOOMHOP_ASSETS=", 16) != 0) env.emplace_back(*e);
    }
    return env;
}

// The result points into the strings, which must outlive it unchanged; execve needs the closing
// null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder) {
    std::vector<std::string> args = argv, env = environmentWithoutAssets();
    std::vector<char*> argp = pointers(args), envp = pointers(env);
    int out[2];
    if (argv.empty() || pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) == 0) execve(argp[0], argp.data(), envp.data());
        // _exit skips the exit handlers and buffered output the child copied from the parent.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(out[1]);
    ProgramResult result;
    char buffer[4096];
    // Reading comes before waiting, since a child that fills the pipe blocks until someone drains
    // it.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace gloom::test
