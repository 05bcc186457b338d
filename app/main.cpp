#include "engine/Application.h"
int main() { engine::Application app; app.Step(1.0/60); return 0; }
