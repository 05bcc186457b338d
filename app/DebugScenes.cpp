#include "DebugScenes.h"

#include "framework/AdaptationCamera2D.h"
#include "framework/AdaptationCanvas.h"
#include "framework/DialogBase.h"
#include "framework/DialogLook.h"
#include "framework/DialogManager.h"
#include "framework/GameTips.h"
#include "framework/PageView.h"
#include "framework/ResManager.h"
#include "framework/SingleMessageUI.h"
#include "platform/AdMask.h"

#include "engine/Color.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TestPattern.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// A rectangle under `parent`, placed by its lower-left corner and size in the parent's units, from the
// parent's lower-left corner.
RectTransform* Box(const std::string& name, engine::GameObject* parent, Vector2 corner, Vector2 size) {
    RectTransform* r = RectTransform::CreateObject(name, parent);
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(corner);
    return r;
}

engine::Image* Fill(RectTransform* r, Color c) {
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->SetColor(c);
    return image;
}

// The text goes on a stretched child rather than on r itself, so r can carry a Fill image and
// still have a caption that follows its size.
engine::Text* Label(RectTransform* r, const std::string& text, float size,
                    engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter) {
    RectTransform* l = RectTransform::CreateObject("Label", &r->gameObject());
    l->Stretch();
    auto* t = l->gameObject().AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(alignment);
    // A caption that took presses would catch those meant for the button under it.
    t->SetRaycastTarget(false);
    return t;
}

// Shows which page the pager has settled on.
class PageLabel final : public engine::Component {
public:
    // Both pointers are set by BuildScrollList after the component has been added, so Tick leaves
    // the text alone until it has the two of them.
    PageView* pages = nullptr;
    engine::Text* text = nullptr;

protected:
    void Tick() override {
        if (pages && text)
            text->SetText("第 " + std::to_string(pages->currentPageIndex + 1) + " 页 / " +
                          std::to_string(pages->pages.size()));
    }
};

// A vertical list of 30 rows, each with a button, above a pager of 5 pages, to try scrolling by hand.
// The render core does not clip, so opaque bands over the list's overflow hide the rows outside it
// (and keep them from being pressed).
void BuildScrollList() {
    const Color background{0.12f, 0.12f, 0.16f, 1};
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The same colour as the bands further down; change both together, or the bands stand out from
    // the backdrop.
    camera->SetBackgroundColor(background);

    auto* canvasObject = engine::GameObject::Create("Canvas");
    RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();

    // The list: 600 x 600 over design (60, 540).
    RectTransform* list = Box("List", canvasObject, {60, 540}, {600, 600});
    Fill(list, {0.2f, 0.2f, 0.26f, 1});
    auto* listScroll = list->gameObject().AddComponent<engine::ScrollRect>();
    listScroll->SetHorizontal(false);
    constexpr int kRows = 30;
    constexpr float kRowHeight = 90;
    RectTransform* rows = RectTransform::CreateObject("Content", &list->gameObject());
    // Anchored along the list's top edge with the pivot at its top, so row 1 is in view at the
    // start. The content is 30 x 90 = 2700 high in a view of 600, which leaves 2100 to scroll.
    rows->SetAnchors({0, 1}, {1, 1});
    rows->SetPivot({0.5f, 1});
    rows->SetSizeDelta({0, kRows * kRowHeight});
    listScroll->SetContent(rows);
    for (int i = 0; i < kRows; ++i) {
        RectTransform* row = RectTransform::CreateObject("Row" + std::to_string(i + 1), &rows->gameObject());
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({-16, kRowHeight - 10});
        // Rows hang down from the content's top at a pitch of 90. Row index 2 starts at -5 - 180 =
        // -185 and is 80 high, so it ends at -265, 10 above the next row at -275.
        row->SetAnchoredPosition({0, -5 - static_cast<float>(i) * kRowHeight});
        Fill(row, i % 2 ? Color{0.3f, 0.32f, 0.42f, 1} : Color{0.26f, 0.28f, 0.36f, 1});
        RectTransform* text = Box("Text", &row->gameObject(), {24, 0}, {300, kRowHeight - 10});
        Label(text, "第 " + std::to_string(i + 1) + " 行", 34, engine::Text::Alignment::MiddleLeft);
        RectTransform* b = Box("Button", &row->gameObject(), {410, 10}, {160, kRowHeight - 30});
        Fill(b, {0.95f, 0.62f, 0.2f, 1});
        auto* button = b->gameObject().AddComponent<engine::Button>();
        engine::Text* caption = Label(b, "点我", 30);
        // The count lives on the heap because the handler outlives this loop pass; copies of the
        // handler share the one count, and each row has its own.
        auto clicks = std::make_shared<int>(0);
        button->onClick += [caption, clicks] { caption->SetText("点了 " + std::to_string(++*clicks) + " 次"); };
    }

    const Color band{0.12f, 0.12f, 0.16f, 1};
    // The list covers y 540 to 1140, so these bands cover the rest of the 1280 design: 1140 to
    // 1280 and 0 to 540. They are created after the list, and the titles and pager after them,
    // since those lie within the bands' area and must stay visible.
    Fill(Box("BandTop", canvasObject, {0, 1140}, {720, 140}), band);
    Fill(Box("BandBottom", canvasObject, {0, 0}, {720, 540}), band);
    Label(Box("Title", canvasObject, {0, 1160}, {720, 100}), "滚动列表（上下拖动）", 44);
    Label(Box("PagerTitle", canvasObject, {0, 450}, {720, 70}), "翻页（左右滑动）", 36);

    // The pager: 400 x 300 pages over design (160, 120); the neighbours peek in from the sides.
    RectTransform* pager = Box("Pager", canvasObject, {160, 120}, {400, 300});
    Fill(pager, {0.2f, 0.2f, 0.26f, 1});
    auto* pagerScroll = pager->gameObject().AddComponent<engine::ScrollRect>();
    pagerScroll->SetVertical(false);
    RectTransform* strip = RectTransform::CreateObject("Content", &pager->gameObject());
    // The strip takes its height from the pager and starts with no width; its width has to come
    // from the pages.
    strip->SetAnchors({0, 0}, {0, 1});
    strip->SetSizeDelta({0, 0});
    pagerScroll->SetContent(strip);
    auto* pageView = pager->gameObject().AddComponent<PageView>();
    const Color pageColors[] = {{0.85f, 0.33f, 0.33f, 1}, {0.95f, 0.62f, 0.2f, 1}, {0.35f, 0.7f, 0.35f, 1},
                                {0.3f, 0.55f, 0.9f, 1}, {0.6f, 0.4f, 0.85f, 1}};
    // The page count is tied to pageColors: a sixth page needs a sixth colour, or the index runs
    // past the array.
    for (int i = 0; i < 5; ++i) {
        RectTransform* page = RectTransform::CreateObject("Page" + std::to_string(i + 1), &strip->gameObject());
        page->SetSizeDelta({400, 300});
        Fill(page, pageColors[i]);
        Label(page, "第 " + std::to_string(i + 1) + " 页", 56);
        pageView->AddPage(page);
    }
    // Comes after the loop so that all five pages are already in the strip when its size is worked
    // out.
    pageView->FixContentSize();
    auto* indicator = Box("PageIndex", canvasObject, {0, 30}, {720, 70})->gameObject().AddComponent<PageLabel>();
    indicator->pages = pageView;
    // Box's result was used up in the chain above, so the rectangle is fetched again from the
    // object. The text starts empty and is filled by PageLabel's first tick.
    indicator->text = Label(&RectTransform::Of(indicator->gameObject()), "", 32);
}

