/*
 * Checks how a shop row is found by its kind, how rows are read from JSON, and whether the shipped
 * shop table fits the rest of the game. The first two tests fill a service by hand and need no
 * running app. The ShippedShopTest ones register the real resources and read the table through its
 * singleton, so an edit to the data alone can make them fail.
 */
#include "fixtures/AppFixture.h"

#include "GameResources.h"
#include "framework/DataError.h"
#include "framework/JsonData.h"
#include "play/GameconfigDataService.h"
#include "progress/ShopItemDataService.h"

#include <set>
#include <string>
#include <vector>

namespace {

ShopItemBaseData Row(int id, ItemType type, int price = 0) {
    ShopItemBaseData r;
    r.itemId = id;
    r.itemType = type;
    r.itemPriceCount = price;
    return r;
}

TEST(ShopItemDataServiceTest, GetItemTakesTheFirstItemThenTheFirstUnlockOfTheKind) {
    ShopItemDataService shop;
    // The repeats are deliberate. RotateItem appears twice here, FullFire twice among the unlocks,
    // and Hammer in both lists, so ids 1, 11 and 4 show that the first row wins and that items
    // come before unlocks.
    shop.shopItemBaseDatas = {Row(1, ItemType::RotateItem, 200), Row(2, ItemType::StorageItem, 300),
                              Row(3, ItemType::RotateItem, 999), Row(4, ItemType::Hammer)};
    shop.shopEffectItemBaseDatas = {Row(10, ItemType::UnlockStorage), Row(11, ItemType::FullFire),
                                    Row(12, ItemType::FullFire), Row(13, ItemType::Hammer)};
    struct Case {
        ItemType type;
        int id; // 0: none
    };
    // Gold and Scorex2 are in neither list and must give null, which callers have to expect.
    for (const Case c : {Case{ItemType::RotateItem, 1}, Case{ItemType::StorageItem, 2}, Case{ItemType::Hammer, 4},
                         Case{ItemType::UnlockStorage, 10}, Case{ItemType::FullFire, 11}, Case{ItemType::Gold, 0},
                         Case{ItemType::Scorex2, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const ShopItemBaseData* row = shop.GetItem(c.type);
        if (c.id == 0) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->itemId, c.id);
    }
    EXPECT_EQ(ShopItemDataService{}.GetItem(ItemType::Gold), nullptr);
}

TEST(ShopItemDataServiceTest, ARowLeftShortKeepsItsDefaultsAndAWrongKindIsNamed) {
    ShopItemDataService shop;
    JsonData::Read(JsonData::Parse(R"({"shopItemBaseDatas": [{"itemId": 7}]})", "s.json"), shop, "s.json");
    ASSERT_EQ(shop.shopItemBaseDatas.size(), 1u);
    const ShopItemBaseData& r = shop.shopItemBaseDatas[0];
    EXPECT_EQ(r.itemId, 7);
    EXPECT_EQ(r.itemType, ItemType::Gold);
    EXPECT_EQ(r.priceType, PriceType::Gold);
    EXPECT_EQ(r.getCount, 1);
    EXPECT_EQ(r.unlockStage, 0);
    EXPECT_TRUE(shop.shopEffectItemBaseDatas.empty());

    try {
        // The empty first row is accepted and the second is at fault, so the index 1 in the path
        // shows that the error points at the exact row.
        JsonData::Read(JsonData::Parse(R"({"shopEffectItemBaseDatas": [{}, {"itemType": "Hammer"}]})", "s.json"), shop,
                       "s.json");
        FAIL() << "an item kind given by name was accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.path(), "/shopEffectItemBaseDatas/1/itemType");
    }
}

class ShippedShopTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Registers the shipped resources rather than test tables, so Instance() below gives the
        // real shop.
        RegisterGameResources();
    }
    const ShopItemDataService& shop() { return ShopItemDataService::Instance(); }
};

bool HasChinese(const std::string& s) {
    // In UTF-8 every byte of a non-ASCII character is 0x80 or above. The bytes are read as
    // unsigned because a signed char would turn them negative and the comparison would never hold.
    for (const unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

TEST_F(ShippedShopTest, EveryKindIsInTheShopWithAChineseNameAndAPrice) {
    ASSERT_FALSE(shop().shopItemBaseDatas.empty()) << "the shop table did not load";
    ASSERT_FALSE(shop().shopEffectItemBaseDatas.empty());
    // Walks the kinds by number from 0 to Hammer. A kind numbered above Hammer is not visited
    // until this bound moves.
    for (int t = 0; t <= static_cast<int>(ItemType::Hammer); ++t) {
        SCOPED_TRACE(t);
        const ShopItemBaseData* row = shop().GetItem(static_cast<ItemType>(t));
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->getCount, 0);
        EXPECT_TRUE(HasChinese(row->name)) << row->name;
        EXPECT_FALSE(row->info.empty());
        // Only rows paid in gold need a price; other ways of paying may leave it at 0.
        if (row->priceType == PriceType::Gold) {
            EXPECT_GT(row->itemPriceCount, 0) << row->name;
        }
    }
    std::set<int> ids;
    // Ids must be unique across both lists together, not just within each.
    for (const auto* list : {&shop().shopItemBaseDatas, &shop().shopEffectItemBaseDatas})
        for (const ShopItemBaseData& r : *list) EXPECT_TRUE(ids.insert(r.itemId).second) << "item id " << r.itemId;
    // The in-level purchases pay with gold (the no-item dialog reads these prices).
    for (const ItemType t : {ItemType::RotateItem, ItemType::StorageItem})
        EXPECT_EQ(shop().GetItem(t)->priceType, PriceType::Gold);
}

TEST_F(ShippedShopTest, FeatureUnlocksComeOnEarlyLevelsAndAgreeWithTheLessons) {
    const GameConfig& config = GameconfigDataService::Instance().gameConfig;
    for (const ShopItemBaseData& r : shop().shopEffectItemBaseDatas) {
        SCOPED_TRACE(r.name);
        // A row that omits its level keeps the default 0 and fails here.
        EXPECT_GE(r.unlockStage, 2);
        EXPECT_LE(r.unlockStage, 30);
    }
    // The storage slot and the hammer are taught on their lesson levels; the shop must not disagree.
    EXPECT_EQ(shop().GetItem(ItemType::UnlockStorage)->unlockStage, config.storageCourseLevel);
    // GetItem searches the items first, so a hammer row among them would be the one compared.
    EXPECT_EQ(shop().GetItem(ItemType::Hammer)->unlockStage, config.hammerCourseLevel);
}

} // namespace
