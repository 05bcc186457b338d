#pragma once
// The choice of drag habit (the piece held above the finger or under it). For now it opens with its
// frame and close button; the two choices come with the tutorial's dialogs.
#include "framework/DialogBase.h"

class HabitChoose : public DialogBase {};
