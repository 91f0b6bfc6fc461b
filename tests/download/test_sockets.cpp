// The socket layer the downloads run on: lookup, connect, send and receive
// against the loopback test server, each failure a failure and never a
// signal or a wait without end.

#include "platform/base/socket.h"
#include "platform/base/sockettesthooks.h"

#include "tests/support/testserver.h"
#include "tests/support/uiharness.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace kestrova::test;

namespace {

class Sockets : public ::testing::Test {
public:
    Sockets() { hooks.setTimeouts({2000, 2000, 300}); }

    // A socket connected to port 80 of localhost, which the hooks send to server.
    bool connectTo(TStreamSocket& socket, std::uint16_t port)
    {
        hooks.redirectPort80(port);
        THostInfoManager lookup;
        THostEntry* entry = nullptr;
        if (lookup.GetHostInfo(entry, "localhost") != platform::WINSOCK_NOERROR)
            return false;
        TINetSocketAddress peer;
        peer.SetAddress(AF_INET, htons(80), entry->GetNthINetAddress(0));
        return socket.CreateSocket() == platform::WINSOCK_NOERROR && socket.Connect(peer) == platform::WINSOCK_NOERROR;
    }

protected:
    platform::SocketTestHooks hooks;
};

TEST_F(Sockets, LookUpNamesAndRefuseNone)
{
    THostInfoManager lookup;
    THostEntry* entry = nullptr;
    ASSERT_EQ(lookup.GetHostInfo(entry, "localhost"), platform::WINSOCK_NOERROR);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetNthINetAddress(0), htonl(INADDR_LOOPBACK));
    EXPECT_EQ(entry->GetNthINetAddress(entry->GetAddressCount()), 0u);
    EXPECT_EQ(lookup.GetHostInfo(entry, ""), platform::WINSOCK_ERROR);
    EXPECT_EQ(entry, nullptr);
}