// The game's background alone, for looking at what the framework shows over any scene.
void BuildBackground() {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->SetMain(true);
    auto* background = engine::GameObject::Create("bg_game")->AddComponent<engine::SpriteRenderer>();
    background->SetSprite(engine::Sprite::Load("bg_game"));
}

// The floating one-line message and the toast as the game shows them (each on its own, since both
// start at the middle of the screen). A screenshot with --advance 0.5 catches them half way up.
void ShowSingleMessage() {
    engine::Canvas* canvas = DialogManager::Instance()->dialogCanvas.Get();
    auto* message = ResManager::Instance().CreateEntity<SingleMessageUI>("SingleMessageUI", &canvas->gameObject());
    if (message) message->Open("新关卡已解锁");
}

void ShowToast() { GameTips::Instance()->PopTips("金币不足"); }

// The layer that holds the game while a rewarded video is fetched.
void ShowAdMask() { AdMask::Instance()->Show(); }

// A dialog made of the shared dialog pieces, to look at them together: the veil, the framed panel with
// its ribbon, a body text, two buttons and the close button, opening with the usual pop.
class SampleBorderUI final : public DialogBase {};

void ShowSampleDialog() {
    ResManager::Instance().AddTemplate("SampleBorderUI", [](engine::GameObject& root) {
        auto* dialog = root.AddComponent<SampleBorderUI>();
        DialogLook::Backdrop(root);
        RectTransform* panel = DialogLook::Panel(root, {600, 560}, "提示");
        DialogLook::AddAnimator(root, panel->transform());
        DialogLook::CloseButton(*panel, *dialog);
        DialogLook::Label(panel->gameObject(), "txtBody", "体力不足，观看视频可获得 5 点体力", DialogLook::kBodySize,
                          DialogLook::kInkDark, {0, 60}, {480, 200});
        DialogLook::TextButton(panel->gameObject(), "btnCancel", "btn_grey", "取消", {-140, -170}, {240, 104});
        DialogLook::TextButton(panel->gameObject(), "btnOk", "btn_green", "确定", {140, -170}, {240, 104});
    });
    DialogManager::Instance()->ShowDialog<SampleBorderUI>();
}

} // namespace

std::vector<std::string> DebugScenes::Names() { return {"test-pattern", "scroll-list", "single-message", "toast", "sample-dialog", "ad-mask"}; }

// Development scenes keep the 720 x 1280 design on any window, as the game's own scenes do.
void DebugScenes::Adapt() {
    // Objects that already have the adaptation are skipped, so calling this again adds nothing
    // twice. A canvas without a CanvasScaler is left as it is.
    auto& world = engine::Application::Current().world();
    for (engine::Camera* c : world.FindObjectsOfType<engine::Camera>())
        if (!c->GetComponent<AdaptationCamera2D>()) c->gameObject().AddComponent<AdaptationCamera2D>();
    for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>())
        if (c->GetComponent<engine::CanvasScaler>() && !c->GetComponent<AdaptationCanvas>())
            c->gameObject().AddComponent<AdaptationCanvas>();
}

bool DebugScenes::Build(const std::string& name) {
    if (name == "test-pattern") engine::TestPattern::Build();
    else if (name == "scroll-list") BuildScrollList();
    else if (name == "single-message" || name == "toast" || name == "sample-dialog" || name == "ad-mask") {
        BuildBackground();
        // The framework's own layers keep their own scaling: they come after the scene is adapted.
        Adapt();
        if (name == "toast") ShowToast();
        else if (name == "sample-dialog") ShowSampleDialog();
        else if (name == "ad-mask") ShowAdMask();
        else ShowSingleMessage();
        return true;
    } else return false;
    Adapt();
    return true;
}
