// The scanner of a workbook's large parts against Qt's own XML reader: the same elements,
// namespaces, attributes and text on documents that are well-formed (references, line ends,
// CDATA, encodings, documents read in many steps), and a refusal with its line and column on
// those that are not, where Qt's reader refuses them too.

#include "ContentFiles.h"
#include "content/workbook/WorkbookArchive.h"
#include "content/workbook/XmlScanner.h"
#include "data/Error.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using Content::XmlScanner;

namespace {

// Both logs name namespaces through this list: a URI found here is logged as itself, another as
// "?", and no namespace as "-". A non-empty URI in Probes must also stand here, since scannerLog
// uses its index in this list to find the scanner's number for it.
const QList<QByteArray> Namespaces{"urn:a", "urn:b", "http://www.w3.org/XML/1998/namespace"};
// The attributes looked up on every element: (namespace, local name).
const QList<std::pair<QByteArray, QByteArray>> Probes{{"", "a"}, {"", "b"}, {"urn:a", "a"}, {"urn:b", "c"},
                                                       {"http://www.w3.org/XML/1998/namespace", "space"}};

QString namespaceLabel(const QByteArray &uri)
{
    // Kept apart from "?" so that undeclaring a default namespace (xmlns='') is told from
    // declaring an unlisted one such as urn:c.
    if (uri.isEmpty())
        return u"-"_s;
    return Namespaces.contains(uri) ? QString::fromUtf8(uri) : u"?"_s;
}

// The document as Qt reads it: one line a token, adjacent texts joined; an error as "error".
QStringList qtLog(const QByteArray &document)
{
    QXmlStreamReader xml(document);
    xml.setNamespaceProcessing(true);
    QStringList log;
    QString text;
    int depth = 0;
    // Text is held back until the next tag, because the two readers may cut the same text into
    // different pieces. Comments and instructions do not flush it, so text on both sides of a
    // comment becomes one T line.
    auto flushText = [&] {
        if (!text.isEmpty())
            log += u"T "_s + text;
        text.clear();
    };
    // atEnd() also turns true after an error, so a malformed document ends the loop here and is
    // told apart only by hasError() below.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            if (depth > 0) // white space around the document's element is no text of it
                text += xml.text();
            continue;
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            flushText();
            QString line = u"S "_s + namespaceLabel(xml.namespaceUri().toUtf8()) + u' ' + xml.name().toString();
            // The probes are the outer loop, so attributes are logged in the order of Probes
            // whatever their order in the tag, and scannerLog does the same. With p bound to
            // urn:b, <p:x a='1' p:c='2'/> gives "S urn:b x a=[1] c=[2]".
            for (const auto &[uri, name] : Probes) {
                for (const QXmlStreamAttribute &attribute : xml.attributes())
                    if (attribute.namespaceUri().toUtf8() == uri && attribute.name().toUtf8() == name)
                        line += u' ' + QString::fromUtf8(name) + u"=["_s + attribute.value().toString() + u']';
            }
            log += line;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            flushText();
            log += u"E "_s + xml.name().toString();
        }
    }
    // A text line starts with "T ", so a line that is exactly "error" can only come from here, and
    // callers may look for it with contains().
    if (xml.hasError())
        log += u"error"_s;
    return log;
}

QString partPath(const QTemporaryDir &dir, const QByteArray &document)
{
    const QString path = dir.filePath(u"book.zip"_s);
    ContentFiles::writeBytes(path, ContentFiles::zipOf({{u"part.xml"_s, document}}));
    return path;
}

