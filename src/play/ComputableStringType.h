#pragma once

enum class ComputableStringType { Number = 0, Expression = 1 };
