/*
 * Writes log lines under one lock shared by both streams, flushing each line before the next can
 * start.
 */
#include "server/ServerLog.h"

namespace gloom::server {

void ServerLog::line(const std::string& text) {
    std::lock_guard lock(mutex_);
    std::fprintf(lines_, "gloomhop-server: %s\n", text.c_str());
    std::fflush(lines_);
}

void ServerLog::access(const std::string& text) {
    std::lock_guard lock(mutex_);
    std::fprintf(access_, "%s\n", text.c_str());
    std::fflush(access_);
}

}  // namespace gloom::server
