/*
 * Stores the new day before answering, so a second offer with the same text is false; drawAmount()
 * just draws and pays nothing.
 */
#include "progression/DailyAward.h"

#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"

namespace gloom {

bool DailyAward::offer(ProfileStore& profile, const std::string& todayText) {
    if (profile.getString(DAY, "") == todayText) return false;
    profile.setString(DAY, todayText);
    return true;
}

int DailyAward::drawAmount(Random& random) {
    return random.range(5, 10);
}

}  // namespace gloom
