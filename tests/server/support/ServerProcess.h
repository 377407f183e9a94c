#pragma once
// gloomhop-server run as a child process for tests and benchmarks: started with the given arguments in
// a given folder, on 127.0.0.1 (a free port unless --listen is given), its stdout lines (the start line
// and the access log) collected, stopped with SIGTERM or killed with SIGKILL. It is killed as well when
// the thread that started it ends, so a test that crashes leaves no server behind.

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gloom::test {

class ServerProcess {
public:
    // Waits up to 15 s for the "listening on" line; started() says whether it came.
    ServerProcess(const std::string& program, std::vector<std::string> arguments, const std::string& folder = "");
    ~ServerProcess();  // SIGTERM if still running, then waits
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url(const std::string& path = "") const;

    // Sends the signal and waits for the process to end; returns its exit status as waitpid gives it.
    int stop(int signal);
    // Sends the signal and gives the process `seconds` to end with exit code 0; false (and a SIGKILL)
    // when it did not.
    bool stopsCleanly(int signal, int seconds);
    // Waits for the process to end on its own; the exit code, or -1 if it ended by a signal.
    int exitCode();

    std::vector<std::string> lines() const;  // stdout so far
    std::string errors() const;              // stderr so far
    // How many stdout lines so far are exactly `line`.
    std::size_t count(const std::string& line) const;

    // A port on 127.0.0.1 that nothing listens on at the moment of asking.
    static int freePort();

private:
    void readLines(int fd);
    void readErrors(int fd);
    int waitForExit();

    pid_t pid_ = -1;
    int port_ = 0;
    int status_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::string errors_;
    bool outputClosed_ = false;
    std::thread outReader_;
    std::thread errReader_;
};

}  // namespace gloom::test
