// The effects gallery of the main menu over the test's shop table: one entry per feature unlock, locked
// until the record owns the feature, and the way back to the menu with its interstitial.
#include "ProgressFixture.h"

#include "GameScenes.h"
#include "fixtures/FakePlugin.h"
#include "progress/MainMenuScene.h"
#include "progress/MainUIManager.h"
#include "progress/SuccessItem.h"
#include "progress/SuccessUIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GalleryTest : public ProgressFixture {
protected:
    // The scenes and templates have to be registered before OpenGallery loads scene 1, and the
    // fake plugin is in place before Init so that whatever the record or the menu asks of it lands
    // in its call list.
    void SetUp() override {
        ProgressFixture::SetUp();
        MainMenuScene::RegisterTemplates(*registry);
        RegisterGameScenes();
        plugin = FakePlugin::Install();
        udm().Init();
    }
    // Goes the player's way: the menu scene first, a few frames so that MainUIManager::inst is
    // set, then the shop button. The last two frames let the gallery fill before a test reads it.
    void OpenGallery() {
        world().LoadScene(1);
        Frames(4);
        MainUIManager::inst.Get()->OnShop();
        Frames(2);
    }
    SuccessUIManager& gallery() { return *SuccessUIManager::inst.Get().Get(); }
    // Keeps the sibling order of the content object, which the first test relies on to match
    // entries with unlocks. Callers dereference the pointers, so each child has to carry a
    // SuccessItem.
    std::vector<SuccessItem*> Entries() {
        std::vector<SuccessItem*> found;
        engine::GameObject& content = gallery().successContent->gameObject();
        for (size_t i = 0; i < content.childCount(); ++i) found.push_back(content.GetChild(i)->GetComponent<SuccessItem>());
        return found;
    }
    int Interstitials(const std::string& placement) const {
        int n = 0;
        // The comparison adds 0 or 1; the check for empty arguments must come first, as it guards
        // args[0].
        for (const FakePlugin::Call& c : plugin->calls)
            n += c.method == "ShowOptimizedInter" && !c.args.empty() && c.args[0] == placement;
        return n;
    }

    std::shared_ptr<FakePlugin> plugin;
};

} // namespace

TEST_F(GalleryTest, EachFeatureHasAnEntryLockedUntilTheRecordOwnsIt) {
    inv().isManyCrushBonus = true;
    OpenGallery();
    const std::vector<SuccessItem*> entries = Entries();
    ASSERT_EQ(entries.size(), unlocks.size());
    // Each entry is put first as it is made: the table's last feature leads.
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        // Entry i is read against the table from its end: with three unlocks, entry 0 is
        // unlocks[2] and entry 2 is unlocks[0].
        const auto& [type, level] = unlocks[unlocks.size() - 1 - i];
        SuccessItem& e = *entries[i];
        EXPECT_EQ(e.shopItemBaseData.itemType, type);
        EXPECT_EQ(e.txtUnLockStage->text(), "第" + std::to_string(level) + "关解锁");
        const bool owned = type == ItemType::ManyCrushBonus;
        EXPECT_EQ(e.imgUnLock->activeSelf(), owned);
        EXPECT_EQ(e.imgUnLockBg->activeSelf(), owned);
        EXPECT_EQ(e.imgLock->activeSelf(), !owned);
        EXPECT_EQ(e.imgLockBg->activeSelf(), !owned);
        EXPECT_EQ(e.IsAnimating(), owned);
        EXPECT_EQ(e.imgIcon->look(), owned ? engine::MaterialLook::Normal : engine::MaterialLook::Grey);
    }

    // A feature unlocked since shows so the next time the gallery opens.
    gallery().OnBack();
    inv().isFullFire = true;
    MainUIManager::inst.Get()->OnShop();
    Frames(2);
    int unlocked = 0;
    for (SuccessItem* e : Entries()) unlocked += e->imgUnLock->activeSelf();
    // ManyCrushBonus from the first opening plus the full fire set just above.
    EXPECT_EQ(unlocked, 2);
}

TEST_F(GalleryTest, BackReturnsToTheMenuWithAnInterstitialOnceTheBestLevelIsAboveTwo) {
    for (const int best : {2, 3}) {
        SCOPED_TRACE(best);
        UserDataManager::SetBestStage(best);
        OpenGallery();
        // The call list grows over both rounds, so the difference is compared and not the total.
        // Levels 2 and 3 sit on either side of the limit.
        const int before = Interstitials("SuccessBack");
        gallery().OnBack();
        EXPECT_FALSE(gallery().gameObject().activeSelf());
        EXPECT_TRUE(MainUIManager::inst.Get()->menuRoot->activeSelf());
        EXPECT_EQ(Interstitials("SuccessBack") - before, best > 2 ? 1 : 0);
    }
}
