#pragma once
// The settings dialog. For now it only opens; the switches come with the settings work.
#include "framework/DialogBase.h"

class SettingBorderUI : public DialogBase {};
