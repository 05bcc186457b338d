/*
 * Maps each task kind to a string literal, so the returned pointer stays valid for the whole run
 * and must not be freed. A value outside the enum, such as 13, matches no case and also yields
 * "None".
 */
#include "progress/TaskType.h"

const char* TaskTypeName(TaskType type) {
    switch (type) {
    case TaskType::None: return "None";
    case TaskType::CollectStar: return "CollectStar";
    case TaskType::TotalScore: return "TotalScore";
    case TaskType::CrushBlock: return "CrushBlock";
    case TaskType::CrushFlashBlock: return "CrushFlashBlock";
    case TaskType::CrushBombBlock: return "CrushBombBlock";
    case TaskType::Eliminate_2: return "Eliminate_2";
    case TaskType::Eliminate_3: return "Eliminate_3";
    case TaskType::Eliminate_many: return "Eliminate_many";
    case TaskType::AdShowCount: return "AdShowCount";
    case TaskType::UseKey: return "UseKey";
    case TaskType::UseRotate: return "UseRotate";
    case TaskType::PassLevel: return "PassLevel";
    }
    return "None";
}
