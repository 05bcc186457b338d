/*
 * Checks how JSON text becomes C++ records through JsonData, and how unusable values are reported
 * as DataError with a file, a path and a reason. Parse turns text into JSON and Read fills a
 * record declared with DATA_RECORD, throwing at the first problem. While a JsonData::Collect
 * object is alive, Read gathers problems instead, and ReadSalvaging returns them as a list unless
 * the top-level value itself is unusable. ReadFile does the same work from disk and may be served
 * by an earlier Prefetch of that file.
 */
#include "fixtures/TempDir.h"

#include "framework/DataError.h"
#include "framework/JsonData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Kind : int32_t { A = 0, B = 1, C = 2 };
// The two names are the lowest and highest accepted values, so B, lying between them, is allowed
// without being listed. The numbers 3 and -1 fall outside and are refused.
DATA_ENUM(Kind, A, C)
enum class Loose { X = 0 }; // declared without DATA_ENUM: any integer of its type

// Holds one member for each kind of value under test. The initial values matter: a field that is
// absent or unreadable keeps what the record held before reading.
struct Fields {
    int i = 0;
    uint8_t byte = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Kind kind = Kind::A;
    Loose loose = Loose::X;
    std::array<int, 3> three{};
    std::vector<int> list;
    std::map<std::string, int> named;
};
// The order of this list is the order in which fields are read and problems reported. The
// salvaging test relies on it: its text has "named" before "three", yet the problem in "three"
// comes first.
DATA_RECORD(Fields, i, byte, f, b, s, kind, loose, three, list, named)

struct Checked {
    int low = 0;
    int high = 0;
    // Runs once the fields are filled, and receives the JSON as well so that the error can point
    // at the place in the text. Equal bounds pass; low 2 with high 1 fails.
    void Validate(const nlohmann::json& json) const {
        if (low > high) JsonData::FailField(json, "high", "must not be below low");
    }
};
DATA_RECORD(Checked, low, high)

Fields ReadFields(const std::string& text) {
    Fields out;
    JsonData::Read(JsonData::Parse(text, "t.json"), out, "t.json");
    return out;
}

} // namespace

TEST(JsonDataTest, EachKindOfFieldTakesOnlyValuesOfItsKind) {
    struct Case {
        const char* field;
        const char* value;
        const char* reason; // nullptr: accepted as written
    };
    // The reasons are fragments searched for within the full message. The pairs sit on either side
    // of a limit: 2147483647 is accepted and 2147483648 refused, 255 accepted and 256 refused. A
    // whole value written with a decimal point, such as 3.0, is also refused for an integer field.
    const std::vector<Case> cases{
        {"i", "-3", nullptr},
        {"i", "2147483647", nullptr},
        {"i", "2147483648", "from -2147483648 to 2147483647, but is 2147483648"},
        {"i", "true", "type must be number, but is boolean"},
        {"i", "1.5", "must be a whole number, but is 1.5"},
        {"i", "3.0", "must be a whole number, but is 3.0"},
        {"i", "\"3\"", "type must be number, but is string"},
        {"i", "null", "type must be number, but is null"},
        {"byte", "255", nullptr},
        {"byte", "256", "from 0 to 255, but is 256"},
        {"byte", "-1", "from 0 to 255, but is -1"},
        {"f", "2", nullptr},
        {"f", "2.5", nullptr},
        {"f", "false", "type must be number, but is boolean"},
        {"b", "true", nullptr},
        {"b", "1", "type must be boolean, but is number"},
        {"b", "\"true\"", "type must be boolean, but is string"},
        {"s", "\"十\"", nullptr},
        {"s", "10", "type must be string, but is number"},
        {"kind", "2", nullptr},
        {"kind", "3", "must be one of the values 0 to 2, but is 3"},
        {"kind", "-1", "must be one of the values 0 to 2, but is -1"},
        {"kind", "1.0", "must be a whole number"},
        {"loose", "42", nullptr},
        {"loose", "true", "type must be number, but is boolean"},
        {"three", "[1, 2, 3]", nullptr},
        {"three", "[1, 2]", "must hold exactly 3 values, but holds 2"},
        {"three", "[1, 2, 3, 4]", "must hold exactly 3 values, but holds 4"},
        {"list", "[]", nullptr},
        {"list", "[1, 2]", nullptr},
        {"list", "{}", "type must be array, but is object"},
        {"named", "{\"a\": 1, \"b\": 2}", nullptr},
        {"named", "[1]", "type must be object, but is array"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("{\"") + c.field + "\": " + c.value + "}";
        SCOPED_TRACE(text);
        try {
            const Fields out = ReadFields(text);
            // An accepted value is checked by turning the whole record back into JSON and
            // comparing that one field with the original text. JSON numbers compare by value, so 2
            // read into the float field still equals 2.
            if (c.reason) ADD_FAILURE() << "accepted";
            else EXPECT_EQ(nlohmann::json(out)[c.field], nlohmann::json::parse(c.value)) << "read as written";
        } catch (const DataError& e) {
            if (!c.reason) ADD_FAILURE() << "refused: " << e.what();
            else {
                // The path has the form of a JSON pointer, so field "i" at the top level is
                // reported as "/i".
                EXPECT_EQ(e.path(), std::string("/") + c.field);
                EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
                EXPECT_EQ(e.file(), "t.json");
            }
        }
    }
}

TEST(JsonDataTest, ValuesInsideListsAndMapsAreJustAsStrictAndNameTheirPlace) {
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"list": [1, true]})", "/list/1"},
        {R"({"three": [1, 2, 3.5]})", "/three/2"},
        {R"({"named": {"a": 1, "b": "2"}})", "/named/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The result is dropped because the call is expected to throw. Reaching the next line
            // means that the bad element was let through.
            ReadFields(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.path(), c.path);
        }
    }
}

