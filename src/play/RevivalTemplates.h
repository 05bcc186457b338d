#pragma once
// The templates of the end-of-attempt dialogs: the revival offer ("RevivalBorderUI"), the last-piece
// warning ("LastOneWarnBorderUI") and the announcement that the game goes on after a revival
// ("GameContinue").
class ResManager;

void RegisterRevivalTemplates(ResManager& res);
