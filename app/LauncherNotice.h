#pragma once

#include <QString>

class QWidget;

// What the launcher tells the game through its environment at start-up: that the user's own
// base was no database, and under which name beside it its bytes were kept when a new base
// was made from the sample content. Normal starts carry neither variable and show nothing.
class LauncherNotice
{
public:
    // The variables the launcher sets: the base's path and where its old bytes are now.
    static constexpr const char *BaseVariable = "ZORVENGA_BROKEN_BASE";
    static constexpr const char *KeptVariable = "ZORVENGA_BROKEN_BASE_KEPT";

    // The notice's text for the two paths.
    static QString text(const QString &base, const QString &kept);

    // Takes the notice from the environment (empty when there is none) and clears the
    // variables, so that nothing the game starts inherits them.
    static QString take();

    // Shows the notice, if any, in the message box once the event loop runs, over `window`
    // (which is shown by then).
    static void showWhenStarted(QWidget *window);
};
