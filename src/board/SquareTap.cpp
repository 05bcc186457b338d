// A tap on a board cell: the hammer's smash, or the hint that tapping the board does nothing.
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/HammerUI.h"
#include "framework/DialogManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"

namespace {
// The squares the hammer lesson opens once its first strike has landed.
constexpr int kLessonSquares[] = {22, 38, 40, 42, 58};
} // namespace

void Square::OnTap(engine::Vector3 worldPos) {
    GameField* field = GameField::inst.Get().Get();
    // Squares of another board (the hammer's demonstration) are pictures only.
    if (!field || field->SquareAt(id) != this) return;
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get())
        if (engine::GameObject* rules = hud->introduce.Get(); rules && rules->activeInHierarchy()) return;

    // Once the attempt is decided a smash could still score into it: only a running level takes one.
    const bool playing = GameFieldDataManager::gameProcess.Get() == GameProcess::Gameing;
    if (!DialogManager::IsShowing() && HammerUI::isReady.Get() && isCanTouchForHammer && playing) {
        CourseDataManager& course = CourseDataManager::Instance();
        if (course.IsOnCourse(CourseType::Hammer)) {
            course.PassCourse(CourseType::Hammer);
            for (int open : kLessonSquares)
                if (Square* sq = field->SquareAt(open)) sq->SetCanTouchForHammer(true);
            course.CloseCourse();
        }
        field->TouchToCrushForSingleEffect(id);
        return;
    }
    if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->ForbidClick(worldPos);
}
