// Where the banner shows: at the bottom of every level but the first.
#include "game/play/LevelSceneFixture.h"

#include "fixtures/FakePlugin.h"
#include "platform/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BannerPlacementTest : public LevelSceneFixture {};

TEST_F(BannerPlacementTest, TheFirstLevelHidesTheBannerAndEveryOtherShowsItAtTheBottom) {
    struct Case {
        int level;
        int shows, hides;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 0}, Case{5, 1, 0}}) {
        SCOPED_TRACE(c.level);
        auto plugin = FakePlugin::Install();
        LoadLevel(c.level);
        EXPECT_EQ(plugin->Count("ShowBanner"), c.shows);
        EXPECT_EQ(plugin->Count("HideBanner"), c.hides);
        for (const FakePlugin::Call& call : plugin->calls)
            if (call.method == "ShowBanner") {
                EXPECT_EQ(call.args, std::vector<std::string>{"false"});
            }
        AdManager::HideBanner(); // the next level starts without one
    }
}
