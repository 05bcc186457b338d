#pragma once
// The framework's own interface templates: "SingleMessageUI". Dialog classes register theirs next to
// their code, each under its class name, built with DialogLook.
class ResManager;

void RegisterDialogTemplates(ResManager& res);
