// The smaller menus: opening and animated closing of UIMenuBase, and the rising SingleMessageUI.
#include "fixtures/AppFixture.h"
#include "fixtures/TestRegistry.h"

#include "framework/DialogManager.h"
#include "framework/DialogTemplates.h"
#include "framework/SingleMessageUI.h"
#include "framework/SoundManager.h"
#include "framework/UIMenuBase.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/DialogController.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds nothing of its own, so the tests see the base class's behaviour alone.
class TestMenu : public UIMenuBase {};

} // namespace

class UIMenuTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        res = InstallTestRegistry();
        RegisterDialogTemplates(*res);
        // Brings the sound manager up front; the list is then emptied, so later checks see only
        // the sounds made by the menu or message under test.
        SoundManager::Instance();
        Played();
    }
    std::vector<std::string> Played() { return app->GetService<engine::AudioService>().TakePlayed(); }
    engine::GameObject& Canvas() { return DialogManager::Instance()->dialogCanvas->gameObject(); }

    // A menu with a child "Root" that carries the dialog controller when `animated`.
    TestMenu* MakeMenu(bool animated) {
        engine::RectTransform* r = engine::RectTransform::CreateObject("Menu", &Canvas());
        // Root does not exist yet when the component is added, so the menu can pick up Root and
        // its animator only afterwards; the frame at the end gives it time to.
        auto* menu = r->gameObject().AddComponent<TestMenu>();
        engine::RectTransform* root = engine::RectTransform::CreateObject("Root", &r->gameObject());
        if (animated) engine::DialogController::Setup(*root->gameObject().AddComponent<engine::Animator>());
        Frame();
        return menu;
    }
    SingleMessageUI* MakeMessage() {
        return res->CreateEntity<SingleMessageUI>("SingleMessageUI", &Canvas());
    }
    // Height above the anchored position: 0 where a message starts and 50 where its rise ends.
    static float Rise(const SingleMessageUI& m) {
        return engine::RectTransform::Of(m.gameObject()).anchoredPosition().y;
    }

    std::shared_ptr<ResManager> res;
};

TEST_F(UIMenuTest, OpeningStretchesTheMenuAndClearsTheTap) {
    TestMenu* menu = MakeMenu(false);
    auto& rect = engine::RectTransform::Of(menu->gameObject());
    // The anchors already span the whole parent here, before the test has called Open itself.
    EXPECT_EQ(rect.anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.anchorMax(), (engine::Vector2{1, 1}));
    // Set by hand so that the check after Open proves the flag was cleared and not merely never
    // set.
    menu->isClick = true;
    menu->Close();
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_EQ(Played(), std::vector<std::string>{"btn_negative"});
    menu->Open();
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_FALSE(menu->isClick);
}

TEST_F(UIMenuTest, AnimCloseWaitsForTheClosingAnimationAndCallsTheActionOnce) {
    TestMenu* menu = MakeMenu(true);
    ASSERT_TRUE(menu->_animator);
    ASSERT_TRUE(menu->_root);
    // Half a second at 60 frames per second, so that closing does not begin in the menu's very
    // first frames.
    Frames(30);
    int done = 0;
    menu->AnimClose([&] { ++done; });
    // A second request while the first is still closing has to be dropped, callback included: the
    // counter ends at 1, not 2.
    menu->AnimClose([&] { ++done; });
    Frames(3);
    // Three frames in, the animation is still running, so Root stays visible and the callback has
    // not been called.
    EXPECT_TRUE(menu->_root->activeSelf());
    EXPECT_EQ(done, 0);
    Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(menu->_root->activeSelf()) << "the controller's object is what goes";
    EXPECT_TRUE(menu->gameObject().activeSelf());

    // Opened again, the menu shows its controller's object too and can close once more.
    menu->Open();
    EXPECT_TRUE(menu->_root->activeSelf());
    Frames(30);
    // The earlier close must not block this one; the counter going from 1 to 2 shows that the
    // guard against double closing was released.
    menu->AnimClose([&] { ++done; });
    Frames(30);
    EXPECT_EQ(done, 2);
}

TEST_F(UIMenuTest, AnimCloseWithoutAControllerHidesTheMenuAtOnce) {
    TestMenu* menu = MakeMenu(false);
    int done = 0;
    menu->AnimClose([&] { ++done; });
    // No frame passes between the call and this check: without an animator the callback runs
    // inside AnimClose itself.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    // The generic form only hands the value on.
    menu->Open();
    int got = 0;
    menu->AnimClose<int>(7, [&](int v) { got = v; });
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(menu->gameObject().activeSelf());
}

TEST_F(UIMenuTest, HidingTheMenuPutsTheRootBackToFullSize) {
    TestMenu* menu = MakeMenu(false);
    // Stands for a scale left behind by an animation that was cut short. Deactivating the object
    // directly, without Close, shows that the reset hangs on the hiding itself.
    menu->_root->transform().SetLocalScale({0.4f, 0.4f, 1});
    menu->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(menu->_root->transform().localScale().x, 1);
}

TEST_F(UIMenuTest, BackToMainLoadsTheMainMenu) {
    world().RegisterScene(1, "menu", [] { engine::GameObject::Create("MenuScene"); });
    TestMenu* menu = MakeMenu(false);
    menu->BackToMain();
    // The menu is hidden at once, while the scene change is checked only after the next frame.
    EXPECT_FALSE(menu->gameObject().activeSelf());
    Frame();
    EXPECT_EQ(world().activeScene(), 1);
}

TEST_F(UIMenuTest, AMessageRisesForASecondAndCloses) {
    SingleMessageUI* message = MakeMessage();
    ASSERT_NE(message, nullptr);
    message->Open("第 3 关已解锁");
    EXPECT_EQ(message->txtMess->text(), "第 3 关已解锁");
    EXPECT_FLOAT_EQ(Rise(*message), 0);
    // Half of the one-second rise, so the height must lie strictly between 0 and 50.
    Frames(30);
    EXPECT_GT(Rise(*message), 0);
    EXPECT_LT(Rise(*message), 50);
    // 61 frames in total, one past the full second, which leaves room for rounding in the summed
    // frame times.
    Frames(31);
    EXPECT_FALSE(message->gameObject().activeSelf());
    EXPECT_NEAR(Rise(*message), 50, 1e-3);
    // The message closes itself at the end of the rise, with the same sound as a menu's Close and
    // nothing else played.
    EXPECT_EQ(Played(), std::vector<std::string>{"btn_negative"});
}

TEST_F(UIMenuTest, ANewMessageStartsAgainFromTheMiddle) {
    SingleMessageUI* message = MakeMessage();
    message->Open("一");
    // The first rise is 0.6 s in when the second message arrives, so it would have 0.4 s left to
    // run.
    Frames(36);
    message->Open("二");
    EXPECT_EQ(message->txtMess->text(), "二");
    EXPECT_FLOAT_EQ(Rise(*message), 0);
    // By now 66 frames have passed since the first message, beyond its 60, but only 30 since the
    // second. A first rise still running would have hidden the object already.
    Frames(30);
    EXPECT_TRUE(message->gameObject().activeSelf()) << "the first message's end no longer closes it";
    EXPECT_LT(Rise(*message), 50);
    // Counted from the second message this makes 61 frames, so its own rise is over and closes it.
    Frames(31);
    EXPECT_FALSE(message->gameObject().activeSelf());
}
