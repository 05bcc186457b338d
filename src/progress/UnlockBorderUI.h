#pragma once
// The notice of a newly unlocked feature (from the shop table) or a new board element (from the tuning
// record), opened by the tutorial. The pieces stay locked while it is up.
#include "framework/DialogBase.h"

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
} // namespace engine
struct NewEffect;
struct ShopItemBaseData;

class UnlockBorderUI : public DialogBase {
public:
    // The size a board element's icon is shown at.
    static constexpr engine::Vector2 kEffectIconSize{100, 100};

    engine::Ref<engine::SkeletonAnimation> graphic;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::GameObject> mainEffectTitle;
    engine::Ref<engine::GameObject> mainElementTitle;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnComfirm;
    // The icon's designed size, read when the dialog is made.
    engine::Vector2 originSize;
    // Filled in by the tutorial; the dialog does not read them.
    std::string desc;
    engine::Vector3 lightPos;

    // A feature; null shows the titles only.
    void Open(const ShopItemBaseData* shopItem);
    // A board element.
    void Open(const NewEffect* newEffect);
    void SetElementTitle();
    void CloseConfirmButton();

protected:
    void AwakeProc() override;
    void OnEnableProc() override;
    void OnClose() override;

private:
    void Show(const std::string& sprite, const std::string& name, const std::string& info);
};
