// Writes to a profile for the profile tests.
//   profile_crash_writer loop <file>  writes forever, reporting each finished round on stdout: in
//       round i, "a", "s" and "b" = i in one transaction, then "c" = i and "f" = i one by one.
//   profile_crash_writer fill <file>  writes under a small file-size limit until writes fail, and
//       reports on stdout what the profile then holds in memory.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"

namespace {

int loop(const std::string& file) {
    gloom::Log log;
    auto store = gloom::ProfileStore::open(file, log);
    if (store->inMemory()) return 3;
    for (int i = store->getInt("a", 0) + 1;; ++i) {
        store->transaction([&] {
            store->setInt("a", i);
            store->setString("s", std::to_string(i));
            store->setInt("b", i);
        });
        store->setInt("c", i);
        store->setFloat("f", static_cast<float>(i));
        if (write(STDOUT_FILENO, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return 4;
    }
}

int warnings(const gloom::Log& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == gloom::LogLevel::Warning;
    return n;
}

int fill(const std::string& file) {
    gloom::Log log;
    auto store = gloom::ProfileStore::open(file, log);
    if (store->inMemory()) return 3;
    store->setInt("before", 1);
    store->setString("small", "x");

    // From here on no file of this process may grow past 256 KiB; a longer write fails (EFBIG).
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 5;

    int failedAt = -1;
    for (int n = 0; n < 40 && failedAt < 0; ++n) {
        const std::string key = "big" + std::to_string(n);
        const std::string value(64 * 1024, static_cast<char>('a' + n % 26));
        const int before = warnings(log);
        store->setString(key, value);
        if (warnings(log) > before) failedAt = n;
        if (store->getString(key, "") != value) return 6;  // the session still reads what was written
    }
    if (failedAt < 0) return 7;

    const int before = warnings(log);
    store->transaction([&] {
        store->setInt("pairA", 7);
        store->setString("pairBig", std::string(512 * 1024, 'z'));
        store->setInt("pairB", 7);
    });
    const bool pairFailed = warnings(log) > before;
    std::printf("failedAt=%d pairFailed=%d pairA=%d pairB=%d\n", failedAt, pairFailed ? 1 : 0,
                store->getInt("pairA", 0), store->getInt("pairB", 0));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (std::strcmp(argv[1], "loop") == 0) return loop(argv[2]);
    if (std::strcmp(argv[1], "fill") == 0) return fill(argv[2]);
    return 2;
}
