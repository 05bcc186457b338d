#pragma once
// Something the build ships and the registry finds by name: a template, a data table...
#include <string>

namespace engine {

class Asset {
public:
    Asset() = default;
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

private:
    std::string name_;
};

} // namespace engine
