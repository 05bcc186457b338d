/*
 * Checks the tuning data in layers: the config record and its JSON names, the difficulty bands,
 * the values computed from a level, and last the table the game ships. A level is put in place of
 * {0} in an expression, and the result becomes a share, a number or a text. Broken expressions are
 * handled at two points: reading a table refuses them with a DataError that names the place, while
 * evaluating one in a record built in memory falls back to an unchanged share, 0 or an empty text.
 * The shipped-table tests depend on the game resources being registered before the config is used.
 */
#include "fixtures/AppFixture.h"

#include "GameResources.h"
#include "framework/DataError.h"
#include "framework/JsonData.h"
#include "play/ComputableString.h"
#include "play/GameConfig.h"
#include "play/GameDoubleValue.h"
#include "play/GameFloatValue.h"
#include "play/GameIntValue.h"
#include "play/GameVal.h"
#include "play/GameconfigDataService.h"
#include "play/RInt.h"
#include "play/RandomInt.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Params = ComputableString::Params;

// ---------------------------------------------------------------------------------------------------------
// The record and its table.

TEST(GameConfigRecordTest, ANewRecordHasTheDefaultsUnderTheTableNames) {
    // The whole object is compared, so a field added, renamed or given another default fails here
    // until this text is brought in line. Key order plays no part, as JSON objects compare by key.
    // Some keys and defaults differ in spelling, such as unlockBorderUI with "UnlockBorder", and
    // saved tables depend on the key.
    const auto expected = nlohmann::json::parse(R"({
        "NormalScore": 20, "FreeVideoGold": 500, "MaxEnergy": 7, "RecoverEnergy": 1, "NormalCostEnergy": -1,
        "RevivalTime": 30, "RecoverEnergyTime": 60.0, "percentA": 0, "topBlocksB": 0, "rotateC": 0,
        "blockCount": 0, "nineSquare": 0, "allCubeCount": 0, "smallD": 0, "newEffects": [], "timeFactor": 0,
        "stepFactor": 0, "onlineGold": 0, "onlineGoldTime": 0, "onlineGoldCount": 0, "onlineGoldAdd": 0,
        "consumeGoldForEnergy": 0, "getGoldForResultMutli": 0.0, "getEnergyForBuy": 0, "hardMode": [],
        "rotateCourseLevel": 0, "storageCourseLevel": 0, "hammerCourseLevel": 0, "nForNoCrush": 0,
        "beginBorder": "BeginBorder", "passBorder": "PassBorder", "revivalBorder": "RevivalBorder",
        "settingBorder": "SettingBorder", "failBorder": "FailBorder", "chooseBorder": "ChooseBorder",
        "pauseBorder": "PauseBorder", "freeGoldBorder": "FreeGoldBorder", "passStar": "PassStar",
        "noEnergyBorder": "NoEnergyBorder", "rewardBorder": "RewardBorder", "noItemBorder": "NoItemBorder",
        "unlockBorderUI": "UnlockBorder", "SingleMessage": "SingleMessage",
        "UserSecretBorderUI": "UserSecretBorder", "NoLimitEnergyBorderUI": "NoLimitEnergyBorder"
    })");
    // Value-initialised records are turned into JSON here, so the test covers the member defaults
    // and the writing of names together.
    EXPECT_EQ(nlohmann::json(GameConfig{}), expected);
    EXPECT_EQ(nlohmann::json(HardMode{}), nlohmann::json::parse(R"({"upLimit": 0, "downLimit": 0,
        "FirstExpression": 0, "percentA": 0, "percentAStr": "", "percentB": 0, "percentC": 0})"));
}

