// wcTournament: one group of the World Cup as the group screen shows it: the positions of
// its four records in the master list (GameConstants::wcPlayingTeams). Sorting reorders
// the view only; the records stay shared with the master list, so points written through
// either are the same points.
#pragma once

#include <vector>

#include "competitions/tournamentTeam.h"

namespace tl {

class wcTournament {
public:
    std::vector<int> wcTeams;  // master-list positions, in the view's order

    // The view over positions start..end-1 of `list` (the master list).
    void intialized(std::vector<tournamentTeam>& list, int start, int end);

    // The record on row `row` of the view (in the master list).
    tournamentTeam& at(int row) const;
    int size() const { return static_cast<int>(wcTeams.size()); }

    // Table order: points only, highest first. Teams level on points keep the order they
    // had, so one seed always gives one table.
    void Sort();

private:
    std::vector<tournamentTeam>* list_ = nullptr;
};

}  // namespace tl
