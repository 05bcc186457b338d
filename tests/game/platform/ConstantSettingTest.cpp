// The platform settings come from their table, field by field, and fall back to the built-in defaults.
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"
#include "fixtures/TestRegistry.h"

#include "platform/ConstantSetting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

// Starts an app over a temporary data directory, with or without a ConstantSetting.json under its
// tables folder, and compares the loaded settings with the built-in constants. The file must be
// written before StartWithTables, which points the app at the directory and then adds the table to
// the registry; ConstantSetting::Instance() is read after that.
class ConstantSettingTest : public AppFixture {
protected:
    void StartWithTables(const std::filesystem::path& dataDir) {
        auto o = DefaultOptions();
        o.dataDir = dataDir;
        StartApp(o);
        InstallTestRegistry()->AddTable<ConstantSetting>();
    }
};

TEST_F(ConstantSettingTest, AFieldLeftOutOfTheTableKeepsItsDefault) {
    TempDir dir;
    std::filesystem::create_directories(dir / "tables");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the app reads it.
    std::ofstream(dir / "tables" / "ConstantSetting.json")
        << R"({"adClass": "com.example.Ads", "server": {"url": "https://game.example/rq", "encryptKey": 7}})";
    StartWithTables(dir.path());

    const ConstantSetting& s = ConstantSetting::Instance();
    EXPECT_EQ(s.adClass, "com.example.Ads");
    EXPECT_EQ(s.pluginClass, Constants::kPluginClass);
    EXPECT_EQ(s.trackClass, Constants::kTrackClass);
    EXPECT_EQ(s.privacyPolicyUrl, Constants::kPrivacyPolicyUrl);
    EXPECT_EQ(s.server.url, "https://game.example/rq");
    EXPECT_EQ(s.server.encryptKey, 7);
    // Nested groups are filled field by field as well: url and encryptKey come from the table,
    // decryptKey keeps its default.
    EXPECT_EQ(s.server.decryptKey, Constants::kDecryptKey);
    EXPECT_EQ(s.testServer.url, Constants::kServerUrl);
}

TEST_F(ConstantSettingTest, WithoutATableEverySettingIsItsDefault) {
    TempDir dir;
    StartWithTables(dir.path());
    const ConstantSetting& s = ConstantSetting::Instance();
    EXPECT_EQ(s.pluginClass, "com.vesta.plugin.VestaPlugin");
    EXPECT_EQ(s.adClass, "com.vesta.plugin.ad.AdManager");
    EXPECT_EQ(s.trackClass, "com.vesta.plugin.track.ThinkingAnalytics");
    EXPECT_EQ(s.userAgreementUrl, Constants::kUserAgreementUrl);
    EXPECT_EQ(s.server.url, Constants::kServerUrl);
}
