#pragma once

#include "content/base/BaseCheck.h"
#include "content/base/ThemeList.h"
#include "themes/BoardPicture.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class Connection;

// What the themes window does to its base, without a widget: reads the themes, a board and a
// question, and makes the host's changes through the content library the tool calls (play,
// rename, remove, export, sheet, check). Every call opens the base for itself and closes it
// before it returns, so the game may hold the same base meanwhile. Changes are each one
// transaction: a refusal throws Error (its text the library's, naming the base) and leaves
// the base as it was; after a change, changed() is emitted.
class ThemeDesk : public QObject
{
    Q_OBJECT

public:
    explicit ThemeDesk(QString basePath, QObject *parent = nullptr);

    const QString &basePath() const { return m_basePath; }

    QList<Content::ThemeSummary> themes() const;
    BoardPicture board(qint64 key) const;
    QuestionPicture question(qint64 id) const;

    // Each returns what it did, in a sentence for the host.
    QString play(qint64 key);
    QString rename(qint64 key, const QString &name);
    QString remove(const QList<qint64> &keys);
    // The question to ask before remove(keys): names each theme and what it holds.
    QString removalQuestion(const QList<Content::ThemeSummary> &themes) const;
    // Writes the themes of keys (every theme when none is) to out, in one file of the format
    // its suffix asks for, through the tool's export.
    QString exportTo(const QString &out, const QList<qint64> &keys);
    QString sheet(const QString &out, qint64 key);
    Content::CheckReport check() const;

signals:
    void changed();

private:
    // Runs work on the base opened for writing; errors name the base.
    template<typename Work>
    auto writing(Work work);

    QString m_basePath;
};
