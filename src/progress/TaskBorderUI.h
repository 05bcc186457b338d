#pragma once
// The daily tasks dialog. For now it only opens; the task rows come with the daily tasks work.
#include "framework/DialogBase.h"

class TaskBorderUI : public DialogBase {};
