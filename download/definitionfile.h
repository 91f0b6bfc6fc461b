#pragma once
// The reading shared by the download definition files: the first non-blank
// line, then every further line (the last one too when no line end follows
// it), split at ",".

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The first line, or nothing when the file cannot be read; each later line
// goes to take with its fields. `why`, when given, says why what stood at the
// file's place was refused (empty when the file opened or nothing was there).
std::optional<std::string> readDefinitionFile(
    const std::string& fileName,
    const std::function<void(const std::string& line, const std::vector<std::string>& fields)>& take,
    std::string* why = nullptr);
