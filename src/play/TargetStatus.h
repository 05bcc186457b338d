/*
 * Tells whether a target counter is still running or has finished.
 */
#pragma once
enum class TargetStatus { notComplete = 0, complete = 1 };
