#pragma once
// When the screen adaptation recomputes: on its first frame, each time it is enabled, or whenever the
// screen size changes.
enum class ResizeType { OnStart = 0, OnEnable = 1, OnScreenChange = 2 };
