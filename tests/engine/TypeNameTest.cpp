/*
 * Checks the two names a type can be given: the full one with its namespaces, and the short one
 * without namespaces, enclosing classes or template arguments. Types from several scopes go
 * through the templates first, then plain strings go through the text overload.
 */
#include "engine/TypeName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace outer::inner {
struct Leaf {};
template <class A, class B>
struct Pair {
    struct Nested {};
};
} // namespace outer::inner

struct GlobalThing {};

namespace {
struct Hidden {};
} // namespace

TEST(TypeNameTest, QualifiedNamesAreTheDemangledTypes) {
    EXPECT_EQ(engine::QualifiedTypeName<GlobalThing>(), "GlobalThing");
    EXPECT_EQ(engine::QualifiedTypeName<outer::inner::Leaf>(), "outer::inner::Leaf");
    EXPECT_EQ(engine::QualifiedTypeName<int>(), "int");
}

TEST(TypeNameTest, SimpleNamesDropNamespacesEnclosingClassesAndTemplateArguments) {
    EXPECT_EQ(engine::SimpleTypeName<GlobalThing>(), "GlobalThing");
    EXPECT_EQ(engine::SimpleTypeName<outer::inner::Leaf>(), "Leaf");
    EXPECT_EQ(engine::SimpleTypeName<Hidden>(), "Hidden");
    // The extra parentheses keep the macro from splitting its arguments at the comma between the
    // template arguments.
    EXPECT_EQ((engine::SimpleTypeName<outer::inner::Pair<outer::inner::Leaf, std::vector<int>>>()), "Pair");
    EXPECT_EQ((engine::SimpleTypeName<outer::inner::Pair<int, std::map<int, int>>::Nested>()), "Nested");
}

// Colons inside angle brackets must not count: cutting the third name at its last "::" would leave
// "R>>". Cutting the fourth at its first "<" would give C instead of D.
TEST(TypeNameTest, SimpleNameOfText) {
    struct Case {
        const char* qualified;
        const char* simple;
    };
    for (const Case& c : std::vector<Case>{
             {"A", "A"},
             {"a::b::C", "C"},
             {"a::C<x::Y, z::W<q::R>>", "C"},
             {"a::C<x::Y>::D", "D"},
             {"(anonymous namespace)::E", "E"},
         })
        EXPECT_EQ(engine::SimpleTypeName(std::string(c.qualified)), c.simple) << c.qualified;
}