// The same as XmlScanner reads it; a refusal as "error: " and its message after the part's name.
QStringList scannerLog(const QByteArray &document)
{
    // Declared outside the try block so that the folder outlives the archive opened from it, also
    // when an Error unwinds the block.
    QTemporaryDir dir;
    const QString path = partPath(dir, document);
    QStringList log;
    try {
        Content::WorkbookArchive archive(path, u"book"_s);
        XmlScanner xml(archive, u"part.xml"_s);
        QList<int> numbers;
        // Registered in list order, so numbers[i] is the scanner's number for Namespaces[i]. Both
        // label and the probe lookup below depend on the two lists staying parallel.
        for (const QByteArray &uri : Namespaces)
            numbers += xml.addNamespace(uri);
        auto label = [&](int nameSpace) {
            if (nameSpace == XmlScanner::NoNamespace)
                return u"-"_s;
            const qsizetype at = numbers.indexOf(nameSpace);
            return at < 0 ? u"?"_s : QString::fromUtf8(Namespaces[at]);
        };
        // Collected as bytes and decoded only when flushed, so a character of several bytes would
        // survive even if its bytes came in two pieces.
        QByteArray text;
        auto flushText = [&] {
            if (!text.isEmpty())
                log += u"T "_s + QString::fromUtf8(text);
            text.clear();
        };
        while (true) {
            const XmlScanner::Token token = xml.next();
            if (token == XmlScanner::Token::EndDocument)
                break;
            if (token == XmlScanner::Token::Characters) {
                // The same rule as qtLog's own depth counter: white space outside the document's
                // element is not logged.
                if (xml.depth() > 0)
                    text += xml.characters();
                continue;
            }
            flushText();
            const QString name = QString::fromUtf8(xml.name().data(), xml.name().size());
            if (token == XmlScanner::Token::EndElement) {
                log += u"E "_s + name;
                continue;
            }
            QString line = u"S "_s + label(xml.nameSpace()) + u' ' + name;
            for (const auto &[uri, probe] : Probes) {
                const int nameSpace = uri.isEmpty() ? XmlScanner::NoNamespace : numbers[Namespaces.indexOf(uri)];
                const QByteArrayView value = xml.attribute(probe, nameSpace);
                // A null view means the attribute is absent, while an empty value must come back
                // non-null: b='' has to be logged as "b=[]", as Qt's side logs it.
                if (!value.isNull())
                    line += u' ' + QString::fromUtf8(probe) + u"=["_s + QString::fromUtf8(value.data(), value.size()) + u']';
            }
            log += line;
        }
    } catch (const Error &error) {
        // Drops the first two fields separated by ": " and keeps all the rest, so a later ": ",
        // such as the one after the column, stays in the message. Tokens read before the refusal
        // remain in the log, with the error as its last line.
        log += u"error: "_s + error.message().section(u": "_s, 2);
    }
    return log;
}

// Many cells, each with references, Cyrillic and line ends, so that reads of the part end in
// the middle of every kind of thing.
QByteArray manyCells()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<w xmlns=\"urn:a\" xmlns:b=\"urn:b\"><d>";
    for (int i = 0; i < 40000; ++i) {
        xml += "<c a=\"A" + QByteArray::number(i) + "\" b:c='s&amp;" + QByteArray::number(i % 97) + "'>";
        // Every third cell spans two lines and mixes Cyrillic, a reference past the first plane
        // and a CR LF; the others hold a plain number.
        xml += i % 3 == 0 ? "<v>Вопрос №" + QByteArray::number(i) + " &#x1F600;&lt;\r\nответ</v>" : "<v>" + QByteArray::number(i) + "</v>";
        // The comment's filler runs from 0 to 49 bytes, which keeps shifting where the following
        // cells fall within a read.
        if (i % 11 == 0)
            xml += "<!-- к " + QByteArray(i % 50, 'x') + " --><![CDATA[<&>]]><e/>";
        xml += "</c>\n";
    }
    return xml + "</d></w>";
}

} // namespace

// Qt Test calls the slot with the _data suffix first and then runs its partner once a row. Valid
// documents must give equal logs from both readers; for refused ones Qt is asked only whether it
// refuses too, and the bounds are checked without Qt.
class XmlScannerTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAsQtDoes_data();
    void readsAsQtDoes();
    void refusedWithItsPlace_data();
    void refusedWithItsPlace();
    void boundedWhereQtIsNot();
};

