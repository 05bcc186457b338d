/*
 * Builds the exception's message from the same three parts it stores.
 */
#include "framework/DataError.h"

namespace {

std::string Describe(const std::filesystem::path& file, const std::string& path, const std::string& reason) {
    std::string text = file.string();
    if (!path.empty()) text += " at " + path;
    return text + ": " + reason;
}

} // namespace

// The base is initialised first, so Describe reads the arguments before they are moved from.
DataError::DataError(std::filesystem::path file, std::string path, std::string reason)
    : std::runtime_error(Describe(file, path, reason)),
      file_(std::move(file)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}
