/*
 * Checks the order in which renderers are drawn, by building small object trees and comparing the
 * names in the resulting draw list with an expected one. Sorting layer decides first, then sorting
 * order, then place in the object tree. A sorting group takes part in that comparison as a single
 * entry, with its descendants sorted only against each other. The last test does without the
 * fixture and handles two applications itself, since the list of layers lasts only as long as its
 * application.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class RenderSortTest : public AppFixture {
protected:
    // Every sprite has the same size, so renderers differ only in layer, order and place in the
    // tree. Without a parent the object becomes a root.
    SpriteRenderer* Add(const std::string& name, const std::string& layer, int order, GameObject* parent = nullptr) {
        auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Solid({10, 10}));
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }
    // Asks for a fresh draw order on each call, so a test can change the scene and compare again.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (Renderer* r : RenderService::DrawOrder(world())) names.push_back(r->gameObject().name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RenderSortTest, LayerFirstThenOrderThenTreeOrder) {
    // Created first and with a negative order, yet expected last: its layer outranks both.
    Add("ui-low", "OnUI", -50);
    Add("world-high", "Default", 100);
    Add("world-low", "Default", -3);
    GameObject* parent = &Add("tie-parent", "Default", 7)->gameObject();
    Add("tie-child-a", "Default", 7, parent);
    Add("tie-child-b", "Default", 7, parent);
    Add("tie-after", "Default", 7);
    EXPECT_EQ(Order(), (Names{"world-low", "tie-parent", "tie-child-a", "tie-child-b", "tie-after", "world-high",
                              "ui-low"}));

    // Tree order is the live one: moving a sibling moves its place among equals.
    parent->GetChild(1)->SetSiblingIndex(0);
    EXPECT_EQ(Order(), (Names{"world-low", "tie-parent", "tie-child-b", "tie-child-a", "tie-after", "world-high",
                              "ui-low"}));
}

// Being off is inherited: "under-inactive" is itself active and enabled, but drops out because its
// parent is inactive.
TEST_F(RenderSortTest, LeavesOutWhatIsOff) {
    Add("shown", "Default", 0);
    Add("disabled", "Default", 0)->SetEnabled(false);
    SpriteRenderer* parent = Add("inactive-parent", "Default", 0);
    Add("under-inactive", "Default", 0, &parent->gameObject());
    parent->gameObject().SetActive(false);
    EXPECT_EQ(Order(), (Names{"shown"}));
}

TEST_F(RenderSortTest, SortingGroupSortsItsSubtreeAsOneUnitWhileOn) {
    Add("before", "Default", 5);
    GameObject* piece = GameObject::Create("piece");
    auto* group = piece->AddComponent<SortingGroup>();
    // Order 10 places the whole group between "before" at 5 and "after" at 20, whatever orders its
    // children have.
    group->SetSortingOrder(10);
    // Inside the group, children sort among themselves by their own layer and order.
    Add("piece-ui", "OnUI", -100, piece);
    Add("piece-front", "Default", 3, piece);
    Add("piece-back", "Default", 1, piece);
    Add("after", "Default", 20);

    EXPECT_EQ(Order(), (Names{"before", "piece-back", "piece-front", "piece-ui", "after"}));

    // Raised to the interface layer, the whole piece is drawn over the world, even over "after".
    group->SetSortingLayerName("OnUI");
    EXPECT_EQ(Order(), (Names{"before", "after", "piece-back", "piece-front", "piece-ui"}));

    // Switched off, each child sorts on its own again.
    group->SetEnabled(false);
    // The children's own values now count against the world: 1 and 3 come before 5, while
    // "piece-ui" goes last for its layer despite its order of -100.
    EXPECT_EQ(Order(), (Names{"piece-back", "piece-front", "before", "after", "piece-ui"}));
    group->SetEnabled(true);
    // The group kept its "OnUI" layer while disabled, so the earlier order returns.
    EXPECT_EQ(Order(), (Names{"before", "after", "piece-back", "piece-front", "piece-ui"}));
}

TEST_F(RenderSortTest, NestedGroupsAndTiesWithAGroup) {
    GameObject* outer = GameObject::Create("outer");
    outer->AddComponent<SortingGroup>()->SetSortingOrder(2);
    GameObject* inner = GameObject::Create("inner", outer);
    inner->AddComponent<SortingGroup>()->SetSortingOrder(-1);
    // The 50 counts only inside "inner". Within "outer", the inner group stands at -1 and so
    // precedes "outer-a" at 0.
    Add("inner-a", "Default", 50, inner);
    Add("outer-a", "Default", 0, outer);
    // Same layer and order as the outer group: the group came first in the tree.
    Add("loose", "Default", 2);
    EXPECT_EQ(Order(), (Names{"inner-a", "outer-a", "loose"}));
}

TEST_F(RenderSortTest, LayersFollowTheConfiguredList) {
    SortingLayers::SetNames({"Background", "Default", "OnUI"});
    Add("default", "Default", 0);
    // Position in the configured list beats order: 1000 on the first layer is still drawn before
    // -1000 on the last.
    Add("background", "Background", 1000);
    Add("ui", "OnUI", -1000);
    EXPECT_EQ(Order(), (Names{"background", "default", "ui"}));
}

TEST_F(RenderSortTest, UnknownLayerSortsAsDefaultAndIsLoggedOnce) {
    LogCapture::Clear();
    Add("ui", "OnUI", 0);
    Add("typo", "OnUi", 1);
    Add("default", "Default", 0);
    Add("typo-again", "OnUi", 2);
    EXPECT_EQ(Order(), (Names{"default", "typo", "typo-again", "ui"}));
    // Sorting a second time must not log the name again; two renderers and two sorts still give
    // one line.
    EXPECT_EQ(Order(), (Names{"default", "typo", "typo-again", "ui"}));
    int lines = 0;
    for (const auto& l : LogCapture::Lines())
        if (l.find("'OnUi'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(RenderSortLayers, StartFreshWithEachApplication) {
    {
        // The inner scope destroys this application before the second one is created.
        Application first;
        SortingLayers::SetNames({"Only"});
        // "Default" is put in front when the given list lacks it.
        EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Only"}));
    }
    Application second;
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "OnUI"}));
}

} // namespace
