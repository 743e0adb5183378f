/*
 * Starts the application, builds and shows the windows, and queues the launcher's notice before
 * the event loop begins.
 */
#include "app/LauncherNotice.h"
#include "app/Program.h"
#include "game/Main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    setupApplication();
    Program program(QStringLiteral("base.mdb"));
    program.form1().show();
    LauncherNotice::showWhenStarted(&program.form1());
    return application.exec();
}
