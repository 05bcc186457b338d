#pragma once
// The result dialog of an attempt. For now it only opens; its rewards and buttons come with the results work.
#include "framework/DialogBase.h"

class PassBorderUI : public DialogBase {};
