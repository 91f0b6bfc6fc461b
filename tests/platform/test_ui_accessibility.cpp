#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

bool hasRealInterface(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface && iface->isValid();
}

// Ends a test with no screen reader listening, as the tests run.
struct ReaderListening {
    ReaderListening() { QAccessible::setActive(true); }
    ~ReaderListening() { QAccessible::setActive(false); }
};

} // namespace

// Widgets built and shown while no screen reader listens carry no real
// interface; once one listens, each answers it as Qt's own interface does.
TEST(Accessibility, AReaderThatStartsListeningFindsEveryWidget)
{
    ASSERT_FALSE(QAccessible::isActive());
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Print"), &window);
    auto* label = new QLabel(QStringLiteral("Select:"), &window);
    auto* edit = new QLineEdit(QStringLiteral("0.5"), &window);
    window.show();
    label->setText(QStringLiteral("Annotations:"));
    EXPECT_FALSE(hasRealInterface(button));
    EXPECT_FALSE(hasRealInterface(label));

    const ReaderListening reader;
    ASSERT_TRUE(hasRealInterface(button));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::Button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QStringLiteral("Print"));
    ASSERT_TRUE(hasRealInterface(label));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), QStringLiteral("Annotations:"));
    ASSERT_TRUE(hasRealInterface(edit));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->role(), QAccessible::EditableText);
    // The window holds its controls for the reader to walk.
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
    ASSERT_TRUE(top && top->isValid());
    EXPECT_EQ(top->childCount(), 3);
    EXPECT_EQ(top->indexOfChild(QAccessible::queryAccessibleInterface(edit)), 2);

    auto* later = new QPushButton(QStringLiteral("Show"), &window);
    later->show();
    EXPECT_TRUE(hasRealInterface(later)); // made while the reader listens
}
