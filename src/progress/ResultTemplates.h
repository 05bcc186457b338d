#pragma once
// The templates of the level result (PassBorderUI with its flying coin) and of the shared reward dialog
// (RewardBorder with its RewardItem).
class ResManager;

void RegisterResultTemplates(ResManager& res);