void XmlScannerTest::readsAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("document");
    // Inside y the default is urn:c, so z is logged with "?", while its own p makes p:a an
    // attribute of urn:a. In q the default is undone but the outer p still holds, so w is in
    // urn:b.
    QTest::newRow("namespaces, default and prefixed, declared again inside")
        << QByteArray("<r xmlns='urn:a' xmlns:p='urn:b'><p:x a='1' p:c='2'/><y xmlns='urn:c'><z xmlns:p='urn:a' p:a='3'/>"
                      "</y><q xmlns=''><p:w/></q></r>");
    // &#128512; and &#x1f600; are the same character. &amp;amp; must come out as &amp; and not as
    // &, since the result of a reference is not expanded again.
    QTest::newRow("references: the five, decimal, hexadecimal, past the first plane")
        << QByteArray("<r a='&lt;&gt;&amp;&apos;&quot;'>&#65;&#x416;&#128512;&#x1f600; &amp;amp;</r>");
    // By XML's rules a literal line end or tab in a value becomes a space, so a is "x y z w v",
    // but those written as references in b are kept. In text, CR LF and a lone CR each become one
    // line feed, so "\r\r\n" gives two.
    QTest::newRow("line ends: CR LF and CR alone in text and in values, tabs and line feeds in values")
        << QByteArray("<r a='x\r\ny\rz\tw\nv' b='&#10;&#9;&#13;'>one\r\ntwo\rthree\r\r\nfour</r>");
    // The first section ends with ]] and the second begins with >, so the joined text holds "]]>",
    // which one section cannot. The &amp; inside CDATA stays as written.
    QTest::newRow("CDATA, comments and instructions")
        << QByteArray("<?xml version='1.0'?><!-- before --><?pi data?><r><![CDATA[a<b>&amp;]]]]><![CDATA[>\r\n]]><!--in--><?x?>t</r>"
                      "<!-- after -->");
    QTest::newRow("the byte-order mark of UTF-8")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"я\">текст</r>");
    {
        // The encoder writes no byte-order mark by default, so the mark is put in front by hand
        // below.
        QStringEncoder utf16(QStringConverter::Utf16LE);
        const QByteArray text = utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r a=\"я\">текст 😀</r>"_s);
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE") + text;
    }
    // The byte 0xFF never occurs in UTF-8, so this document can be read only by obeying its
    // declared encoding.
    QTest::newRow("an encoding of one byte a character")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r a=\"\xFF\">\xD2\xE5\xEA\xF1\xF2</r>");
    QTest::newRow("white space in tags, empty elements, empty values")
        << QByteArray("<r\n  a = \"1\"\tb=''  ><e\r\n/><e a=\"\"></e ></r\n>");
    QTest::newRow("a part read in many steps") << manyCells();
}

void XmlScannerTest::readsAsQtDoes()
{
    QFETCH(QByteArray, document);
    const QStringList qt = qtLog(document);
    // Checked first, because a document Qt refuses gives no log to compare with.
    QVERIFY2(!qt.contains(u"error"_s), "Qt's reader refuses the document");
    const QStringList scanned = scannerLog(document);
    if (scanned != qt) {
        // Reports the first token that differs. If none does, one log is the beginning of the
        // other, and the scanner's last line is shown below, which is its message when it refused
        // the document.
        for (qsizetype i = 0; i < std::min(qt.size(), scanned.size()); ++i)
            if (qt[i] != scanned[i])
                QFAIL(qPrintable(u"token %1: Qt: %2\nscanner: %3"_s.arg(i).arg(qt[i], scanned[i])));
        QFAIL(qPrintable(u"Qt's reader has %1 tokens, the scanner %2: %3"_s.arg(qt.size()).arg(scanned.size())
                             .arg(scanned.last())));
    }
}

