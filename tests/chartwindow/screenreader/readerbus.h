#pragma once
// The screen-reader side of the tests under tests/support/withscreenreaderbus.sh:
// the wait for Qt's accessibility bridge, and a reader's own connection to
// the screen-reader bus that calls the program's bridge as a screen reader
// does (AT-SPI), letting the program's messages through until it answers.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

class QWidget;

namespace readertest {

// Whether Qt's bridge found the screen-reader bus within the bound.
bool bridgeStarted();

class ReaderConnection {
public:
    ReaderConnection();
    ~ReaderConnection();
    ReaderConnection(const ReaderConnection&) = delete;
    ReaderConnection& operator=(const ReaderConnection&) = delete;

    bool connected() const { return bus_.isConnected() && !program_.isEmpty(); }
    // Calls method of the AT-SPI interface (its last name: "Action") on the
    // object at the bridge's path, or on the widget's object.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args = {});
    QDBusMessage call(QWidget* widget, const QString& interface, const QString& method, const QVariantList& args = {});
    // The path of the object's child at index, as the bridge gives it; empty
    // when it gives none.
    QString childPath(QWidget* widget, int index);
    // The index of the action the bridge offers under name, or -1.
    int actionIndex(const QString& path, const QString& name);
    int actionIndex(QWidget* widget, const QString& name);
    bool readsEnabled(const QString& path);
    bool readsEnabled(QWidget* widget);
    // The name the bridge gives the widget's object, which a reader speaks.
    QString spokenName(QWidget* widget);

private:
    // Calls method of the D-Bus interface named in full.
    QDBusMessage callNamed(const QString& path, const QString& interface, const QString& method,
                           const QVariantList& args);

    QDBusConnection bus_;
    QString program_; // the bridge's name on the bus
};

} // namespace readertest
