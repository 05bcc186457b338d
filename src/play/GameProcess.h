#pragma once
// Where the level attempt stands; input handlers everywhere consult it.
enum class GameProcess {
    OutOfGame = 0,
    Gameing = 1,
    Fail = 2,
    Success = 3,
};
