#pragma once
// The daily coin award's day rule: the award is offered when today's local date, as text, differs from
// the stored "Day"; offering it stores today's text, so it comes once per day whether or not it is taken.

#include <string>

namespace gloom {

class ProfileStore;
class Random;

class DailyAward {
public:
    static constexpr const char* DAY = "Day";

    // Today's local date as "YYYY-MM-DD".
    static std::string today();
    // True (and "Day" stored) when `todayText` differs from the stored "Day" (default "").
    static bool offer(ProfileStore& profile, const std::string& todayText);
    // The award's coins: uniform from 5 to 9.
    static int drawAmount(Random& random);
};

}  // namespace gloom
