#pragma once
// Small helpers for the quote database tests: a temporary working directory, a
// harness that fails on unexpected message boxes, and quote files as lines.

#include "tests/support/harness.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dbtest {

// Lines joined with CR LF after each, as the program's text files hold them.
inline std::string crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// A stored record: the text right-justified in 54 characters, then CR LF.
inline std::string record(const std::string& text) { return std::string(54 - text.size(), ' ') + text + "\r\n"; }

class DatabaseTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return dir.file(name); }
    std::string bytes(const std::string& name) const { return kestrova::test::readBytes(dir.file(name)); }
    void writeLines(const std::string& name, const std::vector<std::string>& lines) const
    {
        kestrova::test::writeBytes(dir.file(name), crlf(lines));
    }

    kestrova::test::TempDir dir;
    kestrova::test::Harness harness;
};

} // namespace dbtest
