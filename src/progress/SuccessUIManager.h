#pragma once
// The effects gallery of the main menu: one entry per feature unlock of the shop table, each locked or
// unlocked as the player's record says. Its back button returns to the menu.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>

namespace engine {
class RectTransform;
}

class SuccessUIManager : public engine::Component {
public:
    static constexpr const char* kAdSituation = "SuccessBack";
    // The interstitial shows once the best level is above this.
    static constexpr int kAdAfterBestStage = 2;
    // The grid the entries are laid out in, in interface units.
    static constexpr int kColumns = 2;
    static constexpr float kItemWidth = 284;
    static constexpr float kItemHeight = 178;
    static constexpr float kSpacing = 12;

    inline static engine::AppStatic<engine::Ref<SuccessUIManager>> inst;

    std::shared_ptr<engine::Template> successItem;
    engine::Ref<engine::RectTransform> successContent;

    void OnBack();

protected:
    void Create() override;
    void Enable() override;

private:
    // Places the entries in sibling order, row by row.
    void LayOut();
};
