/*
 * Makes one headless QGuiApplication unless one already exists; the statics keep it and its
 * arguments alive until the process exits.
 */
#include "tests/chartelements/guiapplication.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    // The overwrite flag 0 keeps any platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_chartelements";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}
