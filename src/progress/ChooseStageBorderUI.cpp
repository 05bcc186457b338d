/*
 * Builds the level map, fills it from the saved progress and moves between its pages. Every enable
 * runs Open, which creates the pages the first time only, then numbers the cells, adds up the
 * stars and schedules the move to the best level's page. Arrows and that move both go through
 * ToThePage, which stores the page index in the page view; CheckPageStatus derives labels and
 * arrows from it. Starting a level is split in two: StartGame sets isStart and closes, and OnClose
 * loads the scene.
 */
#include "progress/ChooseStageBorderUI.h"

#include "board/StageDataService.h"
#include "framework/DialogManager.h"
#include "framework/PageView.h"
#include "framework/ResManager.h"
#include "framework/SoundManager.h"
#include "play/GameManager.h"
#include "progress/StageGridUI.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

void ChooseStageBorderUI::OnEnableProc() {
    Open();
    // Cleared on each opening, so a start from an earlier visit cannot make a plain close load the
    // game scene.
    isStart = false;
}

void ChooseStageBorderUI::Open() {
    if (engine::CanvasGroup* info = topInfo.Get()) info->gameObject().SetActive(false);
    if (engine::Transform* top = topStar.Get()) {
        if (engine::GameObject* star = ResManager::Instance().CreateEntity(sgTopStarTemplate, &top->gameObject()))
            engine::DestroyObject(star, 1);
    }

    const int levels = static_cast<int>(StageDataService::Instance().stageDatas.size());
    // Rounds up: 45 levels give 64 / 20 = 3 pages, 40 give exactly 2, and none gives 0.
    pageCount = (levels + kCellsPerPage - 1) / kCellsPerPage;

    PageView* view = pageView.Get();
    if (!init) {
        engine::RectTransform* parent = content.Get();
        // Counting starts at 2 because the first page is already there. A page that cannot be
        // created ends the loop, so no later page takes its place in the level order.
        for (int p = 2; p <= pageCount && parent; ++p) {
            engine::GameObject* page = ResManager::Instance().CreateEntity(stagePageTemplate, &parent->gameObject());
            if (!page) break;
            page->SetName("Page" + std::to_string(p));
            if (view) view->AddPage(&engine::RectTransform::Of(*page));
        }
        if (view) view->FixContentSize();
        // Hides the cells past the last level. With 45 levels the first one is 2 * 20 + 5 = index
        // 45, so 45 to 59 go; a remainder of 0 means the last page is full.
        if (levels % kCellsPerPage != 0 && pageCount > 0) {
            const std::vector<StageGridUI*> cells = Cells();
            const size_t first = static_cast<size_t>(pageCount - 1) * kCellsPerPage + levels % kCellsPerPage;
            for (size_t i = first; i < cells.size(); ++i) cells[i]->gameObject().SetActive(false);
        }
        // Kept in child order, which CheckPageStatus reads as previous, current and next page.
        txtPages.clear();
        if (engine::GameObject* labels = pageIndexParent.Get())
            for (engine::GameObject* child : labels->Children())
                if (auto* t = child->GetComponentInChildren<engine::Text>(true)) txtPages.emplace_back(t);
        init = true;
    }

    const std::vector<StageGridUI*> cells = Cells();
    // A cell's level is its position plus 1, so the order Cells returns decides which level each
    // cell stands for.
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->Init(static_cast<int>(i) + 1);
    const std::vector<UStageData>& record = UserDataManager::GameData().stage.stageDatas;
    int stars = 0;
    // Bounded by both lists: the record may cover fewer levels than the game has, or more.
    for (int level = 1; level <= levels && level <= static_cast<int>(record.size()); ++level)
        stars += record[static_cast<size_t>(level) - 1].starCount;
    if (engine::Text* t = txtStarCount.Get()) t->SetText(std::to_string(stars));
    if (engine::Text* t = totalStar.Get()) t->SetText(std::to_string(levels * 3));

    CheckPageStatus();
    // Drops a move still pending from an earlier opening, so only one is waiting at a time.
    StopRoutine(opening_);
    opening_ = StartRoutine(GoToBestPage());
}

engine::Routine ChooseStageBorderUI::GoToBestPage() {
    co_await engine::NextFrame();
    // Levels count from 1 and pages from 0: level 20 is on page 0, level 21 on page 1.
    ToThePage((UserDataManager::BestStage() - 1) / kCellsPerPage);
}

