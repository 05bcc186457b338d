/*
 * Tells whether a ComputableString returns its text unchanged or evaluates it.
 */
#pragma once
#include "framework/JsonData.h"

enum class ComputableStringType { Number = 0, Expression = 1 };
DATA_ENUM(ComputableStringType, Number, Expression)
