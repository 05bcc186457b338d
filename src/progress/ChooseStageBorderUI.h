#pragma once
// The level map: pages of 20 level cells side by side in a page view, the stars earned against the
// stars possible, page arrows with the previous, current and next page numbers, and a fading info
// panel. It opens on the page of the best level; choosing an open level closes it and starts that level.
#include "framework/DialogBase.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Scrollbar;
class Text;
class Transform;
} // namespace engine
class PageView;
class StageGridUI;

class ChooseStageBorderUI : public DialogBase {
public:
    static constexpr int kCellsPerPage = 20;

    engine::Ref<engine::GameObject> m_Scrollbar;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<PageView> pageView;
    // The registry template of one page of 20 cells.
    std::string stagePageTemplate = "StagePage";
    engine::Ref<engine::Transform> topStar;
    // The registry template of the star animation at the top.
    std::string sgTopStarTemplate = "TopStarEffect";
    // Parent of the pages; the first page comes with the dialog.
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::CanvasGroup> topInfo;
    engine::Ref<engine::GameObject> pageIndexParent;
    engine::Ref<engine::Text> txtStarCount;
    engine::Ref<engine::Text> totalStar;
    // The page arrows, greyed out where there is no page to go to.
    engine::Ref<engine::Button> btnLeft;
    engine::Ref<engine::Button> btnRight;

    int pageCount = 0;
    bool init = false;
    bool isStart = false;
    std::vector<engine::Ref<engine::Text>> txtPages;
    engine::RoutineHandle txtSequence;
    engine::RoutineHandle txtSequence2;

    void Open();
    void OnLeft();
    void OnRight();
    void ToThePage(int page);
    void OnTopInfo();
    void CheckPageStatus();
    void StartGame();

    // The cells of every page, in level order.
    std::vector<StageGridUI*> Cells() const;

protected:
    void OnEnableProc() override;
    void OnClose() override;

private:
    engine::Routine GoToBestPage();
    engine::Routine FadeTopInfo();

    engine::RoutineHandle fading_;
    engine::RoutineHandle opening_;
};
