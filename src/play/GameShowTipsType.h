#pragma once
// The praise and failure tips of the HUD; EliminateN is shown after a put that eliminated N lines.
enum class GameShowTipsType {
    None = 1,
    Eliminate2 = 2,
    Eliminate3 = 3,
    Eliminate4 = 4,
    Eliminate5 = 5,
    Eliminate6 = 6,
    Eliminate7 = 7,
    Success = 8,
    NoTime = 9,
    NoVaild = 10,
    SeriesEliminate = 11,
};
