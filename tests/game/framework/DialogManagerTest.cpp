// Dialogs: the pool, showing and closing with and without the animation controller, the close listener,
// onDialogShow and the dialog layer across scene loads.
#include "fixtures/AppFixture.h"
#include "fixtures/TestDialogs.h"
#include "fixtures/TestRegistry.h"

#include "framework/DialogLook.h"
#include "framework/DialogManager.h"
#include "framework/DialogUtils.h"
#include "framework/ResManager.h"
#include "tutorial/MaskTips.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/DialogController.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::DialogController;

// Hears onDialogShow for as long as it lives.
class ShowCounter {
public:
    // Handlers are registered as a pair of object and method, and the destructor removes an equal
    // pair. Without that the event would go on calling a counter that is gone.
    ShowCounter() { DialogBase::onDialogShow->Add({this, &ShowCounter::Heard}); }
    ~ShowCounter() { DialogBase::onDialogShow->Remove({this, &ShowCounter::Heard}); }
    // The registration belongs to one address. A copy would never be registered itself, yet its
    // destructor would try to remove it.
    ShowCounter(const ShowCounter&) = delete;
    ShowCounter& operator=(const ShowCounter&) = delete;

    // One entry for each call in the order heard, so a dialog shown twice is in it twice.
    std::vector<DialogBase*> heard;
    // Whether the manager already counted the dialog as showing when it was announced.
    std::vector<bool> showingWhenHeard;

private:
    void Heard(DialogBase* d) {
        heard.push_back(d);
        // Asked inside the handler, because after ShowDialog has returned the answer would no
        // longer tell what a listener sees.
        showingWhenHeard.push_back(DialogManager::IsShowing());
    }
};

} // namespace

class DialogManagerTest : public AppFixture {
protected:
    // The last argument sets the two probes apart: OtherProbeDialog gets an animation controller
    // and ProbeDialog none, so every test can choose between closing with and without an
    // animation.
    void SetUp() override {
        AppFixture::SetUp();
        res = InstallTestRegistry();
        AddProbeTemplate<ProbeDialog>(*res, "ProbeDialog", false);
        AddProbeTemplate<OtherProbeDialog>(*res, "OtherProbeDialog", true);
    }

    DialogManager& dialogs() { return *DialogManager::Instance(); }
    // The animated dialog, shown and played open.
    OtherProbeDialog* OpenAnimated() {
        // Thirty frames are half a second, longer than the 0.3 seconds of opening, so the opening
        // has ended when the dialog is returned.
        OtherProbeDialog* d = dialogs().ShowDialog<OtherProbeDialog>();
        Frames(30);
        return d;
    }
    // Frames until `d` is hidden, at most `limit`; how many it took.
    int FramesUntilHidden(const DialogBase& d, int limit = 200) {
        // Gives 0 for a dialog that is already hidden. One that never hides ends the loop at the
        // limit, so a test fails on the number instead of hanging.
        int n = 0;
        while (d.IsVisible() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    // Kept so that single tests can add templates of their own after the set-up.
    std::shared_ptr<ResManager> res;
};

TEST_F(DialogManagerTest, EachClassIsBuiltOnceUnderTheDialogCanvasAndReused) {
    ProbeDialog* first = dialogs().ShowDialog<ProbeDialog>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "ProbeDialog(Clone)");
    EXPECT_EQ(first->gameObject().parent(), &dialogs().dialogCanvas->gameObject());
    // The pool goes by the class name, without the "(Clone)" that the object's own name carries.
    EXPECT_EQ(dialogs().PooledDialog("ProbeDialog"), first);
    // A frame is run while the dialog is showing, so that its start has happened before it is
    // closed; the count of starts below relies on it.
    Frame();
    first->Close();
    EXPECT_FALSE(first->IsVisible());

    ProbeDialog* again = dialogs().ShowDialog<ProbeDialog>();
    EXPECT_EQ(again, first);
    Frame();
    EXPECT_EQ(dialogs().dialogCanvas->gameObject().childCount(), 1u);
    // Made once, shown twice; the fields live on between showings.
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(first->starts, 1);
    // Closing and showing again switches the same object off and on: enabled twice, disabled once,
    // still with a single awake.
    EXPECT_EQ(first->enables, 2);
    EXPECT_EQ(first->disables, 1);
}

TEST_F(DialogManagerTest, AClassWithoutAUsableTemplateGivesNothingAndPoolsNothing) {
    // No template at all, and one whose root has no dialog on it.
    res->AddTemplate("NotADialog", [](engine::GameObject&) {});
    EXPECT_EQ(dialogs().ShowDialog("NoSuchDialog"), nullptr);
    EXPECT_EQ(dialogs().ShowDialog("NotADialog"), nullptr);
    // Asks the pool as well, since a failed attempt that left an entry behind could be handed out
    // by a later showing.
    EXPECT_EQ(dialogs().PooledDialog("NoSuchDialog"), nullptr);
    EXPECT_EQ(dialogs().PooledDialog("NotADialog"), nullptr);
    EXPECT_FALSE(DialogManager::IsShowing());
    // Lets a frame pass so that a copy made from the template without a dialog can be gone before
    // the children are counted.
    Frame();
    EXPECT_EQ(dialogs().dialogCanvas->gameObject().childCount(), 0u) << "no stray copy is left on the canvas";
}

TEST_F(DialogManagerTest, ShowingAVisibleDialogNeitherReplaysItsOpeningNorAnnouncesIt) {
    // Made before the first showing, so that exactly one announcement is expected from here to the
    // end.
    ShowCounter counter;
    OtherProbeDialog* d = OpenAnimated();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->popEnds, 1);
    ASSERT_EQ(counter.heard.size(), 1u);
    const auto* animator = d->animator.Get();
    ASSERT_NE(animator, nullptr);
    // Read once the opening has played; it is the mark that the later reading has to pass.
    const double openTime = animator->GetCurrentStateInfo().time;

