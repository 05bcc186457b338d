#pragma once
// Reading records of the build from JSON files.
//
// A record declares its fields once, right after the type:
//
//     struct TipsData {
//         int id = 0;
//         TipsKind kind = TipsKind::None;
//         std::vector<std::string> lines;
//     };
//     DATA_RECORD(TipsData, id, kind, lines)
//
// (DATA_RECORD_INTRUSIVE inside the class when fields are private). Fields are read in the order listed,
// a field missing from the file keeps its default, and a value of the wrong kind fails. Lists, maps,
// nested records and enums (as their numbers) come for free, and the same declaration writes the record
// back out (save records use it too). Whatever fails is turned into a DataError naming the file, the
// JSON path of the offending value and the reason.
//
// Reading is strict where nlohmann is lenient, because a data check that lets `true` or `1.5` through as
// an int misses exactly the typos authors make: an integer field takes only a whole number within the
// range of its type (a byte 0 to 255), a boolean only true or false, a text only a string, a fixed-size
// array exactly its number of values. An enum declared with DATA_ENUM takes only its listed values.
// Checks that need the whole record (a level's 81 cells) go in a member the reader calls after the
// fields:
//
//     void Validate(const nlohmann::json& json) const;   // JsonData::Fail / FailField on a problem
#include "framework/DataError.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The values an enumeration may take in a table (both included).
struct DataEnumRange {
    int64_t first;
    int64_t last;
};

// After an enum whose values run without gaps from First to Last: `DATA_ENUM(LIMIT, None, Step)`.
#define DATA_ENUM(Type, First, Last)                                                                        \
    constexpr DataEnumRange DataEnumRangeOf(Type) {                                                         \
        return {static_cast<int64_t>(Type::First), static_cast<int64_t>(Type::Last)};                       \
    }

#define DATA_RECORD_FROM(v1) ::JsonData::ReadField(nlohmann_json_j, #v1, nlohmann_json_t.v1, nlohmann_json_default_obj.v1);

// The writer is [[maybe_unused]]: a record in an unnamed namespace that is only ever read leaves it unused.
#define DATA_RECORD_BODY(Prefix, Type, ...)                                                                  \
    [[maybe_unused]] Prefix void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                              \
    }                                                                                                        \
    Prefix void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {                    \
        ::JsonData::ExpectObject(nlohmann_json_j);                                                           \
        const Type nlohmann_json_default_obj{};                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DATA_RECORD_FROM, __VA_ARGS__))                              \
        ::JsonData::ValidateRecord(nlohmann_json_j, nlohmann_json_t);                                        \
    }

#define DATA_RECORD(Type, ...) DATA_RECORD_BODY(inline, Type, __VA_ARGS__)
#define DATA_RECORD_INTRUSIVE(Type, ...) DATA_RECORD_BODY(friend, Type, __VA_ARGS__)

// A record without fields (a table that holds nothing yet): written as {}, read from any object.
#define DATA_EMPTY_RECORD(Type)                                                                              \
    inline void to_json(nlohmann::json& j, const Type&) { j = nlohmann::json::object(); }                  \
    inline void from_json(const nlohmann::json& j, Type& t) {                                                \
        ::JsonData::ExpectObject(j);                                                                         \
        ::JsonData::ValidateRecord(j, t);                                                                    \
    }

class JsonData {
public:
    // The document in `text`; a syntax error becomes a DataError naming `source` and the line and column.
    static nlohmann::json Parse(const std::string& text, const std::filesystem::path& source);

    // Starts reading and parsing `file` on a thread of its own, so that a table the first screen needs
    // is ready when it is first asked for, instead of the start waiting for it after the window has
    // opened. The next ReadFile of `file` in this application takes the result (or its error); nothing
    // else changes.
    static void Prefetch(const std::filesystem::path& file);

    // Fills `out` from `json` (which should come from Parse, so that failures know their path).
    template <class T>
    static void Read(const nlohmann::json& json, T& out, const std::filesystem::path& source) {
        try {
            Guarded([&] { json.get_to(out); });
        } catch (const nlohmann::json::exception& e) {
            throw ToDataError(e, source);
        }
        if (collecting_) collecting_->Flush(source);
    }

    // Fills `out` from the file. False when there is no such file (`out` untouched); a DataError when the
    // file cannot be read, does not parse or does not fit T.
    template <class T>
    static bool ReadFile(const std::filesystem::path& file, T& out) {
        try {
            nlohmann::json document;
            bool prefetched = false;
            if (!LoadDocument(file, document, prefetched)) return false;
            Read(document, out, file);
            if (prefetched) DiscardElsewhere(std::move(document));
        } catch (const DataError& e) {
            if (!collecting_) throw;
            collecting_->problems.push_back(e);
        }
        return true;
    }

    // Fills `out` from a record the game saved, as far as it can be read: a value that cannot be read
    // keeps what `out` held and comes back as a problem (its JSON path and the reason), every other value
    // is read. Only a document that is not such a value at all (a list where a record belongs, a text where
    // a number does: a problem of the document itself) throws that DataError.
    template <class T>
    static std::vector<DataError> ReadSalvaging(const nlohmann::json& json, T& out, const std::filesystem::path& source) {
        Collect collect;
        Read(json, out, source);
        for (DataError& p : collect.problems)
            if (p.path().empty()) throw std::move(p);
        return std::move(collect.problems);
    }

