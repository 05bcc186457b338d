#pragma once
// The level scene's interface templates: the HUD ("GamePlayingUI"), its target counters
// ("TargetItemSingle", "TargetItemMulti"), the level-start banner ("BeginBorderUI", with its icons
// "BeginTargetItem") and the in-level dialogs opened from here.
class ResManager;

void RegisterLevelTemplates(ResManager& res);
