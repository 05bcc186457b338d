#pragma once
// Anchors its rectangle to the part of the screen clear of notches and rounded corners.
#include "engine/Component.h"

class SafeArea : public engine::Component {
protected:
    void Create() override;
};