    // While one of these exists (on this thread), reading does not stop at the first bad value: each
    // problem is kept here, the value keeps its default and reading goes on with the next one, so that a
    // data check reports every problem of a file at once, and a saved record loses only what is bad.
    class Collect {
    public:
        Collect() : outer_(collecting_) { collecting_ = this; }
        ~Collect() { collecting_ = outer_; }
        Collect(const Collect&) = delete;
        Collect& operator=(const Collect&) = delete;

        std::vector<DataError> problems;

    private:
        friend class JsonData;
        void Flush(const std::filesystem::path& source);

        Collect* outer_;
        std::vector<std::string> pending_; // nlohmann's messages, until the file is known
    };

    // Splits one of nlohmann's messages ("[json.exception.type_error.302] (/a/0/b) type must be ...")
    // into the path and the reason.
    static DataError ToDataError(const nlohmann::json::exception& e, const std::filesystem::path& source);
    static DataError ToDataError(std::string message, const std::filesystem::path& source);

    // --- The strict reader (what DATA_RECORD expands to) ---------------------------------------------
    // Fails at `at`: the error carries the JSON path of `at`.
    [[noreturn]] static void Fail(const nlohmann::json& at, const std::string& reason);
    // Fails at `record`'s field `name`, or at `record` itself (naming the field) when it has none.
    [[noreturn]] static void FailField(const nlohmann::json& record, const char* name, const std::string& reason);
    static void ExpectObject(const nlohmann::json& j);
    static void ExpectArray(const nlohmann::json& j);

    template <class T>
    static void ReadField(const nlohmann::json& record, const char* name, T& out, const T& fallback) {
        const auto it = record.find(name);
        if (it == record.end()) out = fallback;
        else Guarded([&] { ReadValue(*it, out); });
    }

    template <class T>
    static void ReadValue(const nlohmann::json& j, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail(j, std::string("type must be boolean, but is ") + j.type_name());
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            const int64_t v = ReadInteger(j, Min<U>(), Max<U>());
            if constexpr (requires { DataEnumRangeOf(T{}); }) {
                constexpr DataEnumRange range = DataEnumRangeOf(T{});
                if (v < range.first || v > range.last)
                    Fail(j, "must be one of the values " + std::to_string(range.first) + " to " +
                                std::to_string(range.last) + ", but is " + std::to_string(v));
            }
            out = static_cast<T>(v);
        } else if constexpr (std::is_integral_v<T>) {
            out = static_cast<T>(ReadInteger(j, Min<T>(), Max<T>()));
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) Fail(j, std::string("type must be number, but is ") + j.type_name());
            out = j.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) Fail(j, std::string("type must be string, but is ") + j.type_name());
            out = j.get_ref<const std::string&>();
        } else if constexpr (IsVector<T>::value) {
            ExpectArray(j);
            T list;
            list.reserve(j.size());
            for (const nlohmann::json& e : j) {
                typename T::value_type v{};
                Guarded([&] { ReadValue(e, v); });
                list.push_back(std::move(v));
            }
            out = std::move(list);
        } else if constexpr (IsArray<T>::value) {
            ExpectArray(j);
            if (j.size() != std::tuple_size_v<T>)
                Fail(j, "must hold exactly " + std::to_string(std::tuple_size_v<T>) + " values, but holds " +
                            std::to_string(j.size()));
            for (size_t i = 0; i < out.size(); ++i) Guarded([&] { ReadValue(j[i], out[i]); });
        } else if constexpr (IsTextMap<T>::value) {
            ExpectObject(j);
            T map;
            for (const auto& item : j.items()) {
                typename T::mapped_type v{};
                Guarded([&] { ReadValue(item.value(), v); });
                map.emplace(item.key(), std::move(v));
            }
            out = std::move(map);
        } else {
            j.get_to(out); // records (strict through their own DATA_RECORD) and types with their own from_json
        }
    }

    template <class T>
    static void ValidateRecord(const nlohmann::json& j, const T& record) {
        if constexpr (requires { record.Validate(j); }) Guarded([&] { record.Validate(j); });
    }

private:
    static bool LoadText(const std::filesystem::path& file, std::string& text);
    // The parsed file: from Prefetch when it was started for `file` (`prefetched` is then set), else read
    // now. False when there is no such file; a DataError as LoadText and Parse throw.
    static bool LoadDocument(const std::filesystem::path& file, nlohmann::json& document, bool& prefetched);
    // Frees a document on a thread of its own. Taking apart a large table's tree of values costs more
    // than reading the table into its records; where the table was prefetched to spare the start, so is
    // this.
    static void DiscardElsewhere(nlohmann::json&& document);
    static int64_t ReadInteger(const nlohmann::json& j, int64_t min, int64_t max);

    // Runs `read`; while collecting, a failure inside it is kept and reading goes on.
    template <class F>
    static void Guarded(F&& read) {
        if (!collecting_) {
            read();
            return;
        }
        try {
            read();
        } catch (const nlohmann::json::exception& e) {
            collecting_->pending_.push_back(e.what());
        }
    }

    template <class T>
    static constexpr int64_t Min() {
        return static_cast<int64_t>(std::numeric_limits<T>::min());
    }
    template <class T>
    static constexpr int64_t Max() {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) return std::numeric_limits<int64_t>::max();
        else return static_cast<int64_t>(std::numeric_limits<T>::max());
    }

    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsArray : std::false_type {};
    template <class T, size_t N>
    struct IsArray<std::array<T, N>> : std::true_type {};
    template <class T>
    struct IsTextMap : std::false_type {};
    template <class V, class C, class A>
    struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};
    template <class V, class H, class E, class A>
    struct IsTextMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

    inline static thread_local Collect* collecting_ = nullptr;
};
