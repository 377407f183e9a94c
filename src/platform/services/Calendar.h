#pragma once
// Today's date for the game's once-a-day rules (the daily award): the local date, or a date fixed for
// replays and tests, so what a run does and reports does not depend on the day it is made.

#include <string>

namespace gloom {

class Calendar {
public:
    // "YYYY-MM-DD": the fixed date when one is set, else the local date now.
    std::string today() const;
    // An empty text goes back to the clock; callers check the form with isDate first.
    void fixToday(std::string date) { fixed_ = std::move(date); }

    static std::string localToday();
    // "YYYY-MM-DD" naming a real day (leap years counted).
    static bool isDate(const std::string& text);

private:
    std::string fixed_;
};

}  // namespace gloom
