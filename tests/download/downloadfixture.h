#pragma once
// The download tests' fixture: a temporary working directory holding the
// definition files, the user-interface harness, and the socket hooks that
// send port 80 to the test server with short time-outs.

#include "download/downloaddialog.h"
#include "platform/base/sockettesthooks.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "tests/support/tempdir.h"
#include "tests/support/testserver.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dltest {

using kestrova::test::closedPort;
using kestrova::test::control;
using kestrova::test::httpReply;
using kestrova::test::page;
using kestrova::test::Reply;
using kestrova::test::TestServer;
using kestrova::test::trickle;

// Lines joined with CR LF after each, as the program's text files hold them.
inline std::string crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

inline std::vector<std::string> itemsOf(TWindow& dialog, int id)
{
    auto& combo = control<TComboBox>(dialog, id);
    std::vector<std::string> items;
    for (int k = 0; k < combo.GetCount(); ++k)
        items.push_back(combo.GetString(k));
    return items;
}

inline int endResult(TWindow& dialog)
{
    return dialog.IsWindow() ? -1 : dynamic_cast<TDownloadDialog&>(dialog).endResult();
}

class DownloadTest : public ::testing::Test {
protected:
    DownloadTest() { hooks.setTimeouts({2000, 2000, 2000}); }

    void serve(TestServer::Responder respond)
    {
        server = std::make_unique<TestServer>(std::move(respond));
        hooks.redirectPort80(server->port());
    }
    void write(const std::string& name, const std::vector<std::string>& lines) const
    {
        kestrova::test::writeBytes(dir.file(name), crlf(lines));
    }
    std::string bytes(const std::string& name) const { return kestrova::test::readBytes(dir.file(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
    std::vector<std::string> requests() const { return server ? server->requests() : std::vector<std::string>{}; }
    // The message boxes shown, as "caption: text".
    std::vector<std::string> messages() const
    {
        std::vector<std::string> shown;
        for (const auto& box : harness.messageBoxes())
            shown.push_back(box.caption + ": " + box.text);
        return shown;
    }

    kestrova::test::TempDir dir;
    kestrova::test::UiHarness harness;
    platform::SocketTestHooks hooks;
    std::unique_ptr<TestServer> server;
};

} // namespace dltest
