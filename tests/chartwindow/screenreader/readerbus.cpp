#include "tests/chartwindow/screenreader/readerbus.h"

#include "tests/support/boundedwait.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusPendingCall>
#include <QWidget>

namespace readertest {
namespace {

using namespace std::chrono_literals;

const QString readerConnectionName = QStringLiteral("reader");
constexpr uint atspiStateEnabled = 8; // AtspiStateType

QString screenReaderBusAddress()
{
    QDBusMessage ask = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    QDBusMessage reply = QDBusConnection::sessionBus().call(ask);
    return reply.arguments().isEmpty() ? QString() : reply.arguments().front().toString();
}

QString pathOf(QWidget* widget)
{
    return "/org/a11y/atspi/accessible/" +
           QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
}

} // namespace

bool bridgeStarted()
{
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
    QDBusMessage message = QDBusMessage::createMethodCall(program_, pathOf(widget), "org.a11y.atspi." + interface, method);
    message.setArguments(args);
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

int ReaderConnection::actionIndex(QWidget* widget, const QString& name)
{
    const QDBusMessage reply = call(widget, "Action", "GetActions");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    const QDBusArgument actions = reply.arguments().front().value<QDBusArgument>();
    int found = -1;
    actions.beginArray();
    for (int index = 0; !actions.atEnd(); ++index) {
        QString actionName, description, keys;
        actions.beginStructure();
        actions >> actionName >> description >> keys;
        actions.endStructure();
        if (found < 0 && actionName.compare(name, Qt::CaseInsensitive) == 0)
            found = index;
    }
    actions.endArray();
    return found;
}

bool ReaderConnection::readsEnabled(QWidget* widget)
{
    const QDBusMessage reply = call(widget, "Accessible", "GetState");
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QDBusArgument words = reply.arguments().front().value<QDBusArgument>();
    QList<uint> states;
    words >> states;
    return !states.isEmpty() && (states.front() & (1u << atspiStateEnabled));
}

} // namespace readertest