    EXPECT_EQ(dialogs().ShowDialog<OtherProbeDialog>(), d);
    Frames(30);
    EXPECT_EQ(counter.heard.size(), 1u);
    EXPECT_EQ(d->enables, 1);
    EXPECT_EQ(d->popEnds, 1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName(DialogController::kOpen));
    // An opening started again would count from zero and, with the same thirty frames, come to
    // about the old reading; a state left alone goes on past it.
    EXPECT_GT(animator->GetCurrentStateInfo().time, openTime) << "the opening was not started again";
}

// Mixes a repeated call, a Close and a HideAllDialog, to show that what counts is whether the
// dialog was hidden before the call.
TEST_F(DialogManagerTest, OnDialogShowIsRaisedOnEveryShowingWithTheDialogAlreadyShowing) {
    ShowCounter counter;
    ProbeDialog* plain = dialogs().ShowDialog<ProbeDialog>();
    OtherProbeDialog* animated = dialogs().ShowDialog<OtherProbeDialog>();
    dialogs().ShowDialog<ProbeDialog>(); // already up: not again
    Frame();
    plain->Close();
    dialogs().ShowDialog<ProbeDialog>();
    // Hides both dialogs, the animated one included, so the next ShowDialog is a new showing and
    // is announced.
    dialogs().HideAllDialog();
    dialogs().ShowDialog<OtherProbeDialog>();

    const std::vector<DialogBase*> expected{plain, animated, plain, animated};
    EXPECT_EQ(counter.heard, expected);
    // Even on its first showing the dialog is in the pool when it is announced.
    EXPECT_EQ(counter.showingWhenHeard, std::vector<bool>(4, true));
}

TEST_F(DialogManagerTest, TheOpeningWatcherReportsTheEndOfEachOpening) {
    ProbeDialog* plain = dialogs().ShowDialog<ProbeDialog>();
    EXPECT_EQ(plain->popEnds, 1) << "without a controller the opening ends inside ShowDialog";

    // 0.3 s of opening at 60 frames a second.
    OtherProbeDialog* animated = dialogs().ShowDialog<OtherProbeDialog>();
    // Seventeen frames are about 0.283 seconds, just short of the end; with three more it is 0.333
    // and the end has been reported.
    Frames(17);
    EXPECT_EQ(animated->popEnds, 0);
    Frames(3);
    EXPECT_EQ(animated->popEnds, 1);

    dialogs().HideAllDialog();
    dialogs().ShowDialog<OtherProbeDialog>();
    // Five frames are about 0.083 seconds. An opening that went on from its old, finished state
    // would have reported its end by now.
    Frames(5);
    EXPECT_EQ(animated->popEnds, 1) << "a new showing plays the opening from its start";
    Frames(20);
    EXPECT_EQ(animated->popEnds, 2);
}