void XmlScannerTest::refusedWithItsPlace_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("wellFormed"); // what Qt's reader takes, and the scanner refuses all the same
    QTest::newRow("a document type, whose entities would be expanded")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;</r>")
        << u"line 2, column 1: the part declares a document type, which a workbook's parts never do"_s << true;
    QTest::newRow("a character's number in capitals")
        << QByteArray("<r>&#X41;</r>") << u"line 1, column 4: the entity &#X41; is not declared"_s << false;
    QTest::newRow("an entity never declared")
        << QByteArray("<r>\n  a&nbsp;b</r>") << u"line 2, column 4: the entity &nbsp; is not declared"_s << false;
    QTest::newRow("a reference to a character XML cannot hold")
        << QByteArray("<r a='&#0;'/>") << u"line 1, column 7: a reference to a character XML cannot hold (&#0;)"_s << false;
    QTest::newRow("a reference without its end")
        << QByteArray("<r>&amp</r>") << u"line 1, column 4: a reference (&) that does not end with ;"_s << false;
    // Three characters of the tag and five letters put the bad byte at column 9; counted in bytes
    // it would be 14.
    QTest::newRow("a byte that is not UTF-8, its column counted in characters")
        << QByteArray("<r>текст\xC0\x80</r>") << u"line 1, column 9: the text is not valid UTF-8"_s << false;
    QTest::newRow("half a surrogate pair written in UTF-8")
        << QByteArray("<r>\xED\xA0\x80</r>") << u"line 1, column 4: the text is not valid UTF-8"_s << false;
    QTest::newRow("a control character")
        << QByteArray("<r>a\x01</r>") << u"line 1, column 5: a character XML cannot hold (U+0001)"_s << false;
    QTest::newRow("an end tag of another element")
        << QByteArray("<r><a></b></r>") << u"line 1, column 7: the end tag </b> does not match the start tag <a>"_s << false;
    // A part of one line, as the workbooks write theirs, read in many buffers: its column is
    // counted in characters across all the bytes dropped (a million bytes of 600,003 characters
    // before the fault, most of them two bytes each).
    QTest::newRow("an end tag of another element past many buffers of one line")
        << QByteArray("<r><a>") + QByteArray("яяa").repeated(200001) + QByteArray("</b></r>")
        << u"line 1, column 600010: the end tag </b> does not match the start tag <a>"_s << false;
    // The ten characters are all read, so the place is one past the last of them. A tag cut short,
    // in the next row, is placed at its opening < instead.
    QTest::newRow("the part cut short")
        << QByteArray("<r><a>text") << u"line 1, column 11: the document ends before its element <a> is closed"_s << false;
    QTest::newRow("a tag cut short")
        << QByteArray("<r><a b='1") << u"line 1, column 4: the document ends inside a tag"_s << false;
    QTest::newRow("an attribute given twice")
        << QByteArray("<r a='1' a='2'/>") << u"line 1, column 1: the attribute a is given twice"_s << false;
    QTest::newRow("a prefix never declared")
        << QByteArray("<r><p:a/></r>") << u"line 1, column 5: the namespace prefix p is not declared"_s << false;
    QTest::newRow("text after the document's element")
        << QByteArray("<r/>\nx") << u"line 2, column 1: text outside the document's element"_s << false;
    QTest::newRow("a second document element")
        << QByteArray("<r/><s/>") << u"line 1, column 5: an element after the document's element"_s << false;
    QTest::newRow("a < inside a value")
        << QByteArray("<r a='<'/>") << u"line 1, column 7: a < inside an attribute's value"_s << false;
    QTest::newRow("a value without quotes")
        << QByteArray("<r a=1/>") << u"line 1, column 6: an attribute's value without quotes"_s << false;
    QTest::newRow("a name that starts with a digit")
        << QByteArray("<r><1a/></r>") << u"line 1, column 5: a name that XML does not allow here"_s << false;
    QTest::newRow("a declaration past the start")
        << QByteArray(" <?xml version='1.0'?><r/>") << u"line 1, column 2: an XML declaration that is not at the start"_s << false;
    QTest::newRow("no element at all")
        << QByteArray("<!-- nothing -->") << u"line 1, column 17: the document has no element"_s << false;
    // Far into a part read in many steps: the line and column still count from its start.
    QByteArray far = manyCells();
    // The text before the last </d> ends with a line feed, so <x> starts a line and the bad byte
    // follows five characters, at column 6. The expected line is the count of line feeds before it
    // plus one.
    far.insert(far.lastIndexOf("</d>"), "<x>ab\xFF</x>");
    QTest::newRow("a bad byte after many reads")
        << far << u"line %1, column 6: the text is not valid UTF-8"_s.arg(far.left(far.lastIndexOf("</d>")).count('\n') + 1) << false;
}

void XmlScannerTest::refusedWithItsPlace()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    QFETCH(bool, wellFormed);
    // Pins Qt's verdict as well, so a row whose wellFormed flag is wrong fails before the
    // scanner's message is compared.
    QCOMPARE(!qtLog(document).contains(u"error"_s), wellFormed);
    const QStringList log = scannerLog(document);
    QCOMPARE(log.last(), u"error: "_s + message);
}

// What Qt's reader would hold without end, the scanner refuses at a bound.
void XmlScannerTest::boundedWhereQtIsNot()
{
    const QByteArray longTag = "<r a='" + QByteArray(XmlScanner::MaxTag + 10, 'x') + "'/>";
    QCOMPARE(scannerLog(longTag).last(), u"error: line 1, column 1: a tag longer than %1 bytes"_s.arg(XmlScanner::MaxTag));
    // One element more than MaxDepth. Each <a> is three characters, so the one too many starts at
    // column 3 * MaxDepth + 1. None is closed, so the bound must be reported before the missing
    // end tags.
    QByteArray deep;
    for (int i = 0; i <= XmlScanner::MaxDepth; ++i)
        deep += "<a>";
    QCOMPARE(scannerLog(deep).last(),
             u"error: line 1, column %1: elements nested deeper than %2"_s.arg(3 * XmlScanner::MaxDepth + 1).arg(XmlScanner::MaxDepth));
    // A comment or a text of any length costs no more than a read's worth.
    const QByteArray longComment = "<r><!--" + QByteArray(20 * 1024 * 1024, 'c') + "-->" + QByteArray(20 * 1024 * 1024, 't') + "</r>";
    // The start tag, one joined text and the end tag. A refusal inside the comment or the text
    // would leave only two lines, the start tag and the error.
    QCOMPARE(scannerLog(longComment).size(), 3);
}

QTEST_GUILESS_MAIN(XmlScannerTest)
#include "tst_xmlscanner.moc"
