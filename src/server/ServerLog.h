#pragma once
// The server's own log lines (start, stop, failures of the store) and, when asked for, the access log:
// whole lines, never interleaved, each to its stream. Nothing secret is ever written: no tokens, no
// passwords.

#include <cstdio>
#include <mutex>
#include <string>

namespace gloom::server {

class ServerLog {
public:
    ServerLog(std::FILE* lines, std::FILE* access) : lines_(lines), access_(access) {}

    void line(const std::string& text);    // "gloomhop-server: " and the text
    void access(const std::string& text);  // as it is

private:
    std::mutex mutex_;
    std::FILE* lines_;
    std::FILE* access_;
};

}  // namespace gloom::server
