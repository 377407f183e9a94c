#pragma once
// How the recordings of a run are kept with its report in the store's text column: each one in base64
// (as the client sent it), one a line.

#include <optional>
#include <string>
#include <vector>

namespace gloom::server {

// `encoded`: the recordings in base64, as they came.
std::string storedReplay(const std::vector<std::string>& encoded);
// The recordings' bytes, or none for text that is not such a column.
std::optional<std::vector<std::string>> recordingsOf(const std::string& stored);

}  // namespace gloom::server
