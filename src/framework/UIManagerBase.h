#pragma once
// The common base of the scenes' interface managers; it adds no behaviour of its own.
#include "engine/Component.h"

class UIManagerBase : public engine::Component {};
