/*
 * Checks the expression evaluator with a table of texts that must give a number and a table that
 * must fail with a reason. Both loops also check that the different views of a result agree: ok(),
 * the bool conversion, error(), value() and ValueOr().
 */
#include "engine/Expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

struct Good {
    const char* text;
    Expression::Variables variables;
    double expected;
};

TEST(ExpressionTest, EvaluatesArithmetic) {
    // Operators of equal rank group from the left: 10 - 4 - 3 is 3, not 9, and 64 / 8 / 2 is 4,
    // not 16. Division is never whole-number division, so 7 / 2 is 3.5. A variable that the text
    // does not use is no error.
    const Good cases[] = {
        {"42", {}, 42},
        {"  7  ", {}, 7},
        {"1 + 2 * 3", {}, 7},
        {"(1 + 2) * 3", {}, 9},
        {"2 * (3 + 4) - 5", {}, 9},
        {"((2))", {}, 2},
        {"10 - 4 - 3", {}, 3},
        {"64 / 8 / 2", {}, 4},
        {"7 / 2", {}, 3.5},
        {"-3 + 5", {}, 2},
        {"-(2 + 3)", {}, -5},
        {"4 * -2", {}, -8},
        {"0.5 + 0.25", {}, 0.75},
        {"1.5e3 + 1", {}, 1501},
        {"10 + n * 2", {{"n", 5}}, 20},
        {"10 + n * 2", {{"n", 0}}, 10},
        {"(n - 1) * step + base", {{"n", 3}, {"step", 2.5}, {"base", 100}}, 105},
        {"-n", {{"n", 4}}, -4},
        {"level_2 * 2", {{"level_2", 1.25}}, 2.5},
        {"1 + 2", {{"unused", 9}}, 3},
    };
    for (const auto& c : cases) {
        const ExpressionResult r = Expression::Evaluate(c.text, c.variables);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error();
        EXPECT_TRUE(static_cast<bool>(r)) << c.text;
        EXPECT_TRUE(r.error().empty()) << c.text;
        EXPECT_DOUBLE_EQ(r.value(), c.expected) << c.text;
        EXPECT_DOUBLE_EQ(r.ValueOr(-999), c.expected) << c.text;
    }
}

struct Bad {
    const char* text;
    Expression::Variables variables;
    // Text the reason must contain, when a particular one is owed.
    const char* mentions;
};

TEST(ExpressionTest, BadTextGivesAnErrorWithAReason) {
    // A result that is not finite counts as an error, including the overflow of 1e308 * 10. In the
    // last three rows n is unknown too, yet the reason must name the badly named variable.
    const Bad cases[] = {
        {"", {}, "empty"},
        {"   ", {}, "empty"},
        {"1 +", {}, ""},
        {"* 2", {}, ""},
        {"(1 + 2", {}, "parenthes"},
        {"1 + 2)", {}, "parenthes"},
        {"2 * * 3", {}, ""},
        {"1 2", {}, ""},
        {"1.2.3", {}, ""},
        {"3 % 2", {}, ""},
        {"\"text\"", {}, ""},
        {"x", {}, "unknown variable \"x\""},
        {"n + m", {{"n", 1}}, "unknown variable \"m\""},
        {"N", {{"n", 1}}, "unknown variable \"N\""},
        {"1 / 0", {}, "finite"},
        {"0 / 0", {}, "finite"},
        {"1 / (n - 5)", {{"n", 5}}, "finite"},
        {"1e308 * 10", {}, "finite"},
        {"1, 2", {}, "values"},
        {"n", {{"1n", 1}}, "1n"},
        {"n", {{"", 1}}, "bad variable name"},
        {"n", {{"a b", 1}}, "a b"},
    };
    for (const auto& c : cases) {
        // Declared outside the macro, which runs its statement in a block of its own. It starts as
        // a success, so only the assigned result can satisfy the checks below.
        ExpressionResult r = ExpressionResult::Value(0);
        ASSERT_NO_THROW(r = Expression::Evaluate(c.text, c.variables)) << c.text;
        EXPECT_FALSE(r.ok()) << "\"" << c.text << "\" gave " << r.value();
        EXPECT_FALSE(static_cast<bool>(r)) << c.text;
        EXPECT_FALSE(r.error().empty()) << c.text;
        // An empty mentions is found in any string, so those rows only require that some reason is
        // given.
        EXPECT_NE(r.error().find(c.mentions), std::string::npos) << c.text << ": " << r.error();
        EXPECT_TRUE(std::isnan(r.value())) << c.text;
        EXPECT_EQ(r.ValueOr(-1), -1) << c.text;
    }
}

} // namespace
