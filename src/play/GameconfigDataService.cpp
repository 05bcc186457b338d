/*
 * Scans the introduction cards in table order; the result points into gameConfig.newEffects, so
 * changing that vector can invalidate it.
 */
#include "play/GameconfigDataService.h"

const NewEffect* GameconfigDataService::GetNewEffectItem(NewEffectType type) const {
    for (const NewEffect& e : gameConfig.newEffects)
        if (e.itemType == type) return &e;
    return nullptr;
}