TEST_F(DialogManagerTest, ADialogWithoutAControllerClosesWithinCloseAndTellsItsListenerOnce) {
    ProbeDialog* d = dialogs().ShowDialog<ProbeDialog>();
    std::vector<bool> visibleWhenTold;
    // Records whether the dialog is still visible at the moment of the call, so the one expected
    // entry, false, says both that it was hidden first and that the listener was told once.
    d->SetCloseListener([&] { visibleWhenTold.push_back(d->IsVisible()); });
    d->Close();
    EXPECT_EQ(visibleWhenTold, std::vector<bool>{false});
    EXPECT_FALSE(DialogManager::IsShowing());
    // A second close of the hidden dialog has nothing to close and tells nobody.
    d->ClickClose();
    EXPECT_EQ(visibleWhenTold.size(), 1u);
    EXPECT_EQ(d->closes, 1);
}

TEST_F(DialogManagerTest, ClosingTwiceDuringTheClosingAnimationClosesOnce) {
    OtherProbeDialog* d = OpenAnimated();
    int told = 0;
    d->SetCloseListener([&] { ++told; });
    d->Close();
    EXPECT_TRUE(d->IsVisible()) << "the closing animation plays first";
    Frames(3);
    // This second close falls into the closing animation, three frames after the first, and must
    // neither start it again nor add a report.
    d->Close();
    const int frames = FramesUntilHidden(*d);
    // With the three frames above, the accepted closing lasts 9 to 22 frames in all, roughly 0.15
    // to 0.37 seconds.
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 20);
    EXPECT_EQ(told, 1);
    Frames(30);
    // The dialog is hidden by now, so this third close has nothing to close.
    d->Close();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(d->closes, 1);
}

TEST_F(DialogManagerTest, ReopeningDuringTheClosingAnimationCallsTheCloseOff) {
    OtherProbeDialog* d = OpenAnimated();
    int told = 0;
    d->SetCloseListener([&] { ++told; });
    d->Close();
    Frames(4);
    // The close is called off through the animator's own flag, which is what the waiting close has
    // to notice.
    d->animator->SetBool(DialogController::kIsOpen, true);
    // One second is far longer than a closing animation, so a close still pending would have shown
    // itself by now.
    Frames(60);
    EXPECT_TRUE(d->IsVisible());
    EXPECT_EQ(told, 0);

    // Closed for good later, the dialog reports that close once, not once per watcher started.
    d->Close();
    FramesUntilHidden(*d);
    // The extra frames give a watcher left over from the first close the time to report as well,
    // which would make the count 2.
    Frames(30);
    EXPECT_FALSE(d->IsVisible());
    EXPECT_EQ(told, 1);
}

// Covers a dialog at rest and one that is just closing, since the second already has a close under
// way that must be dropped.
TEST_F(DialogManagerTest, HideAllDialogHidesAtOnceWithoutTellingAnyone) {
    int told = 0;
    ProbeDialog* plain = dialogs().ShowDialog<ProbeDialog>();
    OtherProbeDialog* animated = OpenAnimated();
    plain->SetCloseListener([&] { ++told; });
    animated->SetCloseListener([&] { ++told; });
    // One of them half way through its closing animation.
    animated->Close();
    Frames(3);
    // Three frames in, the closing has not finished, so there is still something for HideAllDialog
    // to cut short.
    ASSERT_TRUE(DialogManager::IsShowing());

    dialogs().HideAllDialog();
    EXPECT_FALSE(plain->IsVisible());
    EXPECT_FALSE(animated->IsVisible());
    EXPECT_FALSE(DialogManager::IsShowing());
    // Without these frames a close that was merely delayed would go unseen.
    Frames(60);
    EXPECT_EQ(told, 0);
    // Hiding is not closing: the dialogs' own close counters stay at zero too.
    EXPECT_EQ(plain->closes + animated->closes, 0);
}

