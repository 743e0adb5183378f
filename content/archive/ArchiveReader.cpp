#include "content/archive/ArchiveReader.h"

#include "content/archive/ArchiveItems.h"
#include "content/archive/ArchiveParser.h"
#include "content/archive/HtmlEntities.h"
#include "content/core/NoTheme.h"
#include "content/core/TextEncoding.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cstring>

namespace Content {

namespace {

// "Вопрос" as it is written in each encoding.
constexpr QByteArrayView QuestionUtf8("\xD0\x92\xD0\xBE\xD0\xBF\xD1\x80\xD0\xBE\xD1\x81");
constexpr QByteArrayView Question1251("\xC2\xEE\xEF\xF0\xEE\xF1");
constexpr QByteArrayView QuestionKoi8("\xF7\xCF\xD0\xD2\xCF\xD3");
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");
constexpr qint64 MappedFrom = 4 * 1024 * 1024;

// Where needle first occurs in bytes from `from` on, -1 for nowhere. The C library's memmem:
// most of an archive's files are searched through for a few short words and hold none.
qsizetype find(QByteArrayView bytes, QByteArrayView needle, qsizetype from = 0)
{
    if (from >= bytes.size())
        return -1;
    const void *at = memmem(bytes.data() + from, size_t(bytes.size() - from), needle.data(), size_t(needle.size()));
    return at ? static_cast<const char *>(at) - bytes.data() : -1;
}

bool holds(QByteArrayView bytes, QByteArrayView needle)
{
    return find(bytes, needle) >= 0;
}

constexpr std::array<TextEncoding, 3> UploaderOrder{TextEncoding::Utf8, TextEncoding::Windows1251,
                                                    TextEncoding::Koi8R};

// The encoding in which the first non-blank line of bytes is a keyword line; none when it is
// one in none of them.
std::optional<TextEncoding> keywordEncoding(QByteArrayView bytes)
{
    qsizetype start = 0;
    for (qsizetype pos = 0; pos < bytes.size(); ++pos) {
        const char c = bytes[pos];
        if (c == '\n')
            start = pos + 1; // a blank line
        else if (c != ' ' && c != '\t' && c != '\r')
            break;
    }
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
        end = bytes.size();
    const QByteArrayView line = bytes.sliced(start, end - start);
    for (const TextEncoding encoding : UploaderOrder) {
        std::optional<QString> text;
        if (encoding == TextEncoding::Utf8)
            text = decodeUtf8(line);
        else
            text = decodeText(line, encoding);
        if (!text)
            continue;
        while (!text->isEmpty() && text->back().isSpace())
            text->chop(1);
        if (ArchiveParser::keywordLine(*text))
            return encoding;
    }
    return std::nullopt;
}

// "(pic: 20130755.jpg)" alone: a picture or a sound of the archive's own, which the base
// does not have.
bool onlyMedia(const QString &text)
{
    static const QRegularExpression media(QStringLiteral("^\\((pic|aud|video|img):[^()]*\\)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return text.startsWith(u'(') && media.match(text.trimmed()).hasMatch();
}

// A picture or a sound of the archive's own named inside a text ("... (pic: 20130755.jpg) ..."):
// the question needs it, and the file does not carry it.
bool namesMedia(const QString &text)
{
    static const QRegularExpression media(QStringLiteral("\\((pic|aud|video|img):[^()]*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return text.contains(u'(') && media.match(text).hasMatch();
}

// Off the board: an item that is only a medium, or one that needs a medium the file lacks.
void keepMediaOff(Question &question)
{
    question.otherMedia = onlyMedia(question.text);
    question.missingMedia = !question.otherMedia && namesMedia(question.text);
    question.enabled = !question.otherMedia && !question.missingMedia;
}

QString countOfQuestions(qsizetype count)
{
    return QCoreApplication::translate("zorvenga", "%n question(s)", nullptr, int(count));
}

QString countOfAnswers(qsizetype count)
{
    return QCoreApplication::translate("zorvenga", "%n answer(s)", nullptr, int(count));
}

QString oneLine(QString text)
{
    text.replace(u'\n', u' ');
    return text.trimmed();
}

// The encoding the archive's own uploader would take: UTF-8 (after a byte-order mark, or
// where "Вопрос" decodes in it), else Windows-1251, else KOI8-R, whichever first holds
// "Вопрос". The first line's keyword tells it sooner where it can. Told from the bytes
// alone: UTF-8 is yet to be checked when the text is decoded (textOf).
TextEncoding likelyEncoding(QByteArrayView body, bool marked)
{
    if (marked)
        return TextEncoding::Utf8;
    if (const std::optional<TextEncoding> keyword = keywordEncoding(body))
        return *keyword;
    if (holds(body, QuestionUtf8))
        return TextEncoding::Utf8;
    if (holds(body, Question1251))
        return TextEncoding::Windows1251;
    if (holds(body, QuestionKoi8))
        return TextEncoding::Koi8R;
    return TextEncoding::Utf8;
}

// The bytes after which only the start of a UTF-8 character is left (a file cut inside its
// last character); 0 when the bytes do not end so.
qsizetype cutCharacter(QByteArrayView body)
{
    for (qsizetype back = 1; back <= 3 && back <= body.size(); ++back) {
        const auto byte = static_cast<unsigned char>(body[body.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: the lead is further back
        const int needs = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 && byte <= 0xDF ? 2 : 0;
        return needs > back ? back : 0;
    }
    return 0;
}

QString nameOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Windows1251: return QStringLiteral("Windows-1251");
    case TextEncoding::Koi8R: return QStringLiteral("KOI8-R");
    }
    return {};
}

// A file whose parts are in different encodings is refused at the first line of another: its
// keyword lines ("Вопрос 1:", "Ответ:") are the parts that tell an encoding from another.
void refuseMixedEncodings(QByteArrayView body, TextEncoding encoding, const QString &sourceName)
{
    if (encoding == TextEncoding::Utf8)
        return; // UTF-8 is told apart byte by byte (textOf)
    const TextEncoding other = encoding == TextEncoding::Koi8R ? TextEncoding::Windows1251 : TextEncoding::Koi8R;
    // One search through the bytes first: a part in the other encoding has its "Вопрос" too.
    if (!holds(body, other == TextEncoding::Koi8R ? QuestionKoi8 : Question1251))
        return;
    qsizetype lineNumber = 0;
    qsizetype firstOwn = 0;
    for (qsizetype start = 0; start < body.size();) {
        qsizetype end = find(body, "\n", start);
        if (end < 0)
            end = body.size();
        ++lineNumber;
        QByteArrayView line = body.sliced(start, end - start);
        start = end + 1;
        if (line.size() > 40 || line.isEmpty() || static_cast<unsigned char>(line[0]) < 0x80 || !line.contains(':'))
            continue;
        if (ArchiveParser::keywordLine(decodeText(line, encoding).trimmed())) {
            if (!firstOwn)
                firstOwn = lineNumber;
            continue;
        }
        if (ArchiveParser::keywordLine(decodeText(line, other).trimmed()))
            throw Error(QCoreApplication::translate("zorvenga", "%1:%2: this line is in %3, and the file before it in %4 "
                                                                "(line %5): save the whole file in one encoding")
                            .arg(sourceName).arg(lineNumber).arg(nameOf(other), nameOf(encoding))
                            .arg(firstOwn ? firstOwn : 1));
    }
}

// The bytes as text; bytes taken for UTF-8 that are not are read in the next encoding that
// holds "Вопрос", KOI8-R (the archive's own, historically) when none does. A file that is
// UTF-8 in one part and not in another is refused at the first byte that is not; one cut
// inside its last character is read without it, and said so in notes.
QString textOf(QByteArrayView body, TextEncoding &encoding, const QString &sourceName, QStringList &notes)
{
    if (encoding == TextEncoding::Utf8) {
        if (std::optional<QString> text = decodeUtf8(body))
            return std::move(*text);
        if (const qsizetype cut = cutCharacter(body)) {
            if (std::optional<QString> text = decodeUtf8(body.chopped(cut))) {
                notes.append(QCoreApplication::translate("zorvenga", "%1: the file ends inside a character (cut short?): its "
                                                                     "last %n byte(s) were left out", nullptr, int(cut))
                                 .arg(sourceName));
                return std::move(*text);
            }
        }
        const EncodingEvidence evidence = encodingEvidence(body, 1);
        if (evidence.firstBad && evidence.utf8Line)
            throw Error(QCoreApplication::translate("zorvenga", "%1:%2:%3: the byte 0x%4 is not UTF-8, yet line %5 reads as "
                                                                "UTF-8: this part of the file is in another encoding; save "
                                                                "the whole file in one")
                            .arg(sourceName).arg(evidence.firstBad->line).arg(evidence.firstBad->column)
                            .arg(QString::number(evidence.badByte, 16).toUpper()).arg(evidence.utf8Line));
        encoding = holds(body, Question1251) ? TextEncoding::Windows1251 : TextEncoding::Koi8R;
    }
    refuseMixedEncodings(body, encoding, sourceName);
    return decodeText(body, encoding);
}

struct TypeBytes
{
    QByteArrayView type;  // "Вид"
    QByteArrayView other; // "Тип"
    QByteArrayView board; // "Я"
};

TypeBytes typeBytes(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1251:
        return {"\xC2\xE8\xE4", "\xD2\xE8\xEF", "\xDF"};
    case TextEncoding::Koi8R:
        return {"\xF7\xC9\xC4", "\xF4\xC9\xD0", "\xF1"};
    case TextEncoding::Utf8:
        break;
    }
    return {"\xD0\x92\xD0\xB8\xD0\xB4", "\xD0\xA2\xD0\xB8\xD0\xBF", "\xD0\xAF"};
}

// Whether some line that starts with "Вид" or "Тип" is followed, before the next blank line,
// by an "Я" (or an "&" that might write one). Every field of the type letters is such a
// line, so a file without one holds nothing of the board game: most of an archive's files
// are told so from their bytes, unread. A file of one enormous line (or of line ends the
// format lacks) is no question file whatever it holds: refused by name on the way.
bool mayHoldBoardGame(QByteArrayView body, TextEncoding encoding, const QString &sourceName)
{
    const TypeBytes bytes = typeBytes(encoding);
    bool found = false;
    bool inTypeField = false; // from a line starting with "Вид"/"Тип" to the next blank line
    qsizetype line = 1;
    for (qsizetype start = 0; start < body.size(); ++line) {
        const void *newline = memchr(body.data() + start, '\n', size_t(body.size() - start));
        const qsizetype end = newline ? static_cast<const char *>(newline) - body.data() : body.size();
        if (end - start > ArchiveParser::MaxLineLength)
            throw Error(QCoreApplication::translate("zorvenga", "%1:%2: a line of %3 bytes, and the archive's lines hold some 72 characters: "
                                       "not a question file").arg(sourceName).arg(line).arg(end - start));
        const QByteArrayView text = body.sliced(start, end - start);
        if (!found) {
            // The first two bytes tell most lines apart without comparing the words.
            const bool mayStart = text.size() >= 2
                                  && ((text[0] == bytes.type[0] && text[1] == bytes.type[1])
                                      || (text[0] == bytes.other[0] && text[1] == bytes.other[1]));
            if (mayStart && (text.startsWith(bytes.type) || text.startsWith(bytes.other)))
                inTypeField = true;
            else if (text.trimmed().isEmpty())
                inTypeField = false;
            found = inTypeField && (holds(text, bytes.board) || text.contains('&'));
        }
        start = end + 1;
    }
    return found;
}

// What the reader builds of the parser's tours and blocks, in file order.
class Builder
{
public:
    Builder(const QString &sourceName, std::optional<int> tour, Package &package)
        : m_sourceName(sourceName), m_wantedTour(tour), m_package(package)
    {
    }

    void startTour(const ArchiveTour &tour, const QString &title)
    {
        endTour();
        m_tour = tour;
        m_title = title;
        m_theme = -1;
        m_inWantedTour = !m_wantedTour || *m_wantedTour == tour.number;
        m_tours = tour.number;
        if (m_inWantedTour)
            m_wantedTourTitle = tour.title;
    }

    void block(const ArchiveBlock &block, const QString &fileType)
    {
        if (!m_inWantedTour)
            return;
        ++m_blocks;
        const ArchiveField *typeField = block.field(ArchiveKeyword::Type);
        const QString type = typeField ? oneLine(typeField->text())
                                       : (!m_tour.type.isEmpty() ? m_tour.type : fileType);
        if (!type.contains(u'Я')) {
            ++m_otherGame;
            m_otherGameType = type;
            return;
        }
        const ArchiveField &questionField = *block.field(ArchiveKeyword::Question);
        const ArchiveItems questions(questionField);
        if (questions.items().isEmpty()) {
            singleQuestion(block, questionField);
            return;
        }
        ++m_themeBlocks;

        Category category;
        category.name = questions.head();
        if (category.name.isEmpty()) {
            const ArchiveField *themeField = block.field(ArchiveKeyword::Theme);
            category.name = themeField ? oneLine(themeField->text()) : QString();
        }
        if (category.name.isEmpty())
            category.name = QStringLiteral("Тема %1").arg(blockNumber(block));

        const ArchiveField *answerField = block.field(ArchiveKeyword::Answer);
        const std::optional<ArchiveItems> answers = itemsOf(answerField);
        const std::optional<ArchiveItems> accepted = itemsOf(block.field(ArchiveKeyword::Accepted));
        const std::optional<ArchiveItems> comments = itemsOf(block.field(ArchiveKeyword::Comment));
        const QList<ArchiveItem> &items = questions.items();
        const qsizetype count = items.size();
        for (qsizetype k = 0; k < count; ++k) {
            Question question;
            question.text = items[k].text;
            question.cost = questions.step() == 10 && !items[k].reserve ? items[k].number : 10 * (k + 1);
            question.origin = m_origins(items[k].line);
            keepMediaOff(question);
            if (answers) {
                const QList<ArchiveItem> &given = answers->items();
                question.answer = given.isEmpty() ? answers->head()
                                                  : (k < given.size() ? given[k].text : QString());
            }
            const QString acceptedText = extraFor(accepted, k, count);
            if (!acceptedText.isEmpty())
                question.answerNotes.append(QStringLiteral("Зачёт: ") + acceptedText);
            const QString comment = extraFor(comments, k, count);
            if (!comment.isEmpty())
                question.answerNotes.append(QStringLiteral("Комментарий: ") + comment);
            category.questions.append(std::move(question));
        }

        const QString name = category.name;
        if (count > 6)
            note(block.line, QCoreApplication::translate("zorvenga", "the theme \"%1\" has %2 questions, valued up to %3")
                                 .arg(name).arg(count).arg(*category.questions.last().cost));
        if (!answerField) {
            note(block.line, QCoreApplication::translate("zorvenga", "the theme \"%1\" has no answers").arg(name));
        } else if (answers->items().isEmpty()) {
            if (count > 1)
                note(answerField->line, QCoreApplication::translate("zorvenga", "the answers to the theme \"%1\" are not numbered: "
                                                       "each of its questions has them all").arg(name));
        } else if (answers->items().size() != count) {
            note(answerField->line, QCoreApplication::translate("zorvenga", "the theme \"%1\" has %2 and %3: matched in order")
                                        .arg(name, countOfQuestions(count), countOfAnswers(answers->items().size())));
        }
        theme().categories.append(std::move(category));
    }

    // Throws NoTheme when nothing was found to import.
    void finish()
    {
        endTour();
        if (m_wantedTour && *m_wantedTour > m_tours)
            throw NoTheme(QCoreApplication::translate("zorvenga", "%1: there is no tour %2: the file has %3")
                              .arg(m_sourceName).arg(*m_wantedTour).arg(m_tours));
        if (m_themeBlocks > 0)
            return;
        QString why;
        if (m_wantedTour)
            why = QCoreApplication::translate("zorvenga", "tour %1 \"%2\" holds no theme of the board game").arg(*m_wantedTour).arg(m_wantedTourTitle);
        else if (m_blocks == 0)
            why = QCoreApplication::translate("zorvenga", "holds no questions");
        else if (m_otherGame == m_blocks)
            why = QCoreApplication::translate("zorvenga", "holds no theme of the board game: its questions are of another game (no Вид: Я)");
        else
            why = QCoreApplication::translate("zorvenga", "holds no theme of the board game: none of its questions has numbered items");
        throw NoTheme(messageAt(m_sourceName, why));
    }

private:
    static std::optional<ArchiveItems> itemsOf(const ArchiveField *field)
    {
        if (!field)
            return std::nullopt;
        return ArchiveItems(*field);
    }

    // The k-th of count questions' part of a field numbered per item: in order when it has an
    // item for each question, else by the items' numbers; a field not numbered is everyone's.
    static QString extraFor(const std::optional<ArchiveItems> &field, qsizetype k, qsizetype count)
    {
        if (!field)
            return QString();
        const QList<ArchiveItem> &items = field->items();
        if (items.isEmpty())
            return field->head();
        if (items.size() == count)
            return items[k].text;
        for (const ArchiveItem &item : items)
            if (field->positionOf(item) == k)
                return item.text;
        return QString();
    }

    static QString blockNumber(const ArchiveBlock &block)
    {
        bool numeric = false;
        (void)block.label.toInt(&numeric);
        return numeric ? block.label.toString() : QString::number(block.number);
    }

    void singleQuestion(const ArchiveBlock &block, const ArchiveField &questionField)
    {
        const QString text = questionField.text().trimmed();
        if (text.isEmpty()) {
            note(block.line, QCoreApplication::translate("zorvenga", "an empty question: nothing imported"));
            return;
        }
        Category category;
        const ArchiveField *themeField = block.field(ArchiveKeyword::Theme);
        category.name = themeField ? oneLine(themeField->text()) : QString();
        if (category.name.isEmpty())
            category.name = QStringLiteral("Вопрос %1").arg(blockNumber(block));
        Question question;
        question.text = text;
        question.cost = 10;
        question.origin = m_origins(block.line);
        keepMediaOff(question);
        if (const ArchiveField *answer = block.field(ArchiveKeyword::Answer))
            question.answer = answer->text().trimmed();
        if (const ArchiveField *accepted = block.field(ArchiveKeyword::Accepted))
            question.answerNotes.append(QStringLiteral("Зачёт: ") + accepted->text().trimmed());
        if (const ArchiveField *comment = block.field(ArchiveKeyword::Comment))
            question.answerNotes.append(QStringLiteral("Комментарий: ") + comment->text().trimmed());
        note(block.line, QCoreApplication::translate("zorvenga", "a question without numbered items: imported as the category \"%1\" "
                                        "of one question").arg(category.name));
        category.questions.append(std::move(question));
        theme().categories.append(std::move(category));
    }

    Theme &theme()
    {
        if (m_theme < 0) {
            Theme theme;
            const QString &tour = m_tour.title;
            if (tour.isEmpty()) {
                theme.name = m_title.isEmpty() ? QFileInfo(m_sourceName).completeBaseName() : m_title;
            } else if (m_title.isEmpty()) {
                theme.name = tour;
            } else {
                theme.name = m_title + QStringLiteral(": ") + tour;
                theme.packagePart = m_title.size();
            }
            m_theme = m_package.themes.size();
            m_package.themes.append(std::move(theme));
        }
        return m_package.themes[m_theme];
    }

    void endTour()
    {
        // Noted once the file is known to hold themes: a file of another game is skipped whole.
        if (m_otherGame > m_tourOtherGameStart && m_inWantedTour) {
            m_pendingOtherGame.append({m_tour.line, m_tour.number, m_tour.title,
                                       m_otherGame - m_tourOtherGameStart, m_otherGameType});
        }
        m_tourOtherGameStart = m_otherGame;
    }

    void note(qsizetype line, const QString &what)
    {
        m_package.notes.append(QStringLiteral("%1:%2: %3").arg(m_sourceName).arg(line).arg(what));
    }

public:
    // Tours of a file with themes whose questions were of another game, noted last.
    void noteOtherGames()
    {
        for (const OtherGame &other : m_pendingOtherGame) {
            const QString tour = other.title.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(other.title);
            note(other.line, QCoreApplication::translate("zorvenga", "tour %1%2: %3 of another game (Вид: %4) not imported")
                                 .arg(other.tour).arg(tour).arg(countOfQuestions(other.count)).arg(other.type));
        }
    }

private:
    struct OtherGame
    {
        qsizetype line;
        int tour;
        QString title;
        qsizetype count;
        QString type;
    };

    const QString &m_sourceName;
    const LineOrigins m_origins;
    std::optional<int> m_wantedTour;
    Package &m_package;
    ArchiveTour m_tour;
    QString m_title;
    QString m_wantedTourTitle;
    qsizetype m_theme = -1;
    bool m_inWantedTour = true;
    int m_tours = 0;
    qsizetype m_blocks = 0;
    qsizetype m_themeBlocks = 0;
    qsizetype m_otherGame = 0;
    qsizetype m_tourOtherGameStart = 0;
    QString m_otherGameType;
    QList<OtherGame> m_pendingOtherGame;
};

} // namespace

bool ArchiveReader::looksLikeArchive(QByteArrayView head)
{
    if (head.startsWith(ByteOrderMark))
        head = head.sliced(ByteOrderMark.size());
    return keywordEncoding(head).has_value();
}

Package ArchiveReader::readFile(const QString &path, std::optional<int> tour)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(messageAt(path, file.errorString()));
    // A large file is mapped rather than read; the archive's files are small, and reading
    // one costs less than mapping it.
    if (file.size() > MappedFrom) {
        if (const uchar *mapped = file.map(0, file.size()))
            return readBuffer(QByteArrayView(mapped, file.size()), path, tour);
    }
    return readBuffer(file.readAll(), path, tour);
}

QStringList ArchiveReader::read(QByteArrayView bytes, const QString &sourceName, ContentSink &sink,
                                std::optional<int> tour)
{
    const Package package = readBuffer(bytes, sourceName, tour);
    sink.addPackage(package);
    return package.notes;
}

Package ArchiveReader::readBuffer(QByteArrayView bytes, const QString &sourceName, std::optional<int> tour)
{
    const bool marked = bytes.startsWith(ByteOrderMark);
    const QByteArrayView body = marked ? bytes.sliced(ByteOrderMark.size()) : bytes;
    TextEncoding encoding = likelyEncoding(body, marked);
    const TextEncoding likely = encoding;
    auto refuseOtherGames = [&] {
        if (!mayHoldBoardGame(body, encoding, sourceName))
            throw NoTheme(QCoreApplication::translate("zorvenga", "%1: holds no theme of the board game: its questions are of another game "
                                         "(no Вид: Я)").arg(sourceName));
    };
    refuseOtherGames();
    QStringList encodingNotes;
    const QString text = decodeHtmlEntities(textOf(body, encoding, sourceName, encodingNotes));
    if (encoding != likely)
        refuseOtherGames(); // looked for again in the bytes of the encoding it turned out to be
    ArchiveParser parser(text, sourceName);
    Package package;
    Builder builder(sourceName, tour, package);
    for (;;) {
        const ArchiveParser::Token token = parser.next();
        if (token == ArchiveParser::Token::End)
            break;
        if (token == ArchiveParser::Token::Tour)
            builder.startTour(parser.tour(), parser.title());
        else
            builder.block(parser.block(), parser.type());
    }
    package.name = parser.title();
    builder.finish();
    builder.noteOtherGames();
    package.notes = encodingNotes + package.notes;
    return package;
}

} // namespace Content
