#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one kind of failure the program raises: a message for the user. Database and toolkit
// errors alike end the handler that met them and are shown in the error box.
class Error : public std::exception
{
public:
    explicit Error(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// "where: message": how every message names what it is about (a file, an entry, a table, a
// question) in front of it, the one place that puts the two together.
inline QString messageAt(const QString &where, const QString &message)
{
    return where + QStringLiteral(": ") + message;
}