TEST_F(DialogManagerTest, CloseDialogFindsShowingDialogsByCopyOrClassName) {
    struct Case {
        std::string name;
        bool closes;
    };
    // The third name is a mere beginning of the class name and has to match nothing; the fourth is
    // a proper copy name, but of a dialog that is not showing.
    const std::vector<Case> cases{{"ProbeDialog(Clone)", true}, {"ProbeDialog", true}, {"Probe", false},
                                  {"OtherProbeDialog(Clone)", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog* d = dialogs().ShowDialog<ProbeDialog>();
        // All cases get the same pooled dialog, whose counter keeps growing, so the difference is
        // checked and not the total.
        const int before = d->closes;
        dialogs().CloseDialog(c.name);
        EXPECT_EQ(d->IsVisible(), !c.closes);
        EXPECT_EQ(d->closes - before, c.closes ? 1 : 0);
        // The cases that close nothing leave the dialog up, so it is hidden here to make the next
        // case begin with a new showing.
        dialogs().HideAllDialog();
    }
    // A hidden dialog of that name is left alone.
    auto* d = dynamic_cast<ProbeDialog*>(dialogs().PooledDialog("ProbeDialog"));
    ASSERT_NE(d, nullptr);
    const int before = d->closes;
    dialogs().CloseDialog("ProbeDialog(Clone)");
    EXPECT_EQ(d->closes, before);
}

TEST_F(DialogManagerTest, TheDialogShownLastDrawsOnTop) {
    ProbeDialog* plain = dialogs().ShowDialog<ProbeDialog>();
    dialogs().ShowDialog<OtherProbeDialog>();
    // The list runs from back to front, so the last name is the one on top.
    EXPECT_EQ(dialogs().ShowingDialogs(), (std::vector<std::string>{"ProbeDialog", "OtherProbeDialog"}));
    plain->Close();
    dialogs().ShowDialog<ProbeDialog>();
    // Coming out of the pool does not give a dialog its old place back: it goes to the end, above
    // the one that stayed open.
    EXPECT_EQ(dialogs().ShowingDialogs(), (std::vector<std::string>{"OtherProbeDialog", "ProbeDialog"}));
}

TEST_F(DialogManagerTest, TheDialogLayerAndItsDialogsSurviveASceneLoad) {
    // The first scene has an object of its own, so its absence later proves that the load really
    // replaced the scene while the dialogs stayed.
    world().RegisterScene(0, "first", [] { engine::GameObject::Create("SceneThing"); });
    world().RegisterScene(1, "second", [] {});
    world().LoadScene(0);
    Frame();
    ASSERT_NE(world().Find("SceneThing"), nullptr);
    ProbeDialog* plain = dialogs().ShowDialog<ProbeDialog>();
    OtherProbeDialog* animated = OpenAnimated();
    animated->Close();
    // One dialog is left open and the other hidden in the pool, the two states that have to
    // outlast the load.
    FramesUntilHidden(*animated);

    world().LoadScene(1);
    Frames(2);
    EXPECT_EQ(world().Find("SceneThing"), nullptr);
    EXPECT_EQ(DialogManager::Instance(), &dialogs());
    // These references test false once their object is destroyed, so both checks tell that camera
    // and canvas are still alive.
    ASSERT_TRUE(dialogs().uiCamera);
    ASSERT_TRUE(dialogs().dialogCanvas);
    EXPECT_TRUE(plain->IsVisible()) << "an open dialog stays open over the new scene";
    EXPECT_EQ(dialogs().ShowDialog<OtherProbeDialog>(), animated) << "and the pool keeps the hidden one";
    // A dialog built again after the load would be another object; one awake in all says that the
    // old one was used.
    EXPECT_EQ(animated->awakes, 1);
}

TEST_F(DialogManagerTest, TheDialogCameraDrawsOverTheSceneWithoutClearingIt) {
    auto* scene = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    scene->SetMain(true);
    engine::Camera* ui = dialogs().uiCamera.Get();
    ASSERT_NE(ui, nullptr);
    const auto cameras = engine::Camera::allCameras();
    ASSERT_EQ(cameras.size(), 2u);
    // The last camera in the list draws last, so the dialogs come out over the scene. It must not
    // clear, or the picture below it would be lost.
    EXPECT_EQ(cameras.back(), ui);
    EXPECT_EQ(ui->clearFlags(), engine::Camera::Clear::Nothing);
    // The dialog camera must not take over as the main one, since code that asks for the main
    // camera means the scene's.
    EXPECT_EQ(engine::Camera::main(), scene);
    EXPECT_EQ(dialogs().dialogCanvas->worldCamera(), ui);
    EXPECT_FALSE(dialogs().dialogCanvas->drawsOverScreen());
}

TEST_F(DialogManagerTest, AWorldPointComesOutOverTheSameScreenPointOnTheRectanglesPlane) {
    OtherProbeDialog* d = OpenAnimated();
    const auto& rect = engine::RectTransform::Of(d->gameObject());
    engine::Vector3 out;
    // The point found need not equal the one put in: it lies on the rectangle's plane and has only
    // to cover the same spot on the screen.
    ASSERT_TRUE(dialogs().WorldPointToWorldPointInRectangle({1.5f, -2.25f, 0}, rect, out));
    const engine::Camera& ui = *dialogs().uiCamera;
    // Both points go back through the same camera, so the comparison is made in pixels and does
    // not depend on how far away either point is.
    const engine::Vector3 in = ui.WorldToScreenPoint({1.5f, -2.25f, 0});
    const engine::Vector3 back = ui.WorldToScreenPoint(out);
    EXPECT_NEAR(back.x, in.x, 1e-3);
    EXPECT_NEAR(back.y, in.y, 1e-3);
    // Agreement on the screen holds for a whole line of points; this depth check picks the one on
    // the plane.
    EXPECT_NEAR(out.z, rect.WorldCorners()[0].z, 1e-4);
}

TEST_F(DialogManagerTest, TheTutorialMaskIsMadeOnceOnTheDialogCanvas) {
    EXPECT_EQ(DialogUtils::CourseMaskTips(), nullptr) << "no template yet";
    res->AddTemplate("Mask", [](engine::GameObject& root) { root.AddComponent<MaskTips>(); });
    MaskTips* mask = DialogUtils::CourseMaskTips();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->gameObject().parent(), &dialogs().dialogCanvas->gameObject());
    // The earlier call without a template gave null and was not remembered, as the second made the
    // mask; from then on the same one is returned.
    EXPECT_EQ(DialogUtils::CourseMaskTips(), mask);
    EXPECT_EQ(dialogs().dialogCanvas->gameObject().childCount(), 1u);
}