std::vector<StageGridUI*> ChooseStageBorderUI::Cells() const {
    std::vector<StageGridUI*> cells;
    if (PageView* view = pageView.Get()) {
        for (const auto& page : view->pages)
            if (page)
                for (StageGridUI* cell : page->gameObject().GetComponentsInChildren<StageGridUI>(true))
                    cells.push_back(cell);
    }
    return cells;
}

void ChooseStageBorderUI::ToThePage(int page) {
    if (page < 0 || page > pageCount - 1) return;
    PageView* view = pageView.Get();
    if (!view) return;
    // One page only: nothing to scroll to.
    view->targetHorizontal = pageCount > 1 ? static_cast<float>(page) / static_cast<float>(pageCount - 1) : 0.0f;
    if (engine::ScrollRect* scroll = view->view) {
        // Moves only part of the way at once: a frame of 0.02 s gives a step of 0.2, so from 0
        // towards 0.5 it lands on 0.1. The clamp keeps a frame longer than 0.1 s from
        // overshooting.
        const float now = scroll->horizontalNormalizedPosition();
        const float step = std::clamp(10 * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
        scroll->SetHorizontalNormalizedPosition(now + (view->targetHorizontal - now) * step);
    }
    // Has to be set before CheckPageStatus, which reads the index back from the view.
    view->currentPageIndex = page;
    CheckPageStatus();
}

void ChooseStageBorderUI::OnLeft() {
    if (PageView* view = pageView.Get(); view && view->currentPageIndex > 0) ToThePage(view->currentPageIndex - 1);
}

void ChooseStageBorderUI::OnRight() {
    if (PageView* view = pageView.Get(); view && view->currentPageIndex < pageCount - 1)
        ToThePage(view->currentPageIndex + 1);
}

void ChooseStageBorderUI::CheckPageStatus() {
    const PageView* view = pageView.Get();
    const int current = view ? view->currentPageIndex : 0;
    for (size_t i = 0; i < txtPages.size(); ++i) {
        engine::Text* t = txtPages[i].Get();
        if (!t) continue;
        // The index counts from 0 and the labels from 1, so on index 2 the three labels read 2, 3
        // and 4, with the current page in the middle.
        t->SetText(std::to_string(current + static_cast<int>(i)));
        t->gameObject().SetActive(true);
    }
    // On the first page the previous label would read 0, and on the last page the next label would
    // name a page past the end, so each is hidden there.
    if (current == 0 && !txtPages.empty() && txtPages.front()) txtPages.front()->gameObject().SetActive(false);
    if (current == pageCount - 1 && txtPages.size() >= 3 && txtPages[2]) txtPages[2]->gameObject().SetActive(false);
    if (engine::Button* b = btnLeft.Get(); b && b->interactable() != (current > 0)) b->SetInteractable(current > 0);
    if (engine::Button* b = btnRight.Get(); b && b->interactable() != (current < pageCount - 1))
        b->SetInteractable(current < pageCount - 1);
}

void ChooseStageBorderUI::OnTopInfo() {
    // A second fade running beside the first would lower the alpha twice as fast and hide the
    // panel early.
    StopRoutine(fading_);
    engine::CanvasGroup* info = topInfo.Get();
    if (!info) return;
    info->gameObject().SetActive(true);
    info->SetAlpha(1);
    fading_ = StartRoutine(FadeTopInfo());
}

engine::Routine ChooseStageBorderUI::FadeTopInfo() {
    co_await engine::Wait(1);
    for (;;) {
        // Looked up again after every wait, because the panel may be gone by the time the routine
        // resumes.
        engine::CanvasGroup* info = topInfo.Get();
        if (!info) co_return;
        // From 1, twenty steps of 0.05 reach about 0, roughly two seconds after the first wait.
        // The margin of 0.02 absorbs the rounding of the repeated subtraction.
        if (info->alpha() <= 0.02f) {
            info->gameObject().SetActive(false);
            co_return;
        }
        co_await engine::Wait(0.1);
        if ((info = topInfo.Get())) info->SetAlpha(info->alpha() - 0.05f);
    }
}

void ChooseStageBorderUI::StartGame() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    if (UserDataManager::Instance()->CheckEnergy()) {
        // Must come before Close, since OnClose reads it to tell a start from a plain close.
        isStart = true;
        Close();
    } else {
        DialogManager::Instance()->ShowDialog(GameManager::EnergyDialogName());
    }
}

void ChooseStageBorderUI::OnClose() {
    DialogBase::OnClose();
    if (isStart) engine::Application::Current().world().LoadScene(2);
}
