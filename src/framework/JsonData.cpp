#include "framework/JsonData.h"

#include <fstream>
#include <sstream>
#include <system_error>

nlohmann::json JsonData::Parse(const std::string& text, const std::filesystem::path& source) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ToDataError(e, source);
    }
}

DataError JsonData::ToDataError(const nlohmann::json::exception& e, const std::filesystem::path& source) {
    std::string message = e.what();
    // "[json.exception.<kind>.<id>] " says nothing a data author needs.
    if (!message.empty() && message.front() == '[')
        if (const size_t end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    // With JSON_DIAGNOSTICS the path of the failing value comes next, as "(/a/0/b) ".
    std::string path;
    if (!message.empty() && message.front() == '(')
        if (const size_t end = message.find(") "); end != std::string::npos) {
            path = message.substr(1, end - 1);
            message.erase(0, end + 2);
        }
    // A record given as something else than an object: say it the way the other type errors do.
    const std::string valueOnly = "cannot use value() with ";
    if (message.rfind(valueOnly, 0) == 0) message = "type must be object, but is " + message.substr(valueOnly.size());
    return DataError(source, path, message);
}

bool JsonData::LoadText(const std::filesystem::path& file, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file, "", "cannot be opened");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw DataError(file, "", "cannot be read");
    text = buffer.str();
    return true;
}
