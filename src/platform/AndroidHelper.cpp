/*
 * Picks the bridge for plugin calls and routes the plugin's callbacks to scene objects.
 * DeliverMessages takes the waiting messages from the bridge and passes them one by one to
 * Deliver, which matches root objects by name and logs what nobody takes.
 */
#include "platform/AndroidHelper.h"

#include "platform/DesktopPluginBridge.h"
#include "platform/PluginReceiver.h"

#include "engine/Application.h"
#include "engine/Log.h"

PluginBridge& AndroidHelper::Bridge() {
    if (PluginBridge* installed = bridge.Get().get()) return *installed;
    static DesktopPluginBridge desktop;
    return desktop;
}

void AndroidHelper::DeliverMessages() {
    for (const PluginMessage& message : Bridge().TakeMessages()) Deliver(message);
}

void AndroidHelper::Deliver(const PluginMessage& message) {
    bool known = false;
    // Only a root object by its exact name: a callback never reaches into an object's children.
    for (engine::GameObject* root : engine::Application::Current().world().RootObjects()) {
        if (root->name() != message.objectName) continue;
        // Each receiver is called before `known` is looked at, so one that accepts does not keep
        // the next from hearing the message.
        for (const auto& component : root->Components())
            if (auto* receiver = dynamic_cast<PluginReceiver*>(component.get()))
                known = receiver->OnPluginMessage(message.method, message.argument) || known;
        // Roots may share a name: the search goes on until one of them takes the message.
        if (known) return;
    }
    engine::Log::Warn("plugin callback {}.{} is not one the game takes; ignored", message.objectName, message.method);
}

void AndroidHelper::LogFailure(const std::string& className, const std::string& method, const PluginException& e) {
    engine::Log::Warn("plugin call {}.{} failed: {}", className, method, e.what());
}
