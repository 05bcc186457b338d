#pragma once
// Reading records of the build from JSON files.
//
// A record declares its fields once, right after the type:
//
//     struct SquareData {
//         int id = 0;
//         BottomType bottomType = BottomType::None;
//         std::vector<int> colors;
//     };
//     DATA_RECORD(SquareData, id, bottomType, colors)
//
// (DATA_RECORD_INTRUSIVE inside the class when fields are private). Fields are read in the order listed,
// a field missing from the file keeps its default, and a value of the wrong kind fails. Lists, maps,
// nested records and enums (as their numbers) come for free, and the same declaration writes the record
// back out (save records use it too). Whatever fails is turned into a DataError naming the file, the
// JSON path of the offending value and the reason.
#include "framework/DataError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#define DATA_RECORD(Type, ...) NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)
#define DATA_RECORD_INTRUSIVE(Type, ...) NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

class JsonData {
public:
    // The document in `text`; a syntax error becomes a DataError naming `source` and the line and column.
    static nlohmann::json Parse(const std::string& text, const std::filesystem::path& source);

    // Fills `out` from `json` (which should come from Parse, so that failures know their path).
    template <class T>
    static void Read(const nlohmann::json& json, T& out, const std::filesystem::path& source) {
        try {
            json.get_to(out);
        } catch (const nlohmann::json::exception& e) {
            throw ToDataError(e, source);
        }
    }

    // Fills `out` from the file. False when there is no such file (`out` untouched); a DataError when the
    // file cannot be read, does not parse or does not fit T.
    template <class T>
    static bool ReadFile(const std::filesystem::path& file, T& out) {
        std::string text;
        if (!LoadText(file, text)) return false;
        Read(Parse(text, file), out, file);
        return true;
    }

    // Splits one of nlohmann's messages ("[json.exception.type_error.302] (/a/0/b) type must be ...")
    // into the path and the reason.
    static DataError ToDataError(const nlohmann::json::exception& e, const std::filesystem::path& source);

private:
    static bool LoadText(const std::filesystem::path& file, std::string& text);
};
