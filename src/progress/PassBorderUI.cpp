#include "progress/PassBorderUI.h"

#include "engine/Application.h"

void PassBorderUI::OnClose() { engine::Application::Current().world().LoadScene(1); }
