// wcTournament: a group view over the World Cup master list.
#include "competitions/wcTournament.h"

#include <algorithm>

#include "competitions/wcGroupStage.h"

namespace tl {

// Keeps a pointer to `list`, which must outlive the view. A short list cuts the group short: 14
// records with start 12 and end 16 give positions 12 and 13.
void wcTournament::intialized(std::vector<tournamentTeam>& list, int start, int end) {
    list_ = &list;
    wcTeams.clear();
    for (int i = start; i < end && i < static_cast<int>(list.size()); ++i) wcTeams.push_back(i);
}

// Needs intialized first and a row below size(); neither is checked.
tournamentTeam& wcTournament::at(int row) const {
    return (*list_)[static_cast<size_t>(wcTeams[static_cast<size_t>(row)])];
}

void wcTournament::Sort() {
    if (!list_) return;
    std::stable_sort(wcTeams.begin(), wcTeams.end(), [this](int a, int b) {
        return wcGroupStage::sortPlayerStatsSpeed((*list_)[static_cast<size_t>(a)],
                                                  (*list_)[static_cast<size_t>(b)]);
    });
}

}  // namespace tl
