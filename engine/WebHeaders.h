#pragma once
// HTTP header fields by name. Names compare without regard to letter case, as HTTP says they do; setting
// a name that is already present replaces its value, so of repeated fields the last one stays.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    void Set(std::string_view name, std::string_view value);
    bool Remove(std::string_view name);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The value, or null when the field is absent.
    const std::string* Find(std::string_view name) const;
    // The value, or `fallback` when the field is absent.
    std::string Get(std::string_view name, std::string_view fallback = {}) const;

    // In the order first set; each name keeps the letter case it was first set with.
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }
    size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }

    static bool SameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

} // namespace engine
