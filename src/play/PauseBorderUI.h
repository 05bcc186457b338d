#pragma once
// The pause dialog. For now it only opens; its buttons come with the in-level dialogs.
#include "framework/DialogBase.h"

class PauseBorderUI : public DialogBase {};
