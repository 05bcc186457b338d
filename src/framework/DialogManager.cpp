/*
 * Keeps dialogs alive between showings: the first ShowDialog for a key builds a copy under the
 * dialog canvas and pools a reference to it, later ones only switch that object on again. Closing
 * or hiding switches the object off and leaves the entry, so whether a dialog is showing is asked
 * of the dialog, not of the pool. A pooled reference can have gone null, so each method checks it
 * before use. Methods that set off dialog code first copy the references they need, because that
 * code may call back into the manager.
 */
#include "framework/DialogManager.h"

#include "framework/AdaptationCamera2D.h"
#include "framework/ResManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

// The camera is made before the canvas because the canvas is drawn through it. Both references are
// filled here, before ShowDialog needs a parent for its copies.
void DialogManager::OnAwake() {
    auto* cameraObject = engine::GameObject::Create("Camera", &gameObject());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Over whatever the scene's cameras drew, without wiping it.
    camera->SetClearFlags(engine::Camera::Clear::Nothing);
    camera->SetDepth(10);
    camera->SetOrthographicSize(engine::Camera::kDesignHalfHeight);
    // Read once, here: changing cullingLayer later does not reach the camera.
    camera->SetLayerMask(static_cast<uint32_t>(cullingLayer));
    cameraObject->AddComponent<AdaptationCamera2D>();
    uiCamera = engine::Ref<engine::Camera>(camera);

    engine::RectTransform* canvasRect = engine::RectTransform::CreateObject("Canvas", &gameObject());
    auto* canvas = canvasRect->gameObject().AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    canvas->SetSortingOrder(6);
    auto* scaler = canvasRect->gameObject().AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    dialogCanvas = engine::Ref<engine::Canvas>(canvas);
}

DialogBase* DialogManager::ShowDialog(const std::string& key) {
    // An entry whose dialog has been destroyed falls through to the build below, which then
    // overwrites it.
    if (auto it = _dialogPool.find(key); it != _dialogPool.end())
        if (DialogBase* pooled = it->second.Get()) {
            pooled->gameObject().SetActive(true);
            return pooled;
        }
    engine::Canvas* canvas = dialogCanvas.Get();
    // Declared outside the block because the dialog wakes when the build scope ends, and is needed
    // after that.
    engine::Ref<DialogBase> made;
    {
        // Pooled before it wakes, so that whoever hears its first onDialogShow finds it showing, as on
        // every later showing.
        const engine::World::BuildScope wakeAfterPooling(engine::Application::Current().world());
        engine::GameObject* copy = ResManager::Instance().CreateEntity(key, canvas ? &canvas->gameObject() : nullptr);
        // Both failure paths leave before the pool is written, so a failed key gets no entry and
        // the next call tries again.
        if (!copy) return nullptr;
        made = engine::Ref<DialogBase>(copy->GetComponent<DialogBase>());
        if (!made) {
            engine::Log::Error("dialog template '{}' has no dialog component on its root", key);
            engine::DestroyImmediate(copy);
            return nullptr;
        }
        _dialogPool[key] = made;
    }
    // Read back through the reference, not from `copy`: handlers run at the wake-up may already
    // have destroyed the dialog, and the caller then gets null.
    return made.Get();
}

void DialogManager::CloseDialog(const std::string& dialogName) {
    // The list is complete before anything closes, so a dialog that a close listener shows under
    // the same name is not closed by this call.
    std::vector<engine::Ref<DialogBase>> matching;
    for (const auto& [key, ref] : _dialogPool) {
        DialogBase* d = ref.Get();
        if (!d || !d->IsVisible()) continue;
        const std::string& name = d->gameObject().name();
        if (name == dialogName || key == dialogName) matching.push_back(ref);
    }
    // A close listener may show or close dialogs; each found one is closed if it still stands.
    for (const auto& ref : matching)
        if (DialogBase* d = ref.Get()) d->Close();
}

// Works on a copy of the references, since switching a dialog off runs its disable code, which may
// reach the pool. Entries stay, so the same copies serve the next showing.
void DialogManager::HideAllDialog() {
    std::vector<engine::Ref<DialogBase>> all;
    for (const auto& entry : _dialogPool) all.push_back(entry.second);
    for (const auto& ref : all)
        if (DialogBase* d = ref.Get()) d->gameObject().SetActive(false);
}

bool DialogManager::IsShowing() {
    const DialogManager* m = inst->Get();
    if (!m) return false;
    return std::any_of(m->_dialogPool.begin(), m->_dialogPool.end(), [](const auto& entry) {
        const DialogBase* d = entry.second.Get();
        return d && d->IsVisible();
    });
}

// Pairs each key with its object's place among the canvas's children and sorts by that place, as
// the map itself runs in key order. With PauseBorderUI at index 0 and BeginBorderUI at 1 the
// result is PauseBorderUI, BeginBorderUI.
std::vector<std::string> DialogManager::ShowingDialogs() const {
    std::vector<std::pair<size_t, std::string>> showing;
    for (const auto& [key, ref] : _dialogPool)
        if (const DialogBase* d = ref.Get(); d && d->IsVisible())
            showing.emplace_back(d->gameObject().GetSiblingIndex(), key);
    std::sort(showing.begin(), showing.end());
    std::vector<std::string> names;
    names.reserve(showing.size());
    for (auto& s : showing) names.push_back(std::move(s.second));
    return names;
}

// Uses find, so asking for an unknown key adds no empty entry. Null also comes back when the
// pooled dialog has been destroyed.
DialogBase* DialogManager::PooledDialog(const std::string& key) const {
    auto it = _dialogPool.find(key);
    return it == _dialogPool.end() ? nullptr : it->second.Get();
}

bool DialogManager::WorldPointToWorldPointInRectangle(engine::Vector3 worldPoint, const engine::RectTransform& rt,
                                                      engine::Vector3& worldPointInRt) const {
    const engine::Camera* camera = uiCamera.Get();
    if (!camera) {
        // The output is set to zero on failure too, so the caller never reads an old value.
        worldPointInRt = {};
        return false;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // The camera looks straight down its axis, so the point on the rectangle's plane is the one under
    // the screen point at the plane's depth.
    const float planeZ = rt.WorldCorners()[0].z;
    const engine::Vector3 eye = camera->transform().position();
    // The depth is the distance from the camera to the plane along z: with the eye at z -5 and the
    // plane at z 0 it is 5. The depth of the original point is dropped; only its screen x and y
    // count. One corner is enough for planeZ as long as the rectangle is not tilted against the
    // camera.
    worldPointInRt = camera->ScreenToWorldPoint({screen.x, screen.y, planeZ - eye.z});
    return true;
}