TEST(JsonDataTest, ARecordsOwnCheckRunsAfterItsFieldsAndNamesTheField) {
    Checked ok;
    JsonData::Read(JsonData::Parse(R"({"low": 1, "high": 1})", "c.json"), ok, "c.json");
    EXPECT_EQ(ok.high, 1);

    // Shows the two forms of the path. In the first text "high" is present, so the path leads to
    // it: "/0/high". In the second text {} passes with 0 and 0, then low 2 is compared with the
    // default high of 0; there is no "high" to point at, so the path stops at "/1" and the reason
    // carries the name.
    const struct {
        const char* text;
        const char* path;
        const char* reason;
    } cases[] = {
        {R"([{"low": 2, "high": 1}])", "/0/high", "must not be below low"},
        {R"([{}, {"low": 2}])", "/1", "high: must not be below low"}, // no such field: the record, naming it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Checked> out;
        try {
            JsonData::Read(JsonData::Parse(c.text, "c.json"), out, "c.json");
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_EQ(e.reason(), c.reason);
        }
    }
}

TEST(JsonDataTest, CollectingKeepsReadingAndGathersEveryProblemOfTheFileInOrder) {
    Fields out;
    std::vector<DataError> problems;
    {
        // The collector works for as long as this object lives, without being passed to Read. Its
        // problems are copied out before the block ends, since the list goes away with it.
        JsonData::Collect collect;
        JsonData::Read(JsonData::Parse(R"({"i": true, "byte": 7, "f": "x", "list": [1, 2.5, 3], "s": "kept"})", "t.json"),
                       out, "t.json");
        problems = collect.problems;
    }
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].path(), "/i");
    EXPECT_EQ(problems[1].path(), "/f");
    EXPECT_EQ(problems[2].path(), "/list/1");
    for (const DataError& e : problems) EXPECT_EQ(e.file(), "t.json");
    EXPECT_EQ(out.byte, 7);
    EXPECT_EQ(out.s, "kept");
    // The entry 2.5 is refused but not removed, since dropping it would move 3 to index 1. It
    // becomes 0, the default of int.
    EXPECT_EQ(out.list, (std::vector<int>{1, 0, 3})) << "a bad entry keeps its place with the default";

    // Once the collector is gone, reading stops at the first problem again.
    EXPECT_THROW(ReadFields(R"({"i": true})"), DataError);
}

