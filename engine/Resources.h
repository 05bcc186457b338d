#pragma once
// The build's built-in resources: named factories that make an asset on its first load. Registrations
// belong to the running Application, so every run (and every test) starts with its own set. A loaded
// asset is kept and handed out again on later loads.
#include "engine/Application.h"
#include "engine/Asset.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Resources : public Service {
public:
    using Factory = std::function<std::shared_ptr<Asset>()>;

    explicit Resources(Application& app);

    // Replaces an earlier registration of the same name (and forgets what it had made).
    static void Register(const std::string& name, Factory factory);
    static bool Has(const std::string& name);
    // The asset registered as `name`, made on the first call; null when nothing is registered or the
    // factory gave nothing.
    static std::shared_ptr<Asset> Load(const std::string& name);

private:
    struct Entry {
        Factory factory;
        std::shared_ptr<Asset> made;
        bool loaded = false;
    };
    static Resources& Current();

    std::map<std::string, Entry> entries_;
};

} // namespace engine
