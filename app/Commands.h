#pragma once
#include "AppOptions.h"

// Loads every registered data table and prints one line per problem; non-zero when there is any.
int CheckData(const AppOptions& opts);
