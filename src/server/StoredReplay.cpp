/*
 * Joins a run's base64 recordings into one text and splits and decodes it again; a newline can
 * separate them because base64's alphabet lacks it.
 */
#include "server/StoredReplay.h"

#include "platform/services/Base64.h"

namespace gloom::server {

std::string storedReplay(const std::vector<std::string>& encoded) {
    std::string text;
    for (const std::string& part : encoded) {
        if (!text.empty()) text += '\n';
        text += part;
    }
    return text;
}

std::optional<std::vector<std::string>> recordingsOf(const std::string& stored) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // With "QQ==\nQg==" (9 characters) end is 4, then 9, and from = 10 stops the loop. An empty
    // text gives an empty list, not nullopt.
    while (from <= stored.size() && !stored.empty()) {
        const std::size_t end = std::min(stored.find('\n', from), stored.size());
        std::optional<std::string> bytes = base64Decode(std::string_view(stored).substr(from, end - from));
        if (!bytes) return std::nullopt;
        parts.push_back(std::move(*bytes));
        from = end + 1;
    }
    return parts;
}

}  // namespace gloom::server
