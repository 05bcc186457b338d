#pragma once
// Bad data of the build: a table that does not parse or holds a value of the wrong kind. Loading stops
// with this, and the message says where to look: the file, the place inside it (a JSON pointer such as
// "/stageDatas/3/squareDatas"; empty for the document itself or when the text does not parse) and why.
#include <filesystem>
#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
public:
    DataError(std::filesystem::path file, std::string path, std::string reason);

    const std::filesystem::path& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string path_;
    std::string reason_;
};
