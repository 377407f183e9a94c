#pragma once
// The daily coin award's day rule: the award is offered when today's date (the Calendar's), as text,
// differs from the stored "Day"; offering it stores today's text, so it comes once per day whether or
// not it is taken.

#include <string>

namespace gloom {

class ProfileStore;
class Random;

class DailyAward {
public:
    static constexpr const char* DAY = "Day";

    // True (and "Day" stored) when `todayText` differs from the stored "Day" (default "").
    static bool offer(ProfileStore& profile, const std::string& todayText);
    // The award's coins: uniform from 5 to 9.
    static int drawAmount(Random& random);
};

}  // namespace gloom
