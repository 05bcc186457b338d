#pragma once
// Class names of C++ types as the game refers to them: registry entries, save keys and object names are
// built from them. The qualified name is the demangled type ("engine::Template", "Pool<int>"); the simple
// name drops namespaces, enclosing classes and template arguments ("Template", "Pool").
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// The demangled form of a mangled type name; the input itself when it cannot be demangled.
std::string DemangleTypeName(const char* mangled);
// "a::b::C<d::E>" -> "C"; "(anonymous namespace)::F" -> "F".
std::string SimpleTypeName(std::string_view qualified);

template <class T>
const std::string& QualifiedTypeName() {
    // Immutable for the program's life, so a plain static is fine here.
    static const std::string name = DemangleTypeName(typeid(T).name());
    return name;
}

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(QualifiedTypeName<T>());
    return name;
}

} // namespace engine
