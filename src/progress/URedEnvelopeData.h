/*
 * Holds red-envelope counters, an array of 17 numbers that starts at zero, and per-day numbers
 * that read 0 for a day without an entry.
 */
#pragma once
// Red-envelope state carried in the stored record.
#include "progress/UDayValues.h"

#include "framework/JsonData.h"

#include <array>

class URedEnvelopeData {
public:
    int adCnt = 0;
    int balance = 0;
    int totalWithdraw = 0;
    std::array<int, 17> withdrawRecord{};
    UDayValues withdrawTimes;
    bool firstOpenStage = true;
};
DATA_RECORD(URedEnvelopeData, adCnt, balance, totalWithdraw, withdrawRecord, withdrawTimes, firstOpenStage)
