/*
 * Supplies the current date, fixed or from the system clock in local time, and checks that a text
 * names a real day.
 */
#include "platform/services/Calendar.h"

#include <cctype>
#include <ctime>

namespace gloom {

std::string Calendar::today() const {
    return fixed_.empty() ? localToday() : fixed_;
}

std::string Calendar::localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool Calendar::isDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    // The digits are checked by now, so stoi cannot throw. Year 0000 passes.
    const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2)), day = std::stoi(text.substr(8, 2));
    if (month < 1 || month > 12 || day < 1) return false;
    // 2000 is a leap year, 1900 is not, so "1900-02-29" is refused below.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= days[month - 1];
}

}  // namespace gloom
