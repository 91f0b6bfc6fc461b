#include "download/definitionfile.h"

#include "database/splitfields.h"
#include "platform/base/textfile.h"

std::optional<std::string> readDefinitionFile(
    const std::string& fileName,
    const std::function<void(const std::string& line, const std::vector<std::string>& fields)>& take,
    std::string* why)
{
    platform::TextIfstream in(fileName);
    if (why)
        *why = in.refusal();
    std::string first;
    if (!in.is_open())
        return std::nullopt;
    platform::readLine(in, first);
    if (in.bad() || (in.fail() && !in.eof()))
        return std::nullopt;
    std::string line;
    // Every round consumes a line, so the loop ends with the file; a last
    // line without a line end is one like any other.
    while (platform::readLineOrLast(in, line)) {
        const auto fields = splitFields(line, ",");
        if (!fields.empty())
            take(line, fields);
    }
    return first;
}
