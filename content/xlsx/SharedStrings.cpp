/*
 * Fills a spooled list of strings from one XML part on a worker thread while the caller's thread
 * asks for them by index. Closing the list is the handshake between the two: the worker stores a
 * failure before it closes, and finish() joins the thread before it looks at that failure. The
 * static helpers that turn a string item into text keep no state of their own, so they serve a
 * cell's inline strings as well.
 */
#include "content/xlsx/SharedStrings.h"

#include "content/workbook/WorkbookArchive.h"
#include "content/workbook/XmlPart.h"
#include "content/workbook/XmlScanner.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QDir>

namespace Content {

SharedStrings::SharedStrings(const QString &path, const QString &sourceName, const QString &part)
    : m_strings(QDir::tempPath())
{
    // No thread runs in this case, so the list is closed here; left open, it would have at() wait
    // for a string that nobody appends.
    if (part.isEmpty()) {
        m_strings.close();
        return;
    }
    m_thread = std::thread([this, path, sourceName, part] { read(path, sourceName, part); });
}

SharedStrings::~SharedStrings()
{
    // Set before the join: read() looks at it between items, and without it the join would last
    // until the whole part is read.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void SharedStrings::read(const QString &path, const QString &sourceName, const QString &part)
{
    try {
        const WorkbookArchive archive(path, sourceName);
        if (archive.has(part)) {
            XmlScanner xml(archive, part);
            std::string scratch;
            while (!m_stop && xml.nextStartWithin(0))
                if (xml.name() == "si")
                    m_strings.append(itemText(xml, scratch));
        }
        m_strings.close();
    } catch (...) {
        // Set before the list is closed: at() and finish() read it once it is.
        m_failure = std::current_exception();
        // An exception leaving a thread's function ends the process, so a second failure is caught
        // here.
        try {
            m_strings.close();
        } catch (...) {
            // the first failure is the one told
        }
    }
}

std::optional<QString> SharedStrings::at(qsizetype index)
{
    std::optional<QString> text = m_strings.at(index);
    if (!text) {
        finish(); // the part's own fault first
        return std::nullopt;
    }
    return text;
}

qsizetype SharedStrings::count()
{
    finish();
    return m_strings.size();
}

void SharedStrings::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_failure)
        std::rethrow_exception(m_failure);
}

QString SharedStrings::itemText(XmlScanner &xml, std::string &scratch)
{
    scratch.clear(); // its allocation kept
    const int depth = xml.depth();
    while (xml.nextStartWithin(depth)) {
        if (xml.name() == "rPh" || xml.name() == "phoneticPr") {
            xml.skip();
        } else if (xml.name() == "t") {
            const QByteArrayView t = xml.elementText();
            scratch.append(t.data(), size_t(t.size()));
            // A UTF-16 unit takes at most 3 bytes of UTF-8, so more bytes than this are surely too
            // long a text; the exact check follows the decoding.
            if (qint64(scratch.size()) > 3 * XmlPart::MaxText)
                throw xml.failure(QCoreApplication::translate("zorvenga", "a text longer than %1 characters")
                                      .arg(XmlPart::MaxText));
        }
    }
    const QString text = QString::fromUtf8(scratch.data(), qsizetype(scratch.size()));
    if (text.size() > XmlPart::MaxText)
        throw xml.failure(QCoreApplication::translate("zorvenga", "a text longer than %1 characters").arg(XmlPart::MaxText));
    return unescaped(text);
}

QString SharedStrings::unescaped(const QString &text)
{
    if (!text.contains(u"_x"))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // In "_x005F_x000D_" the first seven characters become "_" and i moves past them; the
        // rest, "x000D_", no longer begins with "_", so the result is the literal "_x000D_".
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const uint code = QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace Content
