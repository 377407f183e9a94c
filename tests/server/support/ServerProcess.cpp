/*
 * Runs a program as a child and follows it through two pipes. The constructor forks, starts one
 * reader thread per pipe, and waits until the stdout reader has found the port or met the end of
 * the output. The readers fill lines_ and errors_ under mutex_. Stopping reaps the child first and
 * joins the readers after that, since they end only when the pipes are closed at the other end.
 */
#include "server/support/ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace gloom::test {

namespace {

constexpr const char* kListening = "listening on http://127.0.0.1:";

}  // namespace

ServerProcess::ServerProcess(const std::string& program, std::vector<std::string> arguments,
                             const std::string& folder) {
    if (std::find(arguments.begin(), arguments.end(), "--listen") == arguments.end()) {
        arguments.push_back("--listen");
        // Port 0 lets the kernel choose; the real port is then read from the start line.
        arguments.push_back("127.0.0.1:0");
    }
    int out[2];
    int err[2];
    // Close-on-exec, so that other children started meanwhile do not keep the pipes open.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    pid_ = fork();
    if (pid_ < 0) {
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        return;
    }
    if (pid_ == 0) {
        // A test that dies takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copies made by dup2 do not carry the close-on-exec flag, so stdout and stderr
        // survive execv while the original pipe ends do not.
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        // The folder is entered before execv, so a relative program path is looked up from there.
        // _exit keeps the child from running the parent's exit handlers.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent has to give up its write ends, or the readers would never see the end of the
    // output and the joins would hang.
    close(out[1]);
    close(err[1]);
    outReader_ = std::thread([this, fd = out[0]] { readLines(fd); });
    errReader_ = std::thread([this, fd = err[0]] { readErrors(fd); });

    std::unique_lock lock(mutex_);
    // The closed output ends the wait early when the program exits at once, for example after a
    // failed execv.
    changed_.wait_for(lock, std::chrono::seconds(15), [this] { return port_ > 0 || outputClosed_; });
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) stop(SIGTERM);
    if (outReader_.joinable()) outReader_.join();
    if (errReader_.joinable()) errReader_.join();
}

void ServerProcess::readLines(int fd) {
    std::string pending;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        // One read may hold several lines or end inside one: from "ab\ncd" the line "ab" is taken
        // and "cd" waits for the next read.
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            std::lock_guard lock(mutex_);
            const std::size_t at = line.find(kListening);
            // Only the first match sets the port, and atoi stops at the first character that is
            // not a digit.
            if (port_ == 0 && at != std::string::npos)
                port_ = std::atoi(line.c_str() + at + std::char_traits<char>::length(kListening));
            lines_.push_back(line);
            changed_.notify_all();
        }
    }
    close(fd);
    std::lock_guard lock(mutex_);
    outputClosed_ = true;
    changed_.notify_all();
}

void ServerProcess::readErrors(int fd) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        std::lock_guard lock(mutex_);
        errors_.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
}

int ServerProcess::waitForExit() {
    // Once the child is reaped pid_ is -1, so another call gives the stored status, and no signal
    // goes to a process id that may have been reused.
    if (pid_ <= 0) return status_;
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (outReader_.joinable()) outReader_.join();
    if (errReader_.joinable()) errReader_.join();
    return status_;
}

int ServerProcess::stop(int signal) {
    if (pid_ > 0) kill(pid_, signal);
    return waitForExit();
}

bool ServerProcess::stopsCleanly(int signal, int seconds) {
    if (pid_ <= 0) return false;
    kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // With WNOHANG the call returns 0 while the child still runs, so the loop asks again every
        // 5 ms until the deadline.
        const pid_t done = waitpid(pid_, &status_, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            if (outReader_.joinable()) outReader_.join();
            if (errReader_.joinable()) errReader_.join();
            // Ending in time is not enough: a signal or a non-zero exit code also gives false.
            return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop(SIGKILL);
    return false;
}

int ServerProcess::exitCode() {
    const int status = waitForExit();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServerProcess::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> ServerProcess::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string ServerProcess::errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

std::size_t ServerProcess::count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

int ServerProcess::freePort() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // Stays 0 when bind or getsockname fails.
    int port = 0;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(sock);
    return port;
}

}  // namespace gloom::test
