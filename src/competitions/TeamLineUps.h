// TeamLineUps: the line-up entry of each team for the pre-match line-up screen, keyed by
// the team's catalogue name. Twenty-two teams have an entry of their own; every other
// name (or none) shares the default entry. Each entry is one line: a run of spaces, the
// shirt number, one or two spaces and the footballer's short name.
#pragma once

#include <string_view>

namespace tl {

class TeamLineUps {
public:
    TeamLineUps() = delete;

    static constexpr int kOwnEntries = 22;

    // The entry of `team`, or the shared default entry.
    static std::string_view Entry(std::string_view team);
    static std::string_view DefaultEntry();
    // Whether `team` has an entry of its own.
    static bool HasOwnEntry(std::string_view team);
};

}  // namespace tl
