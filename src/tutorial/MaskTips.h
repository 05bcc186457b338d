#pragma once
// The tutorial's mask over the dialog canvas, made once from the registry template "Mask". For now the
// component the dialog utilities hand out; the tutorial's guides give it its behaviour.
#include "engine/Component.h"

class MaskTips : public engine::Component {};
