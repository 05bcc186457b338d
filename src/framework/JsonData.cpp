#include "framework/JsonData.h"

#include "engine/AppStatic.h"
#include "engine/DataFile.h"

#include <future>
#include <memory>
#include <vector>

namespace {

// A file being read on its own thread. `found` false: there is no such file.
struct Prefetched {
    std::filesystem::path file;
    std::future<std::pair<bool, nlohmann::json>> result;
};

// Waited for (and thrown away) with the application that started them.
engine::AppStatic<std::vector<std::shared_ptr<Prefetched>>> g_prefetched;
engine::AppStatic<std::vector<std::shared_ptr<std::future<void>>>> g_discards;

} // namespace

void JsonData::Prefetch(const std::filesystem::path& file) {
    // The index is asked here, on the application's thread; the worker only reads and parses.
    const bool mayExist = engine::DataFile::MayExist(file);
    auto p = std::make_shared<Prefetched>();
    p->file = file;
    p->result = std::async(std::launch::async, [file, mayExist]() -> std::pair<bool, nlohmann::json> {
        struct EndOfThread {
            ~EndOfThread() { engine::DataFile::EndWorkerThread(); }
        } endOfThread;
        if (!mayExist) return {false, {}};
        engine::DataFile::Result read = engine::DataFile::ReadUnindexed(file);
        if (read.status == engine::DataFile::Status::Missing) return {false, {}};
        if (read.status == engine::DataFile::Status::Folder) throw DataError(file, "", "is a folder, not a table file");
        if (!read) throw DataError(file, "", read.error);
        return {true, Parse(read.bytes, file)};
    });
    g_prefetched->push_back(std::move(p));
}

bool JsonData::LoadDocument(const std::filesystem::path& file, nlohmann::json& document, bool& prefetched) {
    prefetched = false;
    auto& pending = g_prefetched.Get();
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if ((*it)->file != file) continue;
        const std::shared_ptr<Prefetched> p = *it;
        pending.erase(it);
        auto [found, parsed] = p->result.get(); // rethrows what the worker threw
        if (!found) return false;
        document = std::move(parsed);
        prefetched = true;
        return true;
    }
    std::string text;
    if (!LoadText(file, text)) return false;
    document = Parse(text, file);
    return true;
}

void JsonData::DiscardElsewhere(nlohmann::json&& document) {
    // The values are freed inside the task: its callable itself may be destroyed back on this thread.
    g_discards->push_back(std::make_shared<std::future<void>>(
        std::async(std::launch::async, [d = std::move(document)]() mutable { d = nullptr; })));
}

nlohmann::json JsonData::Parse(const std::string& text, const std::filesystem::path& source) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ToDataError(e, source);
    }
}

DataError JsonData::ToDataError(const nlohmann::json::exception& e, const std::filesystem::path& source) {
    return ToDataError(std::string(e.what()), source);
}

DataError JsonData::ToDataError(std::string message, const std::filesystem::path& source) {
    // "[json.exception.<kind>.<id>] " says nothing a data author needs.
    if (!message.empty() && message.front() == '[')
        if (const size_t end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    // With JSON_DIAGNOSTICS the path of the failing value comes next, as "(/a/0/b) ".
    std::string path;
    if (!message.empty() && message.front() == '(')
        if (const size_t end = message.find(") "); end != std::string::npos) {
            // For "(/a/0/b) " the closing bracket is at index 7, so the 6 characters after the
            // opening one are taken: "/a/0/b".
            path = message.substr(1, end - 1);
            message.erase(0, end + 2);
        }
    // A record given as something else than an object: say it the way the other type errors do.
    const std::string valueOnly = "cannot use value() with ";
    // Turns "cannot use value() with number" into "type must be object, but is number".
    if (message.rfind(valueOnly, 0) == 0) message = "type must be object, but is " + message.substr(valueOnly.size());
    return DataError(source, path, message);
}

void JsonData::Collect::Flush(const std::filesystem::path& source) {
    for (std::string& m : pending_) problems.push_back(ToDataError(std::move(m), source));
    // Without this the next file read would report the same problems again under its own name.
    pending_.clear();
}

void JsonData::Fail(const nlohmann::json& at, const std::string& reason) {
    // Passing &at lets nlohmann put the path into the message when JSON_DIAGNOSTICS is on;
    // ToDataError strips the prefix holding the 302.
    throw nlohmann::json::type_error::create(302, reason, &at);
}

void JsonData::FailField(const nlohmann::json& record, const char* name, const std::string& reason) {
    if (record.is_object())
        if (const auto it = record.find(name); it != record.end()) Fail(*it, reason);
    // With no such field the path can only point at the record, so the reason has to name the
    // field.
    Fail(record, std::string(name) + ": " + reason);
}

void JsonData::ExpectObject(const nlohmann::json& j) {
    if (!j.is_object()) Fail(j, std::string("type must be object, but is ") + j.type_name());
}

void JsonData::ExpectArray(const nlohmann::json& j) {
    if (!j.is_array()) Fail(j, std::string("type must be array, but is ") + j.type_name());
}

// Returns j as an integer within min and max, or throws through Fail. For a byte field, 300 fails
// with "must be a whole number from 0 to 255, but is 300".
int64_t JsonData::ReadInteger(const nlohmann::json& j, int64_t min, int64_t max) {
    const auto outOfRange = [&](const std::string& value) {
        Fail(j, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", but is " +
                    value);
    };
    // Tested first because is_number_integer() is also true for unsigned values, and one above the
    // int64_t maximum would wrap in the signed branch.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        // Checking max alone is enough: the callers pass a type's lowest value as min, which is
        // never above 0.
        if (u > static_cast<uint64_t>(max)) outOfRange(std::to_string(u));
        return static_cast<int64_t>(u);
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < min || v > max) outOfRange(std::to_string(v));
        return v;
    }
    // nlohmann would quietly take 1.5 as 1 and true as 1.
    if (j.is_number_float()) Fail(j, "must be a whole number, but is " + j.dump());
    Fail(j, std::string("type must be number, but is ") + j.type_name());
}

bool JsonData::LoadText(const std::filesystem::path& file, std::string& text) {
    // Through the engine's reader: on a phone the tables are assets inside the package.
    engine::DataFile::Result read = engine::DataFile::Read(file);
    if (read.status == engine::DataFile::Status::Missing) return false;
    if (read.status == engine::DataFile::Status::Folder) throw DataError(file, "", "is a folder, not a table file");
    if (!read) throw DataError(file, "", read.error);
    text = std::move(read.bytes);
    return true;
}
