/*
 * Turns a loaded list into a plain table of one record type, refusing it at the first null slot or
 * record of the other kind.
 */
#include "competitions/SaveList.h"

namespace tl {
namespace {

template <typename Record>
std::optional<std::vector<Record>> TableOf(const SaveList& list, const char* expected,
                                           std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<std::vector<Record>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Every slot must hold a record, so the entries are exactly slots 0..count-1.
    std::vector<Record> table;
    for (const SaveList::Entry& entry : list.entries) {
        // The table's size is the next slot expected. With entries in slots 0 and 2, the second
        // pass expects 1 and reports "slot 1 is null".
        if (entry.slot != static_cast<int32_t>(table.size())) {
            return fail("slot " + std::to_string(table.size()) + " is null");
        }
        const Record* record = std::get_if<Record>(&entry.record);
        if (!record) {
            return fail("slot " + std::to_string(entry.slot) + " is not a " + expected + " record");
        }
        table.push_back(*record);
    }
    // Catches nulls after the last entry, which the loop cannot see: count 3 with slots 0 and 1
    // filled reports slot 2.
    if (static_cast<int32_t>(table.size()) != list.count) {
        return fail("slot " + std::to_string(table.size()) + " is null");
    }
    return table;
}

}  // namespace

std::optional<std::vector<tournamentTeam>> WorldCupTeamsOf(const SaveList& list, std::string* why) {
    return TableOf<tournamentTeam>(list, "tournamentTeam", why);
}

std::optional<std::vector<leaguaeTeam>> LeagueTeamsOf(const SaveList& list, std::string* why) {
    return TableOf<leaguaeTeam>(list, "leaguaeTeam", why);
}

}  // namespace tl
