/*
 * Builds the whole leaderboard page as one string: fixed head and style sheet, then either a table
 * with a row per score or a notice when there are none, then a footer. Each row's style follows
 * its rank, its name goes through the HTML escaper and its score through the km formatter. Nothing
 * is kept between calls, so a page depends only on the view it is given, and rows appear in the
 * view's order.
 */
#include "server/LeaderboardPage.h"

namespace gloom::server {

namespace {

// The game's palette: the ink behind everything, the cards, the text, and the gold of the best heights.
constexpr const char* kStyle = R"(
:root { --ink: #1a1233; --card: #291f4d; --text: #f7f5ff; --soft: #c7bdeb; --gold: #ffd140;
        --pink: #fa738c; --violet: #8c73f2; --muted: #736b99; }
* { box-sizing: border-box; }
body { margin: 0; min-height: 100vh; background: linear-gradient(180deg, #0a0514 0%, var(--ink) 45%, #2b1f57 100%);
       color: var(--text); font-family: "DejaVu Sans", Verdana, sans-serif; }
main { max-width: 560px; margin: 0 auto; padding: 32px 16px 48px; }
h1 { margin: 0; font-size: 40px; letter-spacing: 2px; color: var(--gold); text-align: center;
     text-shadow: 0 3px 0 #8a5a00; }
p.tagline { margin: 6px 0 24px; text-align: center; color: var(--soft); }
table { width: 100%; border-collapse: separate; border-spacing: 0 6px; }
th { color: var(--muted); font-weight: normal; font-size: 13px; text-transform: uppercase; padding: 0 14px;
     text-align: left; }
th:last-child { text-align: right; }
td { background: var(--card); padding: 12px 14px; }
td:first-child { border-radius: 14px 0 0 14px; width: 64px; color: var(--violet); font-weight: bold; }
td:last-child { border-radius: 0 14px 14px 0; text-align: right; color: var(--gold); font-weight: bold;
                white-space: nowrap; }
td.name { overflow-wrap: anywhere; }
tr.first td:first-child, tr.second td:first-child, tr.third td:first-child { color: var(--ink); }
tr.first td:first-child { background: var(--gold); }
tr.second td:first-child { background: #d9d4f0; }
tr.third td:first-child { background: #e39a5b; }
p.empty { text-align: center; color: var(--soft); background: var(--card); border-radius: 14px; padding: 24px; }
footer { margin-top: 24px; text-align: center; color: var(--muted); font-size: 13px; }
)";

// Goes by the rank in the row, not its position in the table, so rows sharing a rank share a
// style. The leading space is part of the result because the caller appends it straight after
// "<tr".
const char* placeClass(std::int64_t rank) {
    switch (rank) {
        case 1: return " class=\"row first\"";
        case 2: return " class=\"row second\"";
        case 3: return " class=\"row third\"";
        default: return " class=\"row\"";
    }
}

}  // namespace

std::string kmText(std::int64_t score) {
    const bool negative = score < 0;
    // The negation is done unsigned because the lowest int64 has no positive counterpart in its
    // own type; negating it signed would overflow.
    const std::uint64_t units = negative ? 0 - static_cast<std::uint64_t>(score) : static_cast<std::uint64_t>(score);
    std::string text = (negative ? "-" : "") + std::to_string(units / 100);
    const std::uint64_t hundredths = units % 100;
    // Hundredths are written digit by digit to keep a leading zero and drop a trailing one: 5
    // gives "0.05", 250 gives "2.5", and 300 skips this and gives "3".
    if (hundredths != 0) {
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    }
    return text + " km";
}

std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the & of a reference just written is not escaped again. Bytes of
    // multi-byte UTF-8 characters match no case and are copied unchanged.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string leaderboardPage(const BoardView& view) {
    std::string page;
    // Only an estimate to save reallocations; a longer page still grows.
    page.reserve(2048 + view.rows.size() * 128);
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta http-equiv=\"refresh\" content=\"60\">\n"
            "<title>Gloomhop: world leaderboard</title>\n<style>";
    page += kStyle;
    page += "</style>\n</head>\n<body>\n<main>\n<h1>GLOOMHOP</h1>\n"
            "<p class=\"tagline\">The highest climbs in the world</p>\n";
    if (view.rows.empty()) {
        page += "<p class=\"empty\">No heights yet: be the first to climb.</p>\n";
    } else {
        page += "<table id=\"leaderboard\">\n<thead><tr><th>#</th><th>Player</th><th>Height</th></tr></thead>\n<tbody>\n";
        for (const ScoreRow& row : view.rows) {
            // Rank and score are numbers and need no escaping; the name is the one free text in
            // the row.
            page += "<tr";
            page += placeClass(row.rank);
            page += "><td>" + std::to_string(row.rank) + "</td><td class=\"name\">" + htmlEscape(row.name) + "</td><td>" +
                    kmText(row.score) + "</td></tr>\n";
        }
        page += "</tbody>\n</table>\n";
    }
    page += "<footer>Each player's best climb in one run. The page refreshes every minute.</footer>\n</main>\n</body>\n</html>\n";
    return page;
}

}  // namespace gloom::server
