#pragma once
// A floating one-line message: Open(text) shows it at the centre of its parent, lets it rise 50 units
// over a second and closes it.
#include "framework/UIMenuBase.h"

#include "engine/Ref.h"

#include <string>

namespace engine {
class Sequence;
class Text;
} // namespace engine

class SingleMessageUI : public UIMenuBase {
public:
    engine::Ref<engine::Text> txtMess;
    engine::Ref<engine::Sequence> sequence;

    using UIMenuBase::Open;
    // Shows `text`; an earlier message still rising is rewound and replaced.
    void Open(const std::string& text);

protected:
    // Stays where Open puts it rather than stretching over its parent.
    void Enable() override {}
};
