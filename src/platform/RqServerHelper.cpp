/*
 * Installs a fresh listener before requesting the switches, replacing any listener set earlier.
 */
#include "platform/RqServerHelper.h"

#include "platform/RqServerManager.h"

#include <memory>

void RqServerHelper::Login() {
    RqServerManager* server = RqServerManager::Instance();
    server->SetListener(std::make_shared<RqServerHelper>());
    server->RequestCustomData();
}
