/*
 * Checks that named resources are made lazily by a registered factory, then shared, and that
 * registrations end with their application.
 */
#include "fixtures/AppFixture.h"

#include "engine/Resources.h"

#include <memory>

using engine::Asset;
using engine::Resources;

class ResourcesTest : public AppFixture {};

TEST_F(ResourcesTest, MakesEachResourceOnceAndHandsOutTheSameAsset) {
    int made = 0;
    Resources::Register("Thing", [&] {
        ++made;
        return std::make_shared<Asset>("Thing");
    });
    EXPECT_EQ(made, 0) << "registering must not make the asset";
    auto first = Resources::Load("Thing");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Thing");
    // Compares pointers: the second load returns the cached asset and leaves the counter at 1.
    EXPECT_EQ(Resources::Load("Thing"), first);
    EXPECT_EQ(made, 1);
}

TEST_F(ResourcesTest, UnknownNamesAndEmptyFactoriesGiveNothing) {
    Resources::Register("Nothing", [] { return std::shared_ptr<Asset>(); });
    EXPECT_EQ(Resources::Load("Nothing"), nullptr);
    EXPECT_EQ(Resources::Load("Missing"), nullptr);
    // Has reports the registration, not whether the factory yields an asset.
    EXPECT_TRUE(Resources::Has("Nothing"));
    EXPECT_FALSE(Resources::Has("Missing"));
}

TEST_F(ResourcesTest, RegistrationsBelongToTheRunningApplication) {
    Resources::Register("Thing", [] { return std::make_shared<Asset>("Thing"); });
    // Loading first shows that an asset already made is dropped too, not just its factory.
    ASSERT_NE(Resources::Load("Thing"), nullptr);
    StartApp();
    EXPECT_FALSE(Resources::Has("Thing"));
    EXPECT_EQ(Resources::Load("Thing"), nullptr);
}
