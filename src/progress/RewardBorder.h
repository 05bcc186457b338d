#pragma once
// The shared reward dialog: whoever grants items (tasks, online gold, energy offers, the store gift)
// grants them, opens this dialog and fills it with what was given, one RewardItem per entry.
#include "framework/DialogBase.h"
#include "progress/ShopItemBaseData.h"

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Template.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class SkeletonAnimation;
} // namespace engine

class RewardBorder : public DialogBase {
public:
    std::shared_ptr<engine::Template> rewardItemTemplate;
    engine::Ref<engine::GameObject> rewardItemParent;
    engine::Ref<engine::SkeletonAnimation> graphic;
    // Kept for callers that set it; the dialog never calls it.
    std::function<void()> closeEvent;
    // The panel grows by a row of entries for every three, and its confirm button moves down with it.
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> btnConfirm;

    // One entry (none when null) or a list; the items were granted already.
    void Open(const ShopItemBaseData* shopItem);
    void Open(const std::vector<ShopItemBaseData>& shopItems);

private:
    void Fill(const std::vector<const ShopItemBaseData*>& entries);
    // Fits the panel to `rows` rows of entries `rowHeight` high.
    void FitRows(int rows, float rowHeight);

    engine::Vector2 panelSize_{};
    float confirmY_ = 0;
    bool measured_ = false;
};
