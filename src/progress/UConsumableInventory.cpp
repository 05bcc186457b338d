/*
 * Adds a signed amount to the gold and reports a gain or a spend with the balance before and
 * after; a change of 0 reports only the balance.
 */
#include "progress/UConsumableInventory.h"

#include "platform/TrackHelper.h"

void UConsumableInventory::ChangeGold(int value, const std::string& reason) {
    const int before = gold;
    gold += value;
    if (value > 0) TrackHelper::GetGold(value, before, gold, reason);
    else if (value < 0) TrackHelper::ConsumeGold(value, before, gold, reason);
    TrackHelper::SetCurCoin(gold);
}
