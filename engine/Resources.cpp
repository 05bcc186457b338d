/*
 * Keeps named asset factories in the current application's service and runs each on its first
 * Load.
 */
#include "engine/Resources.h"

namespace engine {

Resources::Resources(Application& app) { (void)app; }

Resources& Resources::Current() { return Application::Current().GetService<Resources>(); }

void Resources::Register(const std::string& name, Factory factory) {
    Current().entries_[name] = Entry{std::move(factory), nullptr, false};
}

bool Resources::Has(const std::string& name) { return Current().entries_.count(name) != 0; }

std::shared_ptr<Asset> Resources::Load(const std::string& name) {
    auto& entries = Current().entries_;
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    Entry& e = it->second; // map nodes stay put, even if the factory loads or registers others
    if (!e.loaded) {
        // Copied because the factory may register its own name again, replacing e.factory while it
        // runs.
        const Factory f = e.factory;
        e.made = f ? f() : nullptr;
        // A null result counts as loaded and isn't retried; a throwing factory is.
        e.loaded = true;
    }
    return e.made;
}

} // namespace engine
