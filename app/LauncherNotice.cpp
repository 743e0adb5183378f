/*
 * Passes the launcher's message on to the user once: the two paths are taken from the environment,
 * which is cleared, and a message box is queued if both were set.
 */
#include "app/LauncherNotice.h"

#include "platform/Conventions.h"

#include <QTimer>
#include <QWidget>

QString LauncherNotice::text(const QString &base, const QString &kept)
{
    // The two-argument arg() fills both places in one pass, so a path that itself contains %2
    // stays as it is.
    return QStringLiteral("Файл вашей базы вопросов оказался не базой данных (он пуст или повреждён):\n%1\n\n"
                          "Он сохранён без изменений под именем\n%2\n"
                          "а на его месте сделана новая база с примерами вопросов.")
        .arg(base, kept);
}

QString LauncherNotice::take()
{
    const QString base = qEnvironmentVariable(BaseVariable);
    const QString kept = qEnvironmentVariable(KeptVariable);
    qunsetenv(BaseVariable);
    qunsetenv(KeptVariable);
    // One path without the other gives no notice, though both variables are gone by now.
    if (base.isEmpty() || kept.isEmpty())
        return {};
    return text(base, kept);
}

void LauncherNotice::showWhenStarted(QWidget *window)
{
    const QString notice = take();
    if (notice.isEmpty())
        return;
    QTimer::singleShot(0, window, [notice] { showMessageBox(notice); });
}
