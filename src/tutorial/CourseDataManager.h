#pragma once
// The tutorial's lesson state: whether a lesson is passed (read from the player's lesson flags) and
// whether one is running (none yet; the lessons themselves come with the tutorial work), and the starting
// gift of a first launch.
#include "tutorial/CourseType.h"

class CourseDataManager {
public:
    // The level-start check shows its interstitial above this level.
    static constexpr int kInterstitialAfterLevel = 4;

    static CourseDataManager& Instance();

    // The launcher's: one lesson flag per lesson, the first launch's starting gift, and the default drag
    // habit for a player already past the first level.
    void Init();

    bool IsOnCourse(CourseType type) const;
    bool IsCoursePass(CourseType type) const;
    void PassCourse(CourseType type);
    void CheckCourseForBegin() {}
    // The level-start check, when the level's start dialog closes (1) or a lesson board is built (0).
    // For now only its end: from level 5 on, a start that found no lesson due shows the "PassLevel"
    // interstitial.
    void CheckCourse(int isCheckNewElement);
    void CheckCourseUI() {}
    void OnCourseAfterPut() {}
    // Closes the running lesson's display.
    void CloseCourse() {}

    // Whether asking for a lesson found one due since the last level-start check began: such a start
    // keeps the screen for the lesson and shows no interstitial.
    mutable bool isCourse = false;
};
