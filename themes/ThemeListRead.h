#pragma once

#include "content/base/ThemeList.h"

#include <QList>
#include <QObject>
#include <QString>

class QThread;
class ThemeDesk;

// The base's themes read off the window's thread, so that a large base, or one another
// program holds for a while, never freezes the window: start() begins a read, and read() or
// failed() tells its end on the window's thread. Asked again while a read runs, it reads
// once more after it and tells only that read, the one that saw the latest base.
// Destroying it waits for a read to end.
class ThemeListRead : public QObject
{
    Q_OBJECT

public:
    explicit ThemeListRead(const ThemeDesk &desk, QObject *parent = nullptr);
    ~ThemeListRead() override;

    void start();
    bool isReading() const { return m_thread != nullptr; }

signals:
    void read(const QList<Content::ThemeSummary> &themes);
    // The read's error, naming the base.
    void failed(const QString &message);

private:
    void begin();

    const ThemeDesk &m_desk;
    QThread *m_thread = nullptr; // owned; deleted when its read has ended
    bool m_again = false;
    QList<Content::ThemeSummary> m_themes;
    QString m_error;
};
