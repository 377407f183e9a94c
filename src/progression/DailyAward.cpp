#include "progression/DailyAward.h"

#include <ctime>

#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"

namespace gloom {

std::string DailyAward::today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool DailyAward::offer(ProfileStore& profile, const std::string& todayText) {
    if (profile.getString(DAY, "") == todayText) return false;
    profile.setString(DAY, todayText);
    return true;
}

int DailyAward::drawAmount(Random& random) {
    return random.range(5, 10);
}

}  // namespace gloom