TEST_F(Sockets, ReadUntilThePeerCloses)
{
    TestServer server([](const std::string&, int) { return page("hello", 2); });
    TStreamSocket socket;
    ASSERT_TRUE(connectTo(socket, server.port()));
    ASSERT_EQ(socket.Write("GET / HTTP/1.0\n\n", 16), platform::WINSOCK_NOERROR);
    std::string received;
    char buffer[4];
    for (int round = 0; round < 20; ++round) {
        int count = sizeof buffer;
        ASSERT_EQ(socket.Read(buffer, count), platform::WINSOCK_NOERROR);
        if (count == 0)
            break;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    EXPECT_EQ(received, "hello");
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET / HTTP/1.0\n\n"});
}

TEST_F(Sockets, AConnectionRefusedFails)
{
    TStreamSocket socket;
    EXPECT_FALSE(connectTo(socket, closedPort()));
}

TEST_F(Sockets, AnUnopenedSocketFailsEveryStep)
{
    TStreamSocket socket;
    char buffer[4];
    int count = sizeof buffer;
    EXPECT_EQ(socket.Connect(TINetSocketAddress()), platform::WINSOCK_ERROR);
    EXPECT_EQ(socket.Write("x", 1), platform::WINSOCK_ERROR);
    EXPECT_EQ(socket.Read(buffer, count), platform::WINSOCK_ERROR);
    EXPECT_EQ(count, 0);
}

// Sends a request to server; its first receive must fail with nothing received.
void expectFailedReceive(Sockets& test, TStreamSocket& socket, TestServer& server)
{
    ASSERT_TRUE(test.connectTo(socket, server.port()));
    ASSERT_EQ(socket.Write("GET / HTTP/1.0\n\n", 16), platform::WINSOCK_NOERROR);
    char buffer[4];
    int count = sizeof buffer;
    EXPECT_EQ(socket.Read(buffer, count), platform::WINSOCK_ERROR);
    EXPECT_EQ(count, 0);
}

TEST_F(Sockets, ASilentPeerTimesOut)
{
    TestServer server([](const std::string&, int) { return Reply{Reply::Kind::Silent, "", 0}; });
    TStreamSocket socket;
    expectFailedReceive(*this, socket, server);
}

// Reads a trickled reply under watch until a receive fails or the reply
// ends, calling afterByte with what it has read after each byte; the bytes read.
std::string readUnder(Sockets& test, const platform::ExchangeWatch& watch, TestServer& server,
                      const std::function<void(const std::string&)>& afterByte)
{
    TStreamSocket socket;
    socket.SetWatch(&watch);
    EXPECT_TRUE(test.connectTo(socket, server.port()));
    EXPECT_EQ(socket.Write("GET / HTTP/1.0\n\n", 16), platform::WINSOCK_NOERROR);
    std::string received;
    char byte;
    for (int round = 0; round < 100; ++round) {
        int count = 1;
        if (socket.Read(&byte, count) != platform::WINSOCK_NOERROR || count == 0)
            break;
        received += byte;
        afterByte(received);
    }
    return received;
}

// Bytes every 5 ms: each comes well within the receive time-out, and sooner
// than a wait slice.
Reply fastTrickle(const std::string&, int) { return trickle("abcdefghijklmnopqrstuvwxyz", 5); }

// The receive time-out starts anew with every byte; only the whole
// exchange's deadline ends a trickle. The clock moves on 25 s after each
// byte: past the 60 s deadline after the third, though no receive waits
// anywhere near its 30 s.
TEST_F(Sockets, AWatchEndsATrickleAtItsDeadlineWhateverTheReceiveTimeOut)
{
    kestrova::test::UiHarness harness;
    TestServer server(fastTrickle);
    hooks.setTimeouts({2000, 2000, 30000, 60000});
    const platform::ExchangeWatch deadline;
    const auto moveOn = [&](const std::string&) { harness.advanceClock(std::chrono::seconds(25)); };
    EXPECT_EQ(readUnder(*this, deadline, server, moveOn), "abc");
    EXPECT_FALSE(deadline.stopped());
}

// A stop asked for while messages are handled ends the wait before the next
// byte is taken, though bytes keep arriving faster than any wait slice.
TEST_F(Sockets, AWatchStoppedWhileMessagesAreHandledTakesNoFurtherByte)
{
    kestrova::test::UiHarness harness;
    TestServer server(fastTrickle);
    hooks.setTimeouts({2000, 2000, 30000, 60000});
    bool stop = false;
    std::size_t receivedAtStop = 0;
    const platform::ExchangeWatch stoppable([&] { return stop; });
    const auto stopAtNextPump = [&](const std::string& received) {
        if (received == "ab")
            harness.atPump(1, [&] {
                stop = true;
                receivedAtStop = hooks.bytesReceived();
            });
    };
    EXPECT_EQ(readUnder(*this, stoppable, server, stopAtNextPump), "ab");
    EXPECT_TRUE(stoppable.stopped());
    EXPECT_EQ(hooks.bytesReceived(), receivedAtStop);
}

// At the program's own pace the waits let messages through at least every
// 20 ms, whether or not data is ready: with 20 ms passing between the bytes,
// every receive pumps.
TEST_F(Sockets, AWatchPumpsEvery20MsWhileBytesKeepArriving)
{
    kestrova::test::UiHarness harness;
    harness.pacePumpsAsTheProgramDoes();
    TestServer server(fastTrickle);
    hooks.setTimeouts({2000, 2000, 30000, 60000});
    const platform::ExchangeWatch watch;
    const int pumps = harness.pumpCount();
    int pumpsBeforeByte = pumps;
    int bytesWithoutPump = 0;
    const std::string received = readUnder(*this, watch, server, [&](const std::string&) {
        const int now = harness.pumpCount();
        bytesWithoutPump += now == pumpsBeforeByte;
        pumpsBeforeByte = now;
        harness.advanceClock(std::chrono::milliseconds(20));
    });
    EXPECT_EQ(received, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(bytesWithoutPump, 0);
    EXPECT_GE(harness.pumpCount() - pumps, static_cast<int>(received.size()));
}

TEST_F(Sockets, AResetFailsAndWritingAfterItRaisesNoSignal)
{
    TestServer server([](const std::string&, int) { return Reply{Reply::Kind::Reset, "", 0}; });
    TStreamSocket socket;
    expectFailedReceive(*this, socket, server);
    // The peer is gone: sending fails instead of ending the program.
    EXPECT_EQ(socket.Write("more", 4), platform::WINSOCK_ERROR);
}

} // namespace
