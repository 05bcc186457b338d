#pragma once
// The store privilege gift of the vivo build. For now it only opens; the gift comes with the store work.
#include "framework/DialogBase.h"

class PrivilegeVivo : public DialogBase {};
