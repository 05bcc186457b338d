#pragma once

enum class GameValueGetMethod { Fixed = 0, Expression = 1, DependLv = 2 };
