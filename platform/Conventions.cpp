/*
 * Derives the program's title from its executable's name, shows its two modal boxes and turns a
 * handler's exceptions into the error box. Both boxes take their caption from applicationTitle(),
 * and runHandler() is the path from a thrown exception to showErrorBox(). Beeps go through one
 * process-wide hook, which is empty until it is set.
 */
#include "platform/Conventions.h"

#include "platform/Appearance.h"
#include "platform/ScreenCentredBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

QString applicationTitleFor(const QString &executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // Cutting at the first dot, not the last, drops every suffix: "QUIZ.v2.exe" becomes "QUIZ" and
    // then "Quiz". A name that begins with a dot gives an empty title.
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString applicationTitle()
{
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}

QString errorBoxText(const QString &message)
{
    // back() needs a character, so the empty check comes first. "Not found" and "Why?" gain a ".";
    // a message ending in "!" or ")" does not, as both come before "." in code.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showMessageBox(const QString &text)
{
    ScreenCentredBox box(QMessageBox::NoIcon, applicationTitle(), text);
    box.setObjectName(QStringLiteral("MessageBox"));
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Qt sizes a short message's box to its text, so narrow that the window frame's icon
    // and buttons leave no room for the caption: keep it wide enough to show the title.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int captionWidth = QFontMetrics(Appearance::fontOfPixelHeight(13, true)).horizontalAdvance(box.windowTitle());
        // The spacer takes a new last row across all columns and has no height, so it only widens
        // the box: a title 80 pixels wide asks for 200.
        grid->addItem(new QSpacerItem(captionWidth + 120, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (auto *buttons = box.findChild<QDialogButtonBox *>())
        buttons->setCenterButtons(true);
    box.exec();
}

void runHandler(const std::function<void()> &handler)
{
    // Anything thrown that is neither of these two types passes on to the caller.
    try {
        handler();
    } catch (const Error &error) {
        showErrorBox(error.message());
    } catch (const std::exception &error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

static std::function<void()> &beepHook()
{
    static std::function<void()> hook;
    return hook;
}

void beep()
{
    // A hook replaces the system beep; setting an empty function brings it back.
    if (beepHook())
        beepHook()();
    else
        QApplication::beep();
}

void setBeepHook(std::function<void()> hook)
{
    beepHook() = std::move(hook);
}
