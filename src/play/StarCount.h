/*
 * Numbers the star ratings from zero, one less than the stars each names.
 */
#pragma once
enum class StarCount {
    OneStar = 0,
    TwoStar = 1,
    ThreeStar = 2,
};
