// SaveList: what one competition save file holds, a general-purpose list of team records
// with null slots, exactly as the file format can express it. The game's tables are plain
// vectors of one record type; the conversions at the bottom say which files fit them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "competitions/leaguaeTeam.h"
#include "competitions/tournamentTeam.h"

namespace tl {

using TeamRecord = std::variant<tournamentTeam, leaguaeTeam>;

// `count` slots, of which `entries` are the non-null ones in ascending slot order. Null
// slots are not stored: a list of a million nulls takes a few bytes in a file and must not
// take more here.
struct SaveList {
    struct Entry {
        int32_t slot = 0;
        TeamRecord record;
        bool operator==(const Entry&) const = default;
    };
    int32_t count = 0;
    std::vector<Entry> entries;

    bool operator==(const SaveList&) const = default;

    // A list without null slots.
    template <typename Record>
    static SaveList Of(const std::vector<Record>& records) {
        SaveList list;
        list.count = static_cast<int32_t>(records.size());
        list.entries.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            list.entries.push_back({static_cast<int32_t>(i), records[i]});
        }
        return list;
    }
};

// The list as a table of one record type: nullopt, with the reason in `why`, when a slot
// is null or holds the other kind of record (the game cannot use such a table).
std::optional<std::vector<tournamentTeam>> WorldCupTeamsOf(const SaveList& list,
                                                           std::string* why = nullptr);
std::optional<std::vector<leaguaeTeam>> LeagueTeamsOf(const SaveList& list,
                                                      std::string* why = nullptr);

}  // namespace tl
