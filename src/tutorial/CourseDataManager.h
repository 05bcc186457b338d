#pragma once
// The tutorial's lesson state. For now the questions the board asks: whether a lesson is passed (read
// from the player's lesson flags) and whether one is running (none yet); the lessons themselves come
// with the tutorial work.
#include "tutorial/CourseType.h"

class CourseDataManager {
public:
    static CourseDataManager& Instance();

    // The launcher's. The lesson state is read from the player record when asked, so there is nothing to
    // load yet.
    void Init() {}

    bool IsOnCourse(CourseType type) const;
    bool IsCoursePass(CourseType type) const;
    void PassCourse(CourseType type);
    void CheckCourseForBegin() {}
    void CheckCourse(int step) { (void)step; }
    void CheckCourseUI() {}
    void OnCourseAfterPut() {}
    // Closes the running lesson's display.
    void CloseCourse() {}
};