TEST_F(DialogManagerTest, TheCloseButtonOfADialogTakesThePressAndTheVeilKeepsPressesOffTheScene) {
    // The screen is as large as the design, so the design positions below can be compared with
    // screen positions without scaling.
    engine::Screen::SetSize(720, 1280);
    auto* scene = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    scene->SetMain(true);
    res->AddTemplate("CloseProbeDialog", [](engine::GameObject& root) {
        // The dialog is added before the look is built, because the close button needs the dialog
        // that it is to close.
        auto* dialog = root.AddComponent<ProbeDialog>();
        DialogLook::Backdrop(root);
        engine::RectTransform* panel = DialogLook::Panel(root, {600, 600}, "暂停");
        DialogLook::CloseButton(*panel, *dialog);
    });
    auto* d = dynamic_cast<ProbeDialog*>(dialogs().ShowDialog("CloseProbeDialog"));
    ASSERT_NE(d, nullptr);
    Frame();
    auto& input = app->GetService<engine::InputService>();
    engine::GameObject* button = d->gameObject().Find("Panel/btnClose");
    ASSERT_NE(button, nullptr);
    const auto corners = engine::RectTransform::Of(*button).ScreenCorners();
    // The mean of two opposite corners is the middle of the button, whichever of them comes first.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // The panel's upper-right corner is at design (660, 940); the button sits 18 in from it, over the frame.
    EXPECT_NEAR(centre.x, 660 - 18, 1);
    // A panel of 600 by 600 in the middle of 720 by 1280 reaches from 60 to 660 across and from
    // 340 to 940 upwards. The point (40, 100) used below is therefore outside it on both axes.
    EXPECT_NEAR(centre.y, 940 - 18, 1);

    // A press on the veil away from the panel is the interface's, so the world under it never gets it.
    EXPECT_TRUE(input.IsPointerOverControl({40, 100}));
    // Press and release at the same point make up the click; the dialog has no controller, so it
    // is hidden as soon as the click is handled.
    input.Press(centre);
    input.Release(centre);
    EXPECT_FALSE(d->IsVisible());
    EXPECT_EQ(d->closes, 1);
    EXPECT_FALSE(input.IsPointerOverControl({40, 100})) << "with the dialog gone the scene takes presses again";
}
