// InGameState: the match controller's states. The numbers are stored and compared
// across the game, so they are fixed.
#pragma once

namespace tl {

enum class InGameState : int {
    CAMERA_SHOW = 0,
    PLAYING = 1,
    WAIT_PLAYING = 2,
    TRAINING = 3,
    TRAINING_FINISH = 4,
    PREPARE_TO_KICK_OFF = 5,
    KICK_OFF = 6,
    PRE_GOAL = 7,
    GOAL = 8,
    CORNER = 9,
    CORNER_CHASING = 10,
    CORNER_DOING = 11,
    CORNER_DOING_2 = 12,
    CORNER_DONE = 13,
    GOAL_KICK = 14,
    GOAL_KICK_RUNNING = 15,
    BREAK_TIME = 16,
    GOAL_KICK_KICKING = 17,
    THROW_IN = 18,
    THROW_IN_CHASING = 19,
    THROW_IN_DOING = 20,
    THROW_IN_DONE = 21,
    START_TIME = 22,
    GAME_OVER = 23,
    FREE_KICK = 24,
    PANELTY_KICK = 25,
    TRAINING_MODE = 26,
    TRAINING_MODE2 = 27,
    GOAL_CELEBRATION_DELAY = 28,
};

// Declared with the controller and not used by play.
enum class eKindCompetition : int { FRIENDLY = 0, ONLINE = 1 };

}  // namespace tl
