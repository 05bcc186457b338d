#pragma once
// Why an attempt failed.
enum class FailType {
    None = 0,
    NoTime = 1,
    NoVaildGroup = 2,
    NoStep = 3,
};