TEST(JsonDataTest, ASavedRecordIsReadAsFarAsItCanBeAndOnlyANonRecordThrows) {
    Fields out;
    // 41 differs from the 0 of a fresh record, so a field that was left alone can be told from one
    // that was reset.
    out.i = 41;  // what the reader holds before: the default of the record it reads into
    out.s = "default";
    const std::vector<DataError> problems = JsonData::ReadSalvaging(
        JsonData::Parse(R"({"i": "five", "byte": 7, "s": "kept", "named": {"a": 1, "b": true}, "three": [1, 2]})",
                        "UserData"),
        out, "UserData");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].path(), "/i");
    EXPECT_EQ(problems[1].path(), "/three");
    EXPECT_EQ(problems[2].path(), "/named/b");
    EXPECT_EQ(out.i, 41) << "an unreadable field keeps what it held";
    EXPECT_EQ(out.byte, 7);
    EXPECT_EQ(out.s, "kept");
    // The bad entry "b" had no earlier value to keep, so it appears with 0, while "a" is read
    // normally.
    EXPECT_EQ(out.named, (std::map<std::string, int>{{"a", 1}, {"b", 0}}));
    // An array cannot fill a record even in part, so this is thrown rather than returned as a
    // problem.
    EXPECT_THROW(JsonData::ReadSalvaging(JsonData::Parse("[1]", "UserData"), out, "UserData"), DataError);

    // A value saved on its own (not a record) is read as well, and is a problem only when it is not one.
    int value = 5;
    // An empty list means that the value was read without problems.
    EXPECT_TRUE(JsonData::ReadSalvaging(JsonData::Parse("2", "kGameCenter"), value, "kGameCenter").empty());
    EXPECT_EQ(value, 2);
    EXPECT_THROW(JsonData::ReadSalvaging(JsonData::Parse(R"("two")", "kGameCenter"), value, "kGameCenter"), DataError);
}

// A table read ahead on its own thread reads exactly as one read when asked: the same values, the same
// "no such file", the same errors; and only once, so a later read sees the file as it is then.
TEST(JsonDataTest, APrefetchedFileReadsAsAFileReadWhenAsked) {
    TempDir dir;
    std::ofstream(dir / "good.json") << R"({"i": 7, "s": "seven", "list": [1, 2]})";
    std::ofstream(dir / "syntax.json") << R"({"i": 7,)";
    std::ofstream(dir / "field.json") << R"({"i": true})";
    // A directory with a file's name, so that a path which exists but is no file is compared as
    // well.
    std::filesystem::create_directories(dir / "folder.json");
    struct Outcome {
        bool found = false;
        std::string error;
        Fields fields;
    };
    // Reads one file into a fresh Outcome. A return value and an exception are both recorded, so
    // the two ways of reading can be compared whether they succeed, find nothing or fail.
    auto read = [](const std::filesystem::path& file, bool prefetched) {
        if (prefetched) JsonData::Prefetch(file);
        Outcome o;
        try {
            o.found = JsonData::ReadFile(file, o.fields);
        } catch (const DataError& e) {
            o.error = e.what();
        }
        return o;
    };
    for (const char* name : {"good.json", "syntax.json", "field.json", "folder.json", "absent.json"}) {
        SCOPED_TRACE(name);
        // The plain read comes first, while no prefetched copy of this file is waiting; otherwise
        // it could be served by the very mechanism it is meant to be compared with.
        const Outcome asked = read(dir / name, false), ahead = read(dir / name, true);
        EXPECT_EQ(ahead.found, asked.found);
        EXPECT_EQ(ahead.error, asked.error);
        EXPECT_EQ(ahead.fields.i, asked.fields.i);
        EXPECT_EQ(ahead.fields.s, asked.fields.s);
        EXPECT_EQ(ahead.fields.list, asked.fields.list);
    }
    // Equality alone would also hold if both ways failed alike, so one actual value is checked
    // too.
    EXPECT_EQ(read(dir / "good.json", true).fields.i, 7);

    // The first read uses up the prefetched content. The file is then rewritten with 8, and a
    // second read that still returned 7 would mean that the old content had been kept.
    JsonData::Prefetch(dir / "good.json");
    Fields first;
    ASSERT_TRUE(JsonData::ReadFile(dir / "good.json", first));
    std::ofstream(dir / "good.json", std::ios::trunc) << R"({"i": 8})";
    Fields second;
    ASSERT_TRUE(JsonData::ReadFile(dir / "good.json", second));
    EXPECT_EQ(second.i, 8) << "the read ahead is taken once";
}
