#pragma once
// Shows the game's dialogs. It owns an interface camera of its own ("Camera", drawn after the scene's
// cameras) and the canvas every dialog lives on ("Canvas"); both, and every dialog ever shown, survive
// scene loads. Each dialog class is built once, on its first showing, from the registry template named
// after the class, and kept hidden between showings.
//
//     auto* begin = DialogManager::Instance()->ShowDialog<BeginBorderUI>();
//     if (begin) begin->SetCloseListener([] { ... });
#include "framework/DialogBase.h"
#include "framework/SceneSingleton.h"

#include "engine/Ref.h"
#include "engine/TypeName.h"
#include "engine/Vector3.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

class DialogManager : public SceneSingleton<DialogManager> {
public:
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Canvas> dialogCanvas;
    // Every dialog class ever shown, by its simple class name; entries stay.
    std::map<std::string, engine::Ref<DialogBase>> _dialogPool;
    // The layers the dialog camera draws (the mask of layer 10). No world renderer sorts on that layer,
    // so the camera draws its own canvas and nothing of the scene.
    int cullingLayer = 1024;

    // Shows the dialog of class T and gives it: the pooled copy (left as it is when already showing: no
    // second opening, no onDialogShow), else a new copy of the template named after T under the dialog
    // canvas. Null when the registry has no such template.
    template <class T>
    T* ShowDialog() {
        return dynamic_cast<T*>(ShowDialog(engine::SimpleTypeName<T>()));
    }
    // The same by class name, for tools that name dialogs in text.
    DialogBase* ShowDialog(const std::string& key);

    // Close() on every showing dialog whose object is named `dialogName`: the copy's name
    // ("PauseBorderUI(Clone)", as the back key passes it) or its class name.
    void CloseDialog(const std::string& dialogName);
    // Hides every dialog at once: no closing animation, no OnClose, no close listener.
    void HideAllDialog();
    // Whether any pooled dialog is showing. Asks without making the manager.
    static bool IsShowing();
    // The showing dialogs' class names, bottom to top as they are drawn.
    std::vector<std::string> ShowingDialogs() const;
    // The pooled dialog of class name `key`, showing or not; null before its first showing.
    DialogBase* PooledDialog(const std::string& key) const;

    // Where `worldPoint` (seen through the dialog camera) lies on the plane of `rt`, in world space;
    // false when there is no dialog camera to look through.
    bool WorldPointToWorldPointInRectangle(engine::Vector3 worldPoint, const engine::RectTransform& rt,
                                           engine::Vector3& worldPointInRt) const;

protected:
    void OnAwake() override;
};