// Reading overlays the JSON on the record: a key that is absent leaves the member as it was. The
// second half checks that a wrong type is reported by its place in the table.
TEST(GameConfigRecordTest, ATableKeepsTheDefaultsOfWhatItLeavesOutAndNamesWhatItGetsWrong) {
    GameconfigDataService table;
    // The band leaves out FirstExpression, so the check further down can show that list entries
    // get their own defaults too, in this case CalculateType::Expression.
    JsonData::Read(JsonData::Parse(R"({"gameConfig": {"MaxEnergy": 5, "hardMode": [{"upLimit": 3, "downLimit": 4, "percentAStr": "{0}"}]}})", "t.json"),
                   table, "t.json");
    EXPECT_EQ(table.gameConfig.MaxEnergy, 5);
    EXPECT_EQ(table.gameConfig.FreeVideoGold, 500);
    EXPECT_EQ(table.gameConfig.passBorder, "PassBorder");
    ASSERT_EQ(table.gameConfig.hardMode.size(), 1u);
    EXPECT_EQ(table.gameConfig.hardMode[0].upLimit, 3);
    EXPECT_EQ(table.gameConfig.hardMode[0].FirstExpression, CalculateType::Expression);

    // The bad value sits two levels deep in a list, so the path has to be built up while reading.
    try {
        JsonData::Read(JsonData::Parse(R"({"gameConfig": {"hardMode": [{"upLimit": "one"}]}})", "t.json"), table,
                       "t.json");
        // Reached only when the read did not throw.
        FAIL() << "a band with a text for its first level was accepted";
    } catch (const DataError& e) {
        // The path is written like a JSON pointer, with list positions counted from 0, so the
        // first band is /0.
        EXPECT_EQ(e.path(), "/gameConfig/hardMode/0/upLimit");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Difficulty bands.

class HardModeTest : public AppFixture {};

// Arguments follow HardMode's member order, since the braces fill it by position. up is the lowest
// level of the band and down the highest, both included, so Band(1, 10, ...) covers levels 1 to
// 10.
HardMode Band(int up, int down, CalculateType how, int a, std::string aStr, int b, int c) {
    return HardMode{up, down, how, a, std::move(aStr), b, c};
}

// Bands may overlap, and the later one in the list wins. Level 4 is covered only by the first band
// and gets 90, 5, 70. Level 5 is covered by two and takes the second: 5 * 2 + 10 = 20, with 6 and
// 60. Level 21 lies in a gap and keeps all three start values.
TEST_F(HardModeTest, TheLastBandThatCoversTheLevelDecidesAndOtherLevelsKeepTheirShares) {
    GameConfig config;
    // The last three bands cover one level each and fail in different ways: bad syntax, division
    // by zero, and {1} where only the level is supplied as {0}. Their second and third shares are
    // still applied, so level 30 ends as 1, 7, 50.
    config.hardMode = {
        Band(1, 10, CalculateType::Value, 90, "{0} * 1000", 5, 70), // a number: the expression is ignored
        Band(5, 20, CalculateType::Expression, 0, "{0} * 2 + 10", 6, 60),
        Band(30, 30, CalculateType::Expression, 0, "2 * (", 7, 50),
        Band(40, 40, CalculateType::Expression, 0, "{0} / 0", 8, 40),
        Band(50, 50, CalculateType::Expression, 0, "{1}", 9, 30),
    };
    struct Case {
        int level;
        float first, second, third;
    };
    // Start values 1, 2, 3 stand for what the board already had.
    for (const Case c : {Case{0, 1, 2, 3}, Case{1, 90, 5, 70}, Case{4, 90, 5, 70}, Case{5, 20, 6, 60},
                         Case{7, 24, 6, 60}, Case{10, 30, 6, 60}, Case{20, 50, 6, 60}, Case{21, 1, 2, 3},
                         // An expression that cannot be evaluated leaves the first share alone (and is logged).
                         Case{30, 1, 7, 50}, Case{40, 1, 8, 40}, Case{50, 1, 9, 30}, Case{201, 1, 2, 3}}) {
        SCOPED_TRACE(c.level);
        float first = 1, second = 2, third = 3;
        // The shares are passed by reference and overwritten in place, so they must hold usable
        // values beforehand: a level outside the bands, or a failed expression, leaves them as
        // they are.
        config.ApplyHardMode(c.level, first, second, third);
        EXPECT_FLOAT_EQ(first, c.first);
        EXPECT_FLOAT_EQ(second, c.second);
        EXPECT_FLOAT_EQ(third, c.third);
    }
    // The message names the band's range, the raw expression and the level, which is enough to
    // find the entry in the table.
    EXPECT_TRUE(engine::LogCapture::Contains("band 30..30: expression \"2 * (\" gives no first share for level 30"));
}

// An error message that quoted a 100,000-character expression in full, perhaps once raw and once
// with the level filled in, would flood the log. The test bounds both the size and the repeats.
TEST_F(HardModeTest, ARunawayExpressionIsLoggedShortenedOncePerEvaluation) {
    GameConfig config;
    std::string runaway = "1 + ";
    while (runaway.size() < 100000) runaway += "{0} + ";
    config.hardMode = {Band(1, 1, CalculateType::Expression, 0, runaway, 0, 0)}; // ends in "+": malformed
    // Everything logged from here on is counted, so lines from set-up have to go first.
    engine::LogCapture::Clear();
    float first = 7, second = 0, third = 0;
    config.ApplyHardMode(1, first, second, third);
    // The start value 7 survives, as with other expressions that cannot be evaluated.
    EXPECT_FLOAT_EQ(first, 7);
    size_t logged = 0, mentions = 0;
    for (const std::string& line : engine::LogCapture::Lines()) {
        // Sums all captured lines, not just the one about the expression, so splitting the text
        // over several lines would not get under the limit.
        logged += line.size();
        // Looks for the start of the expression both with level 1 filled in and as written. The
        // condition adds 0 or 1 per line, so it counts lines and not occurrences within a line.
        mentions += line.find("1 + 1 + ") != std::string::npos || line.find("1 + {0} + ") != std::string::npos;
    }
    EXPECT_EQ(mentions, 1u) << "one line for the evaluation, naming the expression once";
    EXPECT_LT(logged, 600u);
    EXPECT_TRUE(engine::LogCapture::Contains(" characters)")) << "the length of what was left out";
}

// ---------------------------------------------------------------------------------------------------------
// Computed values.

class ComputedValueTest : public AppFixture {};

// A Number text is returned untouched, placeholders included; an Expression has its parameters
// filled in and is then evaluated. With 1.5 and 2, ({0} + {1}) * {0} gives 3.5 * 1.5 = 5.25.
TEST_F(ComputedValueTest, ComputableStringsAreLiteralsOrEvaluatedTemplates) {
    struct Case {
        ComputableStringType type;
        const char* value;
        Params params;
        const char* expected;
    };
    using T = ComputableStringType;
    // Some rows guard the substitution and the number format. A parameter of -3 in 10 - {0} must
    // give 13, so the two minus signs may not run together. 0 * -1 must print as 0, not -0. A
    // placeholder that is unclosed, not a number or beyond the supplied parameters makes the whole
    // result empty, not just its own part.
    for (const Case& c : std::vector<Case>{
             {T::Number, "12", {}, "12"},
             {T::Number, "{0} * 2", {"7"}, "{0} * 2"},
             {T::Expression, "{0} * 2 + 10", {"7"}, "24"},
             {T::Expression, "{0} / 2", {"7"}, "3.5"},
             {T::Expression, "({0} + {1}) * {0}", {"1.5", "2"}, "5.25"},
             {T::Expression, "10 - {0}", {"-3"}, "13"},
             {T::Expression, "1 / 3", {}, "0.3333333333333333"},
             {T::Expression, "0 * -1", {}, "0"},
             // Plain decimal, however large or small: never an exponent.
             {T::Expression, "{0} * 1000", {"100"}, "100000"},
             {T::Expression, "10 ^ 21", {}, "1000000000000000000000"},
             {T::Expression, "-{0} * 1000000", {"3"}, "-3000000"},
             {T::Expression, "1 / 1000000", {}, "0.000001"},
             {T::Expression, "{0} / 4", {"0.00001"}, "0.0000025"},
             {T::Expression, "", {"7"}, ""},
             {T::Number, "", {}, ""},
             // Whatever cannot be evaluated gives an empty text.
             {T::Expression, "{1} + 1", {"7"}, ""},
             {T::Expression, "{0", {"7"}, ""},
             {T::Expression, "{x}", {"7"}, ""},
             {T::Expression, "2 * (", {}, ""},
             {T::Expression, "{0} / 0", {"1"}, ""},
             {T::Expression, "level + 1", {}, ""},
         }) {
        SCOPED_TRACE(c.value);
        const ComputableString s{c.type, c.value};
        EXPECT_EQ(s.GetValue(c.params), c.expected);
        // The static form takes a pointer and must agree with the member for every row.
        EXPECT_EQ(ComputableString::GetValueString(&s, c.params), c.expected);
    }
    // Null is a permitted argument and reads as an empty text.
    EXPECT_EQ(ComputableString::GetValueString(nullptr, {"7"}), "");
    // The text form always evaluates.
    EXPECT_EQ(ComputableString::GetValueString(std::string("3 + 4"), {}), "7");
    // Extra braces are not an escape: the text does not evaluate, so the result is empty.
    EXPECT_EQ(ComputableString::GetValueString(std::string("{{{0}}}"), {"7"}), "");
}

// getMethod picks one source and the others are ignored. The fixed value is 5 in every row, so a 5
// in a computed or looked-up result would show that it had leaked through. A failed evaluation, a
// level missing from the list and an unknown method all give 0.
TEST_F(ComputedValueTest, LevelValuesAreFixedComputedOrLookedUp) {
    using M = GameValueGetMethod;
    struct Case {
        M method;
        int fixed;
        const char* expression;
        int lv;
        int expected;
    };
    // Level 3 appears twice and the first pair counts, giving 30 and not 99. Level 2 is absent,
    // and its neighbours are not used to fill it in: the result is 0.
    const std::vector<LvIntPair> table = {{1, 10}, {3, 30}, {3, 99}};
    // The last row casts 7 to the enum, a value outside the named methods. Its expression would
    // give 7 if evaluated, so the expected 0 shows that it is not.
    for (const Case c : {Case{M::Fixed, 5, "{0} * 100", 7, 5}, Case{M::Expression, 5, "{0} * 2 + 10", 7, 24},
                         Case{M::Expression, 5, "{0} / 2", 8, 4},
                         // A round result is an int however many zeros it has.
                         Case{M::Expression, 5, "{0} * 1000", 100, 100000},
                         Case{M::Expression, 5, "{0} * 100000", 1000, 100000000},
                         // 3.5 is no int, so the value is 0, not 3 or 4.
                         Case{M::Expression, 5, "{0} / 2", 7, 0}, Case{M::Expression, 5, "{0} +", 7, 0},
                         Case{M::DependLv, 5, "", 1, 10}, Case{M::DependLv, 5, "", 3, 30},
                         Case{M::DependLv, 5, "", 2, 0}, Case{static_cast<M>(7), 5, "{0}", 7, 0}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.expression << " lv " << c.lv);
        GameIntValue v;
        v.getMethod = c.method;
        v.fixedValue = c.fixed;
        v.expression = c.expression;
        v.lvValuePairs = table;
        EXPECT_EQ(v.GetValue(c.lv), c.expected);
    }

    // The same expression and level that give 0 as an int give 3.5 here, since a float can hold
    // the fraction.
    GameFloatValue f;
    f.getMethod = M::Expression;
    f.expression = "{0} / 2";
    EXPECT_FLOAT_EQ(f.GetValue(7), 3.5f);
    f.getMethod = M::DependLv;
    f.lvValuePairs = {{2, 0.25f}};
    EXPECT_FLOAT_EQ(f.GetValue(2), 0.25f);
    // Level 3 is not in the list, so the lookup gives 0 as it does for ints.
    EXPECT_FLOAT_EQ(f.GetValue(3), 0.0f);

    GameDoubleValue d;
    d.getMethod = M::Expression;
    d.expression = "{0} / 3";
    // A third has no exact binary form, so this checks that the result keeps double precision and
    // does not pass through a float.
    EXPECT_DOUBLE_EQ(d.GetValue(1), 1.0 / 3.0);
}

// Reading checks an expression only if its record would evaluate it, and refuses it only if it
// cannot work for a level at all. The path points at the expression itself, also when the value is
// nested, as in /max/expression.
TEST_F(ComputedValueTest, ABrokenExpressionInATableIsRefusedWhereItStands) {
    // Read as a table would hold them; `path` empty: the record is accepted.
    const auto read = [](auto record, const char* text) {
        // The record is a by-value copy, so each load starts from a fresh default and cannot be
        // affected by the case before it.
        JsonData::Read(JsonData::Parse(text, "v.json"), record, "v.json");
    };
    struct Case {
        const char* what;
        std::function<void(const char*)> load;
        const char* text;
        const char* path;
        const char* reason;
    };
    // These wrappers hide the record type, so that one table can hold cases for four different
    // records.
    const auto rint = [&](const char* t) { read(RInt{}, t); };
    const auto gint = [&](const char* t) { read(GameIntValue{}, t); };
    const auto gdouble = [&](const char* t) { read(GameDoubleValue{}, t); };
    const auto text = [&](const char* t) { read(ComputableString{}, t); };
    // 100 / ({0} - 1) divides by zero on level 1 but gives 100 on level 2, so it is accepted. Its
    // raw string needs the delimiter j because the text contains a closing bracket followed by a
    // quote, which would end a plain one. ComputableString may use {3}, as its caller decides how
    // many parameters there are; level values get the level alone.
    const std::vector<Case> cases{
        {"malformed", rint, R"({"value": {"getMethod": 1, "expression": "{0} *"}})", "/value/expression",
         "\"{0} *\" cannot be evaluated for a level: "},
        {"a parameter past the level", rint, R"({"isRandom": true, "max": {"getMethod": 1, "expression": "{1} + 1"}})",
         "/max/expression", "names a missing parameter"},
        {"zero divisor on every level", gint, R"({"getMethod": 1, "expression": "{0} / 0"})", "/expression",
         "not a finite number"},
        {"unknown name", gdouble, R"({"getMethod": 1, "expression": "level * 2"})", "/expression",
         "unknown variable \"level\""},
        {"template", text, R"({"type": 1, "value": "2 * ("})", "/value", "\"2 * (\" cannot be evaluated"},
        // Accepted: what fails only on some levels, what is never evaluated, any number of parameters.
        {"fails on level 1 only", gint, R"j({"getMethod": 1, "expression": "100 / ({0} - 1)"})j", "", ""},
        {"fixed", gint, R"({"getMethod": 0, "fixedValue": 3, "expression": "{0} *"})", "", ""},
        {"from the table", gdouble, R"({"getMethod": 2, "expression": "?"})", "", ""},
        {"a literal", text, R"({"type": 0, "value": "2 * ("})", "", ""},
        {"several parameters", text, R"({"type": 1, "value": "{0} + {3} * {1}"})", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.load(c.text);
            // Reached when nothing was thrown, which is right only for the cases with an empty
            // path.
            EXPECT_STREQ(c.path, "") << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "v.json");
            EXPECT_EQ(e.path(), c.path) << e.what();
            // Needed beside the path comparison: an error that carried an empty path would
            // otherwise match a case that should have been accepted.
            EXPECT_NE(std::string(c.path), "") << "refused: " << e.what();
            // Only a part of the reason is compared, leaving the rest of the wording free to
            // change.
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
}

// Each draw set is compared for equality, so it catches both a bound that is left out and a value
// outside the range.
TEST_F(ComputedValueTest, RandomRangesIncludeBothBounds) {
    GameIntValue two, four, lv, lvPlusOne;
    two.fixedValue = 2;
    four.fixedValue = 4;
    lv.getMethod = lvPlusOne.getMethod = GameValueGetMethod::Expression;
    lv.expression = "{0}";
    lvPlusOne.expression = "{0} + 1";

    // 500 draws make it practically impossible for an even draw to miss one of at most three
    // values: for two values the chance is about 2 in 2^500. Repeats collapse in the set.
    const auto draws = [](auto draw) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) seen.insert(draw());
        return seen;
    };
    // RInt's braces are filled in the order isRandom, value, min, max. The empty second entry is
    // the plain value, which a random RInt does not use.
    RInt r{true, {}, two, four};
    EXPECT_EQ(draws([&] { return r.GetValue(0); }), (std::set<int>{2, 3, 4}));
    // Bounds can depend on the level: for level 10 they become 10 and 11.
    r = RInt{true, {}, lv, lvPlusOne};
    EXPECT_EQ(draws([&] { return r.GetValue(10); }), (std::set<int>{10, 11}));
    // With isRandom off, the value is computed from the level, 10 + 1 = 11, and the bounds 2 and 4
    // have no effect.
    r = RInt{false, lvPlusOne, two, four};
    EXPECT_EQ(draws([&] { return r.GetValue(10); }), (std::set<int>{11}));
    // Equal bounds must give that one number, here 3 * 100000 = 300000, which also shows that
    // large computed bounds survive the way from text to int.
    GameIntValue big = lv;
    big.expression = "{0} * 100000";
    r = RInt{true, {}, big, big};
    EXPECT_EQ(draws([&] { return r.GetValue(3); }), (std::set<int>{300000}));

    // RandomInt holds plain ints and takes no level. Its value 9 lies outside 2 to 4, so using it
    // by mistake in random mode would show in the set.
    RandomInt ri;
    ri.isRandom = true;
    ri.min = 2;
    ri.max = 4;
    ri.value = 9;
    EXPECT_EQ(draws([&] { return ri.GetValue(); }), (std::set<int>{2, 3, 4}));
    ri.min = ri.max = 3;
    EXPECT_EQ(draws([&] { return ri.GetValue(); }), (std::set<int>{3}));
    ri.isRandom = false;
    EXPECT_EQ(ri.GetValue(), 9);
}

// SetValue compares with the current value and calls listeners only if it differs, so the second
// "a" is silent. Going back to an empty text is a change like any other.
TEST(GameValTest, ListenersHearChangesOnly) {
    GameVal<std::string> name;
    std::vector<std::string> heard;
    // Subscribing does not report the current value: the first entry heard is "a", not the initial
    // empty text.
    name.onValueChanged += [&](const std::string& v) { heard.push_back(v); };
    name.SetValue("a");
    name.SetValue("a");
    name.SetValue("b");
    name.SetValue("");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(name.Value(), "");
}

// ---------------------------------------------------------------------------------------------------------
// The shipped tuning table.

class ShippedGameConfigTest : public AppFixture {
protected:
    // The resources are registered after the base set-up and before the first config() call, since
    // the table these tests read comes from them.
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGameResources();
    }
    // Returns a reference into the shared service, not a copy, so a test that changed it would
    // change the config for other users of the instance.
    const GameConfig& config() { return GameconfigDataService::Instance().gameConfig; }
};

// Walks the levels one by one instead of comparing band edges, which finds gaps whatever order the
// bands are in and however they overlap.
TEST_F(ShippedGameConfigTest, DifficultyBandsCoverLevelsOneToTwoHundredWithSharesThatArePercentages) {
    // Stops at once if there are no bands, instead of reporting a gap for each of the 200 levels.
    ASSERT_FALSE(config().hardMode.empty()) << "the tuning table did not load";
    engine::LogCapture::Clear();
    bool someExpression = false;
    for (const HardMode& band : config().hardMode) someExpression |= band.FirstExpression == CalculateType::Expression;
    EXPECT_TRUE(someExpression) << "no band computes its first share from the level";

    for (int level = 1; level <= 200; ++level) {
        SCOPED_TRACE(level);
        int covering = 0;
        // Checks each band that covers the level, including one that a later band overrides, so a
        // bad share cannot hide behind an overlap.
        for (const HardMode& band : config().hardMode) {
            if (!band.Applies(level)) continue;
            ++covering;
            const auto share = band.FirstShare(level);
            // The share is optional and empty when its expression fails. The ASSERT keeps the
            // lines below from reading an empty one.
            ASSERT_TRUE(share.has_value());
            EXPECT_GE(*share, 0.0f);
            EXPECT_LE(*share, 100.0f);
        }
        EXPECT_GE(covering, 1) << "a gap in the bands";
        // -1 lies outside the accepted range, so a third share that was not written fails the
        // check below.
        float first = -1, second = -1, third = -1;
        config().ApplyHardMode(level, first, second, third);
        EXPECT_GE(third, 0.0f);
        EXPECT_LE(third, 100.0f);
    }
    EXPECT_FALSE(engine::LogCapture::Contains("gives no share"));
}

// These are relations the game needs rather than exact numbers, so the table can be retuned
// without touching the test.
TEST_F(ShippedGameConfigTest, LessonsEnergyAndEconomyAreSensible) {
    const GameConfig& c = config();
    // Level 1 is the first lesson of its own; the item lessons follow on three different early levels.
    const std::set<int> lessons = {c.rotateCourseLevel, c.storageCourseLevel, c.hammerCourseLevel};
    // A set drops duplicates, so a size of three proves that no two lessons share a level.
    EXPECT_EQ(lessons.size(), 3u);
    for (const int level : lessons) {
        EXPECT_GE(level, 2);
        EXPECT_LE(level, 10);
    }
    EXPECT_GE(c.MaxEnergy, 1);
    EXPECT_GE(c.RecoverEnergy, 1);
    // One recovery step may fill the bar but not exceed it.
    EXPECT_LE(c.RecoverEnergy, c.MaxEnergy);
    // The cost is stored as a negative change to the energy, so the next check negates it: a cost
    // of -1 needs a bar of at least 1.
    EXPECT_LT(c.NormalCostEnergy, 0);
    EXPECT_LE(-c.NormalCostEnergy, c.MaxEnergy) << "a full bar must pay for a level";
    EXPECT_GE(c.RecoverEnergyTime, 60.0f);
    EXPECT_GT(c.getEnergyForBuy, 0);
    EXPECT_GT(c.consumeGoldForEnergy, 0);
    EXPECT_GT(c.NormalScore, 0);
    EXPECT_GT(c.getGoldForResultMutli, 0.0f);
    EXPECT_GT(c.onlineGold, 0);
    EXPECT_GT(c.onlineGoldCount, 0);
    EXPECT_GT(c.onlineGoldTime, 0);
    EXPECT_GT(c.RevivalTime, 0);
}

// Counts through the enum by number, so it relies on the values running from 0 to Board2 without
// gaps. A type added after Board2 is not covered until the bound is moved.
TEST_F(ShippedGameConfigTest, EveryBoardElementHasAnIntroductionCard) {
    for (int t = 0; t <= static_cast<int>(NewEffectType::Board2); ++t) {
        SCOPED_TRACE(t);
        const NewEffect* card = GameconfigDataService::Instance().GetNewEffectItem(static_cast<NewEffectType>(t));
        // The lookup returns a pointer that may be null, so this has to stop the test before the
        // card is read.
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->itemType, static_cast<NewEffectType>(t));
        EXPECT_FALSE(card->name.empty());
        EXPECT_FALSE(card->info.empty());
    }
    // A service built on the spot has no cards, and the lookup answers with null instead of
    // throwing, so callers have to check the pointer.
    EXPECT_EQ(GameconfigDataService{}.GetNewEffectItem(NewEffectType::Gem), nullptr);
}

} // namespace
