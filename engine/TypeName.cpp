/*
 * Turns compiler type names into readable ones, first by demangling and then by cutting the result
 * down to its last component.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string SimpleTypeName(std::string_view qualified) {
    // Drop everything inside angle brackets first, so "::" inside template arguments cannot mislead.
    std::string flat;
    flat.reserve(qualified.size());
    int depth = 0;
    for (char c : qualified) {
        // Depth is counted because arguments nest: "a::Pool<b::C<int>>::Node" flattens to
        // "a::Pool::Node", which gives "Node". A stray '>' leaves it at 0.
        if (c == '<') ++depth;
        else if (c == '>') depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0) flat.push_back(c);
    }
    const size_t colon = flat.rfind("::");
    std::string simple = colon == std::string::npos ? flat : flat.substr(colon + 2);
    while (!simple.empty() && simple.back() == ' ') simple.pop_back();
    return simple;
}

} // namespace engine
