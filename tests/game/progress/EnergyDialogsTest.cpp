// The energy offers over the main menu: the one-time gift, the purchase with gold or a video, and the
// unlimited offer that counts two videos and hands over to the purchase when declined at a level start.
#include "ProgressFixture.h"

#include "GameScenes.h"
#include "fixtures/FakePlugin.h"
#include "framework/DialogManager.h"
#include "framework/GameTips.h"
#include "platform/AdManager.h"
#include "platform/AdType.h"
#include "progress/FreeEnergyBorderUI.h"
#include "progress/MainMenuScene.h"
#include "progress/MainUIManager.h"
#include "progress/NoEnergyBorderUI.h"
#include "progress/NoLimitEnergyBorderUI.h"
#include "progress/NoLimitEnergyUI.h"
#include "progress/ResultTemplates.h"
#include "progress/RewardBorder.h"
#include "progress/RewardItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Written into the config by SetUp(). The purchase test also spells these numbers out in its
// expected texts and gold amounts, so a change here has to be carried over there.
constexpr int kPrice = 200;
constexpr int kBought = 5;

// Runs the dialogs over a menu scene with a fake platform plugin. The tests press real buttons,
// play the advertisement's part through Watch(), and then compare the inventory, the showing
// dialogs and the plugin's recorded calls.
class EnergyDialogsTest : public ProgressFixture {
protected:
    // Tests with a table of cases call this again for each case, so that energy, gold and daily
    // flags do not carry over. The prices are set before the base set-up and before the user data
    // starts.
    void SetUp() override {
        config.consumeGoldForEnergy = kPrice;
        config.getEnergyForBuy = kBought;
        ProgressFixture::SetUp();
        StartGame();
    }
    void StartGame() {
        MainMenuScene::RegisterTemplates(*registry);
        RegisterResultTemplates(*registry);
        RegisterGameScenes();
        // The level is an empty scene: the tests need it only to become active, and to have a
        // place where no menu is built.
        world().RegisterScene(2, "Level", [] {});
        // A newly installed plugin replaces the pointer held here, so the calls counted after a
        // repeated SetUp() belong to the current case. The ready flag lets the video buttons get
        // as far as ShowVideo.
        plugin = FakePlugin::Install();
        plugin->bools["IsVideoReady"] = true;
        udm().Init();
    }
    // The menu with this day's unlimited offer already made, so that it opens nothing by itself.
    void OpenMenu() {
        inv().isShowInfinity = true;
        world().LoadScene(1);
        Frames(4);
    }
    // Usable only once the menu scene is loaded, since the instance is dereferenced without a
    // check.
    MainUIManager& menu() { return *MainUIManager::inst.Get().Get(); }
    std::vector<std::string> Showing() { return DialogManager::Instance()->ShowingDialogs(); }
    bool IsShowing(const std::string& name) {
        const auto s = Showing();
        return std::find(s.begin(), s.end(), name) != s.end();
    }
    template <class T>
    T* Pooled() {
        // The dialog is found by its class name, so this relies on the pooled name being the same
        // as the type's. A dialog of another type comes back as null through the cast.
        return dynamic_cast<T*>(DialogManager::Instance()->PooledDialog(engine::SimpleTypeName<T>()));
    }
    static engine::Button* ButtonOf(engine::Component& dialog, const std::string& name) {
        // The search passes true to take in inactive children as well, and returns the first
        // button whose object has the name, or null when there is none.
        for (engine::Button* b : dialog.gameObject().GetComponentsInChildren<engine::Button>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    // What the reward dialog shows, as (picture, count) pairs.
    std::vector<std::pair<std::string, int>> Rewards() {
        std::vector<std::pair<std::string, int>> shown;
        auto* reward = Pooled<RewardBorder>();
        // A missing or hidden reward dialog gives an empty list, so a test fails on the comparison
        // instead of on a null pointer.
        if (!reward || !reward->IsVisible()) return shown;
        for (RewardItem* item : reward->rewardItemParent->GetComponentsInChildren<RewardItem>(true))
            shown.emplace_back(item->image->sprite().name, item->count);
        return shown;
    }
    using Shown = std::vector<std::pair<std::string, int>>;
    void CloseAll() {
        DialogManager::Instance()->HideAllDialog();
        // Two frames let the closing take effect before the next dialog is asked for.
        Frames(2);
    }
    // A video the player watches to its end, or leaves early.
    void Watch(bool toTheEnd) {
        // Plays the events in the order show, end, close. Leaving early omits the end event, and
        // that is the sole difference on which the reward depends. Call this after the button that
        // requested the video.
        AdManager::Instance()->OnAdShow(AdType::Video);
        Frames(2);
        if (toTheEnd) AdManager::Instance()->OnAdShowEnd(AdType::Video);
        AdManager::Instance()->OnAdClose(AdType::Video);
        Frames(2);
    }
    std::string Toast() { return GameTips::Instance()->ShowingText(); }
    // The analytics events of that name handed to the plugin.
    int Tracked(const std::string& name) {
        int n = 0;
        for (const FakePlugin::Call& call : plugin->calls)
            n += call.method == "track" && !call.args.empty() && call.args[0] == "[\"" + name + "\"]";
        return n;
    }

    std::shared_ptr<FakePlugin> plugin;
};

TEST_F(EnergyDialogsTest, TheFreeGiftIsGivenOnceAndTheNextTimeOutOfEnergyTheUnlimitedOfferOpens) {
    ASSERT_EQ(inv().energy, 0) << "a fresh record";
    ASSERT_FALSE(inv().isFirstNoEnergy);
    OpenMenu();
    // With no energy and the first-time flag still clear, the start button opens the gift instead
    // of the level.
    menu().OnStartGame();
    Frames(30);
    ASSERT_EQ(Showing(), std::vector<std::string>{"FreeEnergyBorderUI"});
    auto* gift = Pooled<FreeEnergyBorderUI>();
    engine::Button* get = ButtonOf(*gift, "btnGet");
    ASSERT_NE(get, nullptr);
    get->Click();
    get->Click(); // a second tap while the dialog closes
    Frames(60);
    // Energy started at 0, so a gift counted twice would show as double the constant. The menu
    // text below fixes the expected amount at 10.
    EXPECT_EQ(inv().energy, FreeEnergyBorderUI::kGiftEnergy) << "given once, past the maximum";
    EXPECT_TRUE(inv().isFirstNoEnergy);
    EXPECT_EQ(Showing(), std::vector<std::string>{"RewardBorder"});
    EXPECT_EQ(Rewards(), (Shown{{"icon_energy", FreeEnergyBorderUI::kGiftEnergy}}));
    EXPECT_EQ(menu().txtEnergy->text(), "10") << "the counter shows the gift";
    EXPECT_EQ(times()["RecoverEnergyTime"].ticks, 0) << "full: no recovery runs";

    // With the gift the start button starts the level.
    CloseAll();
    menu().OnStartGame();
    Frames(2);
    EXPECT_EQ(world().activeScene(), 2);

    // Out of energy again: the gift is not offered a second time.
    world().LoadScene(1);
    Frames(4);
    CloseAll();
    // Emptied directly instead of by playing. The first-time flag set by the gift is still on, and
    // it now leads the start button to the unlimited offer.
    inv().energy = 0;
    menu().OnStartGame();
    Frames(30);
    EXPECT_EQ(Showing(), std::vector<std::string>{"NoLimitEnergyBorderUI"});
}

TEST_F(EnergyDialogsTest, GoldBuysEnergyOnlyWhenThePriceIsAtHand) {
    struct Case {
        const char* what;
        int gold;
        int goldAfter, energyAfter;
        bool bought;
    };
    // At a price of 200, 250 gold leaves 50 and exactly 200 leaves 0, so having just the price is
    // enough. With 150 nothing is taken.
    const Case cases[] = {
        {"150 gold of 200", 150, 150, 0, false},
        {"250 gold", 250, 50, kBought, true},
        {"the price exactly", 200, 0, kBought, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts a new game for the case, otherwise the energy bought in the previous one would
        // add to the expected amounts.
        SetUp();
        OpenMenu();
        inv().gold = c.gold;
        auto* dialog = DialogManager::Instance()->ShowDialog<NoEnergyBorderUI>();
        Frames(30);
        EXPECT_EQ(dialog->txtGold->text(), "200");
        EXPECT_EQ(dialog->txtEnergyGet->text(), "增加5体力");
        engine::Button* gold = ButtonOf(*dialog, "btnGold");
        gold->Click();
        gold->Click(); // a second tap while the dialog closes buys nothing more
        Frames(60);
        EXPECT_EQ(inv().gold, c.goldAfter);
        EXPECT_EQ(inv().energy, c.energyAfter);
        if (c.bought) {
            EXPECT_EQ(Showing(), std::vector<std::string>{"RewardBorder"});
            EXPECT_EQ(Rewards(), (Shown{{"icon_energy", kBought}}));
            EXPECT_EQ(menu().txtGold->text(), std::to_string(c.goldAfter));
        } else {
            // A refused purchase shows the message for too little gold and keeps the dialog open,
            // so the player can still choose the video.
            EXPECT_EQ(Toast(), "金币不足");
            EXPECT_EQ(Showing(), std::vector<std::string>{"NoEnergyBorderUI"});
        }
    }
}

TEST_F(EnergyDialogsTest, AVideoBuysEnergyOnlyWhenWatchedToItsEnd) {
    OpenMenu();
    // Starting from 1 instead of 0 shows that the bought energy is added, 1 + 5 = 6, and not set.
    inv().energy = 1;
    auto* dialog = DialogManager::Instance()->ShowDialog<NoEnergyBorderUI>();
    Frames(30);
    ButtonOf(*dialog, "btnVideo")->Click();
    // Fatal on purpose: the next line reads the last recorded call, which needs the list to hold
    // one.
    ASSERT_EQ(plugin->Count("ShowVideo"), 1);
    EXPECT_EQ(plugin->calls.back().args, std::vector<std::string>{"NoEnergyVideo"});
    Watch(false);
    EXPECT_EQ(inv().energy, 1) << "left early: nothing";
    EXPECT_EQ(Showing(), std::vector<std::string>{"NoEnergyBorderUI"});

    // The same dialog is used again, as a video left early neither closes it nor blocks another
    // try.
    ButtonOf(*dialog, "btnVideo")->Click();
    Watch(true);
    Frames(60);
    EXPECT_EQ(inv().energy, 1 + kBought);
    EXPECT_EQ(inv().gold, 0) << "a video costs no gold";
    EXPECT_EQ(Showing(), std::vector<std::string>{"RewardBorder"});
    EXPECT_EQ(Rewards(), (Shown{{"icon_energy", kBought}}));
}

TEST_F(EnergyDialogsTest, TheUnlimitedOfferCountsTwoVideosThenTopsEnergyUpAndCloses) {
    struct Case {
        int energy, energyAfter;
    };
    // The offer fills energy up to 10 and does not lower it: 0 and 9 both become 10, while 12,
    // already above, stays 12.
    for (const Case c : {Case{0, 10}, Case{9, 10}, Case{12, 12}}) {
        SCOPED_TRACE("energy " + std::to_string(c.energy));
        SetUp();
        inv().isFirstNoEnergy = true;
        OpenMenu();
        inv().energy = c.energy;
        // The dialog is opened directly here, so the test sets the flag that a press on the menu's
        // icon would set.
        NoLimitEnergyBorderUI::isActive = true;
        auto* dialog = DialogManager::Instance()->ShowDialog<NoLimitEnergyBorderUI>();
        Frames(30);
        EXPECT_EQ(dialog->txtCount->text(), "0/2");
        engine::Button* video = ButtonOf(*dialog, "btnVideo");

        video->Click();
        EXPECT_EQ(plugin->calls.back().args, std::vector<std::string>{"InfiniteEnergyVideo"});
        Watch(false);
        EXPECT_EQ(dialog->txtCount->text(), "0/2") << "left early: not counted";
        video->Click();
        Watch(true);
        Frames(30);
        EXPECT_EQ(dialog->txtCount->text(), "1/2");
        EXPECT_EQ(Showing(), std::vector<std::string>{"NoLimitEnergyBorderUI"}) << "open for the second video";
        // The first video moves just the counter; the energy and the analytics event wait for the
        // second.
        EXPECT_EQ(inv().energy, c.energy);
        EXPECT_EQ(Tracked("energy_infinity"), 0);

        video->Click();
        Watch(true);
        EXPECT_EQ(dialog->txtCount->text(), "2/2");
        // Checked right after the video, before the dialog has finished closing: the reward does
        // not wait for the animation.
        EXPECT_EQ(inv().energy, c.energyAfter);
        EXPECT_TRUE(UserDataManager::Inventory().IsNoLimitEnergy());
        EXPECT_EQ(Tracked("energy_infinity"), 1);
        // Over the menu the unlimited sign flies to the energy counter instead of a reward dialog.
        engine::GameObject* tips = menu().borderParent->gameObject().Find("NoLimitEnergyTips(Clone)");
        // Looked for before the long wait below, because the sign exists only during its flight.
        EXPECT_NE(tips, nullptr);
        Frames(60);
        EXPECT_TRUE(Showing().empty());
        EXPECT_TRUE(menu().imgNoLimitEnergy->activeSelf()) << "the menu shows unlimited energy";
        EXPECT_FALSE(menu().noLimitEnergyUI->icon->activeSelf()) << "the menu's offer icon went away";
        Frames(3 * 60);
        EXPECT_EQ(menu().borderParent->gameObject().Find("NoLimitEnergyTips(Clone)"), nullptr) << "gone on arrival";

        // Won: a level costs nothing now.
        const int before = inv().energy;
        // Charges the normal cost of a level the way the game does; with unlimited energy on, the
        // stored amount must not move.
        udm().OnChangeEnergyCallBack(config.NormalCostEnergy, false);
        EXPECT_EQ(inv().energy, before);
    }
}

TEST_F(EnergyDialogsTest, AwayFromTheMenuTheUnlimitedEnergyWonShowsInTheRewardDialog) {
    inv().isFirstNoEnergy = true;
    // One video is already counted, so the single one watched below completes the two.
    inv().noLimitEnergyVideoCount = 1;
    world().LoadScene(2);
    Frames(2);
    auto* dialog = DialogManager::Instance()->ShowDialog<NoLimitEnergyBorderUI>();
    Frames(30);
    ButtonOf(*dialog, "btnVideo")->Click();
    Watch(true);
    Frames(60);
    EXPECT_EQ(Showing(), std::vector<std::string>{"RewardBorder"});
    // The unlimited reward has no amount, so its item carries a count of 0.
    EXPECT_EQ(Rewards(), (Shown{{"icon_infinity", 0}}));
}

TEST_F(EnergyDialogsTest, DecliningTheUnlimitedOfferAtALevelStartOpensThePurchaseOnceADay) {
    struct Case {
        const char* what;
        bool fromIcon, secondShown;
        int energy;
        bool opensPurchase;
    };
    // The purchase follows only when three things hold together: the offer was not opened from the
    // icon, the purchase was not yet offered today, and energy is 0. Each later row breaks one of
    // them.
    const Case cases[] = {
        {"out of energy at a level start", false, false, 0, true},
        {"the purchase offered already today", false, true, 0, false},
        {"opened from the menu's icon", true, false, 0, false},
        {"with energy", false, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        inv().isFirstNoEnergy = true;
        inv().isShowSecoundInfinity = c.secondShown;
        OpenMenu();
        inv().energy = c.energy;
        // The icon's press marks the offer as opened by the player; showing the dialog directly
        // leaves that mark unset, as at a level start.
        if (c.fromIcon) menu().noLimitEnergyUI->OnPress();
        else DialogManager::Instance()->ShowDialog<NoLimitEnergyBorderUI>();
        Frames(30);
        ASSERT_EQ(Showing(), std::vector<std::string>{"NoLimitEnergyBorderUI"});
        ButtonOf(*Pooled<NoLimitEnergyBorderUI>(), "btnClose")->Click();
        Frames(60);
        EXPECT_EQ(IsShowing("NoEnergyBorderUI"), c.opensPurchase);
        // Set when the purchase opens, and left as it was otherwise, so a decline that leads
        // nowhere does not use up the day's purchase offer.
        EXPECT_EQ(inv().isShowSecoundInfinity, c.secondShown || c.opensPurchase);
        EXPECT_FALSE(NoLimitEnergyBorderUI::isActive.Get());
    }

    // The same day a level start finds no energy again: straight to the purchase.
    SetUp();
    inv().isFirstNoEnergy = true;
    OpenMenu();
    // First start without energy: the unlimited offer opens, and declining it below opens the
    // purchase and sets the daily flag. That flag is what sends the second start directly to the
    // purchase.
    menu().OnStartGame();
    Frames(30);
    ButtonOf(*Pooled<NoLimitEnergyBorderUI>(), "btnClose")->Click();
    Frames(60);
    // The purchase dialog left open by the decline has to go first, or the final check could pass
    // on it without the second start doing anything.
    CloseAll();
    menu().OnStartGame();
    Frames(30);
    EXPECT_EQ(Showing(), std::vector<std::string>{"NoEnergyBorderUI"});
}

TEST_F(EnergyDialogsTest, TheMenuIconShowsWhileUnlimitedEnergyIsOff) {
    for (const int videos : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(videos) + " videos");
        SetUp();
        inv().noLimitEnergyVideoCount = videos;
        OpenMenu();
        NoLimitEnergyUI& icon = *menu().noLimitEnergyUI;
        // Two counted videos mean unlimited energy is on, so the icon shows for 0 and 1 and is
        // hidden for 2.
        EXPECT_EQ(icon.icon->activeSelf(), videos < 2);
        if (videos < 2) {
            ButtonOf(icon, "icon")->Click();
            Frames(30);
            EXPECT_EQ(Showing(), std::vector<std::string>{"NoLimitEnergyBorderUI"});
            EXPECT_TRUE(NoLimitEnergyBorderUI::isActive.Get());
        } else {
            // The icon is hidden in this case, so its handler is called directly to show that a
            // press would open nothing.
            icon.OnPress();
            Frames(30);
            EXPECT_TRUE(Showing().empty());
        }
    }
}

} // namespace
