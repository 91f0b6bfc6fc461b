/*
 * Implements the reader side of the screen-reader tests. The constructor asks the session bus for
 * the accessibility bus address, opens its own connection there, and takes the bridge's name from
 * Qt's "a11y" connection. Every call goes through callNamed, which sends asynchronously and
 * processes Qt events until the reply arrives, because the bridge that answers runs in this same
 * program. Widget overloads turn a widget into the bridge's object path via QAccessible::uniqueId,
 * and replies are unpacked with QDBusArgument.
 */
#include "tests/chartwindow/screenreader/readerbus.h"

#include "tests/support/boundedwait.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QWidget>

namespace readertest {
namespace {

using namespace std::chrono_literals;

// The destructor disconnects by this same name.
const QString readerConnectionName = QStringLiteral("reader");
// The bit index tested in the first word of GetState's reply, as 1u << 8.
constexpr uint atspiStateEnabled = 8; // AtspiStateType

QString screenReaderBusAddress()
{
    QDBusMessage ask = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    QDBusMessage reply = QDBusConnection::sessionBus().call(ask);
    // Empty when the reply carries no arguments, as an error reply does.
    return reply.arguments().isEmpty() ? QString() : reply.arguments().front().toString();
}

QString pathOf(QWidget* widget)
{
    // The bridge's object path, made from the widget's accessible unique id.
    return "/org/a11y/atspi/accessible/" +
           QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
}

} // namespace

bool bridgeStarted()
{
    // Events are processed on each check so the bridge can pick up the bus, for up to 60 seconds.
    return kestrova::test::eventually(
        [] {
            QApplication::processEvents();
            return QAccessible::isActive();
        },
        60s);
}

// Qt's bridge keeps its connection under the name "a11y".
ReaderConnection::ReaderConnection()
    : bus_(QDBusConnection::connectToBus(screenReaderBusAddress(), readerConnectionName)),
      program_(QDBusConnection(QStringLiteral("a11y")).baseService())
{
}

ReaderConnection::~ReaderConnection() { QDBusConnection::disconnectFromBus(readerConnectionName); }

QDBusMessage ReaderConnection::call(QWidget* widget, const QString& interface, const QString& method,
                                    const QVariantList& args)
{
    return call(pathOf(widget), interface, method, args);
}

QString ReaderConnection::childPath(QWidget* widget, int index)
{
    // GetChildAtIndex answers with a (service, object path) structure; only the path is kept.
    const QDBusMessage reply = call(widget, "Accessible", "GetChildAtIndex", {index});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QDBusArgument reference = reply.arguments().front().value<QDBusArgument>();
    QString service;
    QDBusObjectPath path;
    reference.beginStructure();
    // Fields must be read in the structure's order: service, then path.
    reference >> service >> path;
    reference.endStructure();
    return path.path();
}

QDBusMessage ReaderConnection::call(const QString& path, const QString& interface, const QString& method,
                                    const QVariantList& args)
{
    // The short interface name gets the AT-SPI prefix, so "Action" becomes
    // "org.a11y.atspi.Action".
    return callNamed(path, "org.a11y.atspi." + interface, method, args);
}

QString ReaderConnection::spokenName(QWidget* widget)
{
    const QDBusMessage reply = callNamed(pathOf(widget), "org.freedesktop.DBus.Properties", "Get",
                                         {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QStringLiteral("(no answer)");
    return reply.arguments().front().value<QDBusVariant>().variant().toString();
}

QDBusMessage ReaderConnection::callNamed(const QString& path, const QString& interface, const QString& method,
                                         const QVariantList& args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(program_, path, interface, method);
    message.setArguments(args);
    // An asynchronous call is used because a blocking call would stall the thread whose event
    // processing has to produce the answer.
    QDBusPendingCall pending = bus_.asyncCall(message);
    EXPECT_TRUE(kestrova::test::eventually(
        [&] {
            QApplication::processEvents();
            return pending.isFinished();
        },
        60s))
        << "no answer to " << method.toStdString();
    return pending.reply();
}

int ReaderConnection::actionIndex(QWidget* widget, const QString& name) { return actionIndex(pathOf(widget), name); }

int ReaderConnection::actionIndex(const QString& path, const QString& name)
{
    const QDBusMessage reply = call(path, "Action", "GetActions");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    // GetActions answers with an array of (name, description, keys) structures; an action's index
    // is its position in that array.
    const QDBusArgument actions = reply.arguments().front().value<QDBusArgument>();
    int found = -1;
    actions.beginArray();
    // The loop reads to the end even after a match, consuming the whole array. For example, with
    // actions "Press" and "SetFocus", the name "press" gives 0.
    for (int index = 0; !actions.atEnd(); ++index) {
        QString actionName, description, keys;
        actions.beginStructure();
        actions >> actionName >> description >> keys;
        actions.endStructure();
        // found < 0 keeps only the first case-insensitive match.
        if (found < 0 && actionName.compare(name, Qt::CaseInsensitive) == 0)
            found = index;
    }
    actions.endArray();
    return found;
}

bool ReaderConnection::readsEnabled(QWidget* widget) { return readsEnabled(pathOf(widget)); }

bool ReaderConnection::readsEnabled(const QString& path)
{
    const QDBusMessage reply = call(path, "Accessible", "GetState");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QDBusArgument words = reply.arguments().front().value<QDBusArgument>();
    QList<uint> states;
    words >> states;
    // Only the first state word is checked; an empty list or a failed reply reads as not enabled.
    return !states.isEmpty() && (states.front() & (1u << atspiStateEnabled));
}

} // namespace readertest
