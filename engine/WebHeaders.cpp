/*
 * Keeps header fields in a plain vector and finds them by a linear scan with SameName, so fields
 * stay in the order first set and lookups ignore ASCII case.
 */
#include "engine/WebHeaders.h"

#include <algorithm>

namespace engine {
namespace {

// Header names are ASCII tokens; the locale has no say in how they compare.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool WebHeaders::SameName(std::string_view a, std::string_view b) {
    // The size test must come first: this form of std::equal reads as many characters of b as a
    // has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

void WebHeaders::Set(std::string_view name, std::string_view value) {
    for (auto& [n, v] : fields_)
        if (SameName(n, name)) {
            v = value;
            return;
        }
    fields_.emplace_back(std::string(name), std::string(value));
}

bool WebHeaders::Remove(std::string_view name) {
    return std::erase_if(fields_, [name](const Field& f) { return SameName(f.first, name); }) > 0;
}

// The pointer leads into the vector, so a later Set or Remove may leave it dangling.
const std::string* WebHeaders::Find(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (SameName(n, name)) return &v;
    return nullptr;
}

std::string WebHeaders::Get(std::string_view name, std::string_view fallback) const {
    const std::string* v = Find(name);
    return v ? *v : std::string(fallback);
}

} // namespace engine
