#include "framework/DataBase.h"
