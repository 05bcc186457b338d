#pragma once
// One toast: Show(text) fades the box in while it rises 50 units, holds it a second and fades it out,
// on real time so that a paused game does not hold it. A new Show replaces the running one at once and
// starts again from the rest position, so quick toasts never drift upwards.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

#include <string>

namespace engine {
class CanvasGroup;
class Sequence;
class Text;
} // namespace engine

class TipText : public engine::Component {
public:
    // Texts wider than this wrap onto more lines, and the box grows to hold them.
    static constexpr float kMaxTextWidth = 600;

    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::CanvasGroup> group;
    // Where the box rests between toasts, in its canvas.
    engine::Vector2 restPosition;

    void Show(const std::string& text);
    // The text of the toast on screen, empty when none is.
    std::string ShowingText() const;

private:
    void FitToText();
    void Finish();

    engine::Ref<engine::Sequence> sequence_;
};
