/*
 * Recognises an Access database by the first bytes of its file and words the advice for converting
 * it: accessFormatOf judges the bytes, accessFormatOfFile reads them from disk, and
 * accessBaseMessage picks its text by the resulting format.
 */
#include "data/AccessFormat.h"

#include <QFile>
#include <QFileInfo>

AccessFormat accessFormatOf(const QByteArray &head)
{
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    static const QByteArray magic("\x00\x01\x00\x00", 4);
    if (!head.startsWith(magic))
        return AccessFormat::None;
    const QByteArray name = head.mid(4, 15);
    if (name == "Standard Jet DB")
        return AccessFormat::Jet;
    if (name == "Standard ACE DB")
        return AccessFormat::Ace;
    return AccessFormat::None;
}

AccessFormat accessFormatOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return AccessFormat::None;
    // The check uses the first 19 bytes, so 32 are enough; a shorter file matches neither name and
    // gives None.
    return accessFormatOf(file.read(32));
}

QString accessBaseMessage(const QString &path, AccessFormat format)
{
    const QString name = QFileInfo(path).fileName();
    // libmdb reads Jet files only: an ACE file must first be saved in the older format.
    if (format == AccessFormat::Ace)
        return QStringLiteral("%1 is an Access (ACE) database, which this program cannot open: save "
                              "it from Access as an Access 2002-2003 (.mdb) database named "
                              "access-%1, then convert it with: zorvenga-base import %1 access-%1 --create")
            .arg(name);
    return QStringLiteral("%1 is an Access (Jet) database, which this program cannot open: rename "
                          "it to access-%1 and convert it with: zorvenga-base import %1 access-%1 --create")
        .arg(name);
}
