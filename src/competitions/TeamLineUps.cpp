// TeamLineUps: the line-up entries.
#include "competitions/TeamLineUps.h"

#include <array>
#include <utility>

namespace tl {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// The keeper leads every line-up (shirt 1); only one captain there wears 11.
constexpr std::array<Entry, TeamLineUps::kOwnEntries> kEntries = {{
    {"Morocco", "      1  Bennani"},
    {"South Korea", "      1  Jo Min"},
    {"Germany", "      1  Kessler"},
    {"Portugal", "      1  Barros"},
    {"Mexico", "      1  Olvera"},
    {"Poland", "      1  Nowicki"},
    {"Denmark", "      1  Lindqvist"},
    {"Russia", "      1  Orlov"},
    {"Costa Rica", "      1  Quesada"},
    {"Saudi Arabia", "      1  Al Harbi"},
    {"Australia", "      1  McAllan"},
    {"France", "      1  Marchand"},
    {"Brazil", "      1  Tavinho"},
    {"Switzerland", "      1  Brunner"},
    {"Japan", "      1  Hayashi"},
    {"Iceland", "      1  Einarsson"},
    {"Iran", "      1  Rahimi"},
    {"Argentina", "      11 Ferreyra"},
    {"Egypt", "      1  Shafik"},
    {"Uruguay", "      1  Olivera"},
    {"Spain", "      1  Arrieta"},
    {"Serbia", "      1  Jankovic"},
}};

// Laid out like the table: six spaces, the number, then two spaces after one digit or one after
// two, so the name starts after nine characters either way.
constexpr std::string_view kDefault = "      1  Keeper";

}  // namespace

// Scans the table for an exact, case-sensitive match: "France" finds its entry, "france" gets the
// default. The view returned points at a string literal, so callers may keep it.
std::string_view TeamLineUps::Entry(std::string_view team) {
    for (const auto& [name, entry] : kEntries) {
        if (name == team) return entry;
    }
    // An empty name ends here too, as long as kOwnEntries equals the number of rows; a larger
    // count would add blank rows that an empty name matches.
    return kDefault;
}

std::string_view TeamLineUps::DefaultEntry() {
    return kDefault;
}

// Looks at the names rather than comparing entry texts with the default.
bool TeamLineUps::HasOwnEntry(std::string_view team) {
    for (const auto& [name, entry] : kEntries) {
        if (name == team) return true;
    }
    return false;
}

}  // namespace tl
