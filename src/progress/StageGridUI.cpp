/*
 * Dresses a map cell for its stage and starts that stage when the cell is selected. Init compares
 * the index with the player's best stage to choose the locked or open look, then reads the stage
 * record for stars and frames. The _isLock flag it leaves behind decides whether OnSelectStage
 * does anything.
 */
#include "progress/StageGridUI.h"

#include "board/StageDataService.h"
#include "play/GameManager.h"
#include "progress/ChooseStageBorderUI.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

void Show(engine::GameObject* o, bool on) {
    // Acts only on a change, so dressing a cell again doesn't switch objects that are already in
    // the wanted state.
    if (o && o->activeSelf() != on) o->SetActive(on);
}

template <class T>
void ShowOf(const engine::Ref<T>& r, bool on) {
    if (T* c = r.Get()) Show(&c->gameObject(), on);
}

} // namespace

void StageGridUI::Init(int index) {
    if (engine::Text* t = stageIndex.Get()) t->SetText(std::to_string(index));
    _index = index;
    // Stage numbers start at 1, so an index equal to the table size is still a valid stage. Beyond
    // it only the number and _index are set.
    if (index > static_cast<int>(StageDataService::Instance().stageDatas.size())) return;

    engine::GameObject* starRow = nullptr;
    if (!imgStarActives.empty() && imgStarActives.front()) starRow = imgStarActives.front()->gameObject().parent();

    if (index > UserDataManager::BestStage()) {
        Show(imgLock.Get(), true);
        ShowOf(stageIndex, false);
        Show(starRow, false);
        ShowOf(imgPresent, false);
        ShowOf(imgThreeStar, false);
        ShowOf(threeStarSG, false);
        _isLock = true;
        return;
    }
    Show(imgLock.Get(), false);
    ShowOf(stageIndex, true);
    Show(starRow, true);
    _isLock = false;
    // Both frames and the animation are cleared first, so a cell that is initialised again doesn't
    // keep highlights from its former state.
    ShowOf(imgPresent, false);
    ShowOf(imgThreeStar, false);
    ShowOf(threeStarSG, false);
    engine::Button* button = btnEnterGame.Get();

    if (index == UserDataManager::BestStage()) {
        ShowOf(imgPresent, true);
        if (button) button->SetTargetGraphic(imgPresent.Get());
    }
    const UStage& record = UserDataManager::GameData().stage;
    // A reached stage may have no record yet; the size check gives it 0 stars instead of asking
    // for an entry past the list.
    const int stars = index <= static_cast<int>(record.stageDatas.size()) ? record.GetStageStar(index) : 0;
    if (stars >= 3) {
        ShowOf(imgThreeStar, true);
        // Runs after the current-stage case, so a current stage with three stars shows both frames
        // and its button targets this one.
        if (button) button->SetTargetGraphic(imgThreeStar.Get());
        if (engine::SkeletonAnimation* sg = threeStarSG.Get()) {
            Show(&sg->gameObject(), true);
            sg->Play("animation", true);
        }
    }
    // Stars above the record's count go back to the empty star: a reset record loses its stars.
    for (size_t i = 0; i < imgStarActives.size(); ++i) {
        engine::Image* star = imgStarActives[i].Get();
        if (!star) continue;
        // With 2 stars, images 0 and 1 get the earned sprite and image 2 the empty one. The native
        // size is set afterwards because it depends on the sprite.
        star->SetSprite(static_cast<int>(i) < stars ? spActiveStarSprite : spInactiveStarSprite);
        star->SetNativeSize();
    }
}

void StageGridUI::OnSelectStage() {
    if (_isLock) return;
    // The stage is chosen before the map starts the game; a locked cell has returned by now and
    // leaves the previous choice alone.
    GameManager::curStageId = _index;
    if (auto* map = gameObject().GetComponentInParent<ChooseStageBorderUI>()) map->StartGame();
}
