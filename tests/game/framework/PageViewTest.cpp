#include "fixtures/AppFixture.h"
#include "fixtures/UiBuilders.h"

#include "framework/PageView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// On the 720 x 1280 design screen: a horizontal scroll view of 400 x 300 over screen (160, 490) to
// (560, 790), with a PageView of 400-wide pages unless a test makes its own.
class PageViewTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Screen::SetSize(720, 1280);
        GameObject::Create("Camera")->AddComponent<Camera>();
        GameObject* o = &uitest::MakeCanvas()->gameObject();
        scroll = uitest::MakeScrollView(o, "PageView", {400, 300});
        RectTransform* viewport = &RectTransform::Of(scroll->gameObject());
        scroll->SetVertical(false);
        content = RectTransform::CreateObject("Content", &viewport->gameObject());
        content->SetAnchors({0, 0}, {0, 1});
        content->SetSizeDelta({0, 0});
        scroll->SetContent(content);
        pageView = viewport->gameObject().AddComponent<PageView>();
    }
    InputService& input() { return app->GetService<InputService>(); }

    void AddPages(const std::vector<float>& widths) {
        for (size_t i = 0; i < widths.size(); ++i) {
            RectTransform* page = RectTransform::CreateObject("Page" + std::to_string(i), &content->gameObject());
            page->SetSizeDelta({widths[i], 300});
            page->gameObject().AddComponent<Image>();
            pageView->AddPage(page);
        }
        pageView->FixContentSize();
        Frame();
    }
    RectTransform* Page(size_t i) { return pageView->pages[i].Get(); }

    // A drag to the left by `distance` pixels over `frames` frames, starting in the middle of the view.
    void SwipeLeft(float distance, int frames) {
        const Vector2 start{360, 640};
        input().Press(start);
        // The view takes the drag over here, past the threshold.
        input().Move({start.x - 10, start.y});
        for (int i = 1; i <= frames; ++i) {
            Frame();
            input().Move({start.x - 10 - (distance - 10) * static_cast<float>(i) / static_cast<float>(frames), start.y});
        }
        input().Release({start.x - distance, start.y});
    }

    // The view's drag events as the input service sends them, here without moving the content.
    void RaiseDrag(float beginX, float endX, int framesBetween) {
        PointerEvent e;
        e.screenPosition = {beginX, 640};
        scroll->onBeginDrag.Invoke(e);
        Frames(framesBetween);
        e.screenPosition = {endX, 640};
        scroll->onEndDrag.Invoke(e);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    PageView* pageView = nullptr;
};

TEST_F(PageViewTest, FixContentSizeLinesThePagesUpWithSpacingBetweenThem) {
    struct Case {
        std::string name;
        std::vector<float> widths;
        float spacing;
        std::vector<float> x;
        float contentWidth;
    };
    const std::vector<Case> cases = {
        {"OnePage", {400}, 80, {200}, 400},
        {"EqualPages", {400, 400, 400}, 80, {200, 680, 1160}, 1360},
        {"MixedWidths", {300, 500, 200}, 80, {150, 630, 1060}, 1160},
        {"NoSpacing", {300, 500}, 0, {150, 550}, 800},
    };
    for (const Case& c : cases) {
        for (const auto& page : pageView->pages) DestroyImmediate(&page->gameObject());
        pageView->pages.clear();
        pageView->spacing = c.spacing;
        AddPages(c.widths);
        ASSERT_EQ(pageView->pages.size(), c.x.size()) << c.name;
        for (size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_NEAR(Page(i)->anchoredPosition().x, c.x[i], 1e-3f) << c.name << " page " << i;
            // Measured from the content's left edge to the page's middle.
            EXPECT_NEAR(Page(i)->CanvasRect().center().x - content->CanvasRect().x, c.x[i], 1e-3f) << c.name;
        }
        EXPECT_NEAR(content->rect().width, c.contentWidth, 1e-3f) << c.name;
        EXPECT_EQ(pageView->Content(), content) << c.name;
    }
}

TEST_F(PageViewTest, AFastSwipeLeftFromTheFirstPageGoesFurtherThanASlowDragOfTheSameLength) {
    AddPages({400, 400, 400, 400, 400});
    // Content 2320 wide. Fast: 140 pixels in 2 frames after the threshold, 4200 px/s, aims at
    // (150 + 840) / 2320 of the way, page 2. Slow: the same in a second, (150 + 28) / 2320, page 0.
    SwipeLeft(150, 2);
    const int fast = pageView->currentPageIndex;
    EXPECT_EQ(fast, 2);
    EXPECT_FLOAT_EQ(pageView->targetHorizontal, 0.5f);

    pageView->targetHorizontal = 0;
    pageView->currentPageIndex = 0;
    scroll->SetHorizontalNormalizedPosition(0);
    Frame();
    SwipeLeft(150, 60);
    const int slow = pageView->currentPageIndex;
    EXPECT_EQ(slow, 0);
    EXPECT_FLOAT_EQ(pageView->targetHorizontal, 0);
    EXPECT_GT(fast, slow);
}

TEST_F(PageViewTest, TheViewEasesTowardsTheTargetPageOnlyWhileNotDragged) {
    AddPages({400, 400, 400, 400, 400});
    pageView->targetHorizontal = 0.75f;
    // A tenth of the way per frame at 10 x 1/60 of the remaining distance.
    Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f / 6, 1e-4f);
    Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f / 6 + (0.75f - 0.75f / 6) / 6, 1e-4f);
    Frames(120);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-3f);

    // Held by the pointer, the view stays where the finger put it.
    pageView->targetHorizontal = 0;
    input().Press({360, 640});
    input().Move({300, 640});
    const float held = scroll->horizontalNormalizedPosition();
    Frames(30);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), held, 1e-5f);
    input().Release({300, 640});
    Frames(120);
    EXPECT_LT(scroll->horizontalNormalizedPosition(), held);
}

TEST_F(PageViewTest, PagesAwayFromTheMiddleSinkBackByOneDepthPerPage) {
    AddPages({400, 400, 400});
    Frames(120);
    EXPECT_NEAR(Page(0)->transform().localPosition().z, 0, 1e-2f);
    EXPECT_NEAR(Page(1)->transform().localPosition().z, 220, 1e-2f);
    EXPECT_NEAR(Page(2)->transform().localPosition().z, 440, 1e-2f);
    // Depth moves; the rectangle does not.
    EXPECT_NEAR(Page(1)->anchoredPosition().x, 680, 1e-3f);
}

TEST_F(PageViewTest, TheTargetPageRoundsHalfToEven) {
    AddPages({400, 400, 400, 400, 400});
    struct Case {
        float contentX; // of 2320: the share of the way times 4 pages is the page before rounding
        int page;
    };
    const std::vector<Case> cases = {
        {-290, 0},  // 0.5
        {-870, 2},  // 1.5
        {-1450, 2}, // 2.5
        {-2030, 4}, // 3.5
        {-696, 1},  // 1.2
        {-1044, 2}, // 1.8
    };
    for (const Case& c : cases) {
        content->SetAnchoredPosition({c.contentX, 0});
        // No pointer travel: the speed adds nothing.
        RaiseDrag(300, 300, 3);
        EXPECT_EQ(pageView->currentPageIndex, c.page) << c.contentX;
        EXPECT_FLOAT_EQ(pageView->targetHorizontal, static_cast<float>(c.page) / 4) << c.contentX;
    }
}

} // namespace
