#pragma once

// Content sources made by the tests: quiz packages built with libzip, files as bytes, and
// runs of the content tool as a program.

#include "EnglishTexts.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <zip.h>

namespace ContentFiles {

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The real sample files lie beside the checkout, in ../shared/fixtures; a clone on its own has
// none. Every fault a case over them guards has a case over a file made in the test too.
inline QString fixture(const QString &relative)
{
    return QStringLiteral(ZORVENGA_FIXTURES "/") + relative;
}

inline bool haveFixtures()
{
    return QFileInfo(QStringLiteral(ZORVENGA_FIXTURES)).isDir();
}

// Skips the test function (or the current row) that reads the real sample files when they are
// not there.
#define SKIP_WITHOUT_FIXTURES()                                                                    \
    do {                                                                                           \
        if (!ContentFiles::haveFixtures())                                                         \
            QSKIP("the real sample files are not beside this checkout: no folder " ZORVENGA_FIXTURES); \
    } while (false)

using Entries = QList<std::pair<QString, QByteArray>>;

// A ZIP archive of the entries, deflated, as bytes.
inline QByteArray zipOf(const Entries &entries)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("made.zip")));
    int error = 0;
    zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const auto &[name, bytes] : entries) {
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return {};
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    // The buffers must live until the archive is written, which they do: entries is const&.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    return fileBytes(dir.filePath(QStringLiteral("made.zip")));
}

// A version 5 content.xml whose one round ("Р1") holds the given themes' XML.
inline QByteArray packageXml(const QString &themes, const QString &packageName = QStringLiteral("Пакет"))
{
    return QStringLiteral("\uFEFF<?xml version=\"1.0\" encoding=\"utf-8\"?><package name=\"%1\" version=\"5\" "
                          "xmlns=\"https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd\"><rounds>"
                          "<round name=\"Р1\"><themes>%2</themes></round></rounds></package>")
        .arg(packageName, themes).toUtf8();
}

// One version 5 question of text.
inline QString textQuestion(const QString &price, const QString &text, const QString &answer)
{
    return QStringLiteral("<question price=\"%1\"><params><param name=\"question\" type=\"content\"><item>%2</item>"
                          "</param></params><right><answer>%3</answer></right></question>")
        .arg(price, text, answer);
}

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs zorvenga-base with the arguments in folder, under the locale given (by default one
// whose messages are English, whatever the machine's); childSetup runs in the child before it
// starts the program (to drop privileges, say).
inline ToolRun runBaseTool(const QStringList &args, const QString &folder,
                           const std::function<void()> &childSetup = {},
                           const QString &locale = QStringLiteral("C.UTF-8"))
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(ZORVENGA_BASE_TOOL), args);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Two themes, five categories and 80 questions as CSV: more than one statement's batch.
inline QByteArray csvOfTwoThemes(const QString &first = QStringLiteral("Столицы"),
                                 const QString &second = QStringLiteral("Реки"))
{
    QByteArray csv = "theme,category,value,question,answer\n";
    for (int q = 0; q < 80; ++q)
        csv += QStringLiteral("%1,Категория %2,%3,Вопрос %4?,Ответ %4\n")
                   .arg(q < 40 ? first : second)
                   .arg(q % 5 + 1)
                   .arg((q % 8 + 1) * 100)
                   .arg(q)
                   .toUtf8();
    return csv;
}

// One theme of twelve questions in three categories, to put in the place of another.
inline QByteArray csvOfOneTheme()
{
    QByteArray csv = "theme,category,value,question,answer\n";
    for (int q = 0; q < 12; ++q)
        csv += QStringLiteral("Новая,Раздел %1,%2,Что %3?,Это %3\n").arg(q % 3 + 1).arg((q / 3 + 1) * 10).arg(q).toUtf8();
    return csv;
}

} // namespace ContentFiles
