#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Quiz content on its way into or out of a base: themes holding categories holding
// questions, as the game plays them. Readers of the content formats produce it, writers
// consume it. Keys are kept only where a source has them (an Access base); texts are as the
// host wrote them (a category's "&" is a plain "&" here: the base's "&&" is the base's own).
namespace Content {

// q_en as a base stores it: a number, or none for NULL. Only 1 puts a question on the board.
using Flag = std::optional<qint64>;

struct Question
{
    std::optional<qint64> key;  // q_id, where the source has one
    std::optional<qint64> cost; // the value on the board; none when the source gives none
    QString text;
    QString answer;
    QByteArray image;           // the picture's file bytes, empty for none
    QString imageName;          // its file name in a package, when it came from one
    bool enabled = true;        // whether the board offers it
    bool otherMedia = false;    // the source gave it a sound, a video or other content the game does not show
    // Its text names a picture or a sound the source does not carry ("(pic: 1.jpg)" inside it):
    // it is kept off the board (enabled false), as it cannot be played without it.
    bool missingMedia = false;
    QString origin;             // where it came from, for messages ("line 12", "round 1, theme 'X', question 3")
    // Lines that follow the answer in the base (accepted answers, a comment), each whole and
    // only as far as the answer's column holds them.
    QStringList answerNotes;

    // What the fields above cannot say of what a base stores, kept through a round trip out
    // of the tool and back: a NULL rather than an empty text or answer, a picture slot holding
    // a blob of no bytes rather than none, q_en other than 1 and 0.
    bool textIsNull = false;
    bool answerIsNull = false;
    bool imageIsEmpty = false; // image is empty then
    // q_en where it is stored as neither 1 nor 0 (another number, or NULL); enabled is false then.
    std::optional<Flag> otherFlag;
    // False where the source says nothing of the flag (a sheet without the enabled column):
    // enabled then follows the text, and a question changed in place keeps its q_en.
    bool flagGiven = true;

    // The q_en to store: 1 when enabled, else 0 unless otherFlag says otherwise.
    Flag flag() const { return enabled ? Flag(1) : otherFlag ? *otherFlag : Flag(0); }
    // Whether a NULL is to be stored: so read, and left empty since.
    bool nullText() const { return textIsNull && text.isEmpty(); }
    bool nullAnswer() const { return answerIsNull && answer.isEmpty() && answerNotes.isEmpty(); }
    // enabled from a stored q_en, and otherFlag where it is neither 1 nor 0.
    void setFlag(Flag stored)
    {
        enabled = stored == 1;
        otherFlag.reset();
        if (stored != 1 && stored != 0)
            otherFlag = stored;
    }
};

struct Category
{
    std::optional<qint64> key;  // cat_id
    QString name;               // as the board shows it ("&" a plain "&")
    QList<Question> questions;
    // False for a stand-in that only holds questions whose category the source lacks: no
    // row is written for it, its questions keep pointing at its key.
    bool hasRow = true;
    // The name as the base stores it, where the source says it (a base, this program's own
    // exports), while it still shows as name: written as it is, so that a name the board cannot show as it is written
    // ("Кат & один", where "&" underlines the blank) comes back byte for byte.
    std::optional<QString> storedName;
    bool nameIsNull = false;    // cat_name NULL rather than ''
    bool nullName() const { return nameIsNull && name.isEmpty(); }
    QString origin;             // where it first came, for messages ("line 12")
    // A part after the first of a category one board could not show whole ("ДВЕ БУКВЫ (2)").
    bool continues = false;
};

struct Theme
{
    std::optional<qint64> key;  // th_id
    QString name;
    QList<Category> categories;
    // False for a stand-in that only holds categories whose theme the source lacks.
    bool hasRow = true;
    // The length of the package's part at the start of name ("package: round"), which a
    // name too long for its column loses first.
    qsizetype packagePart = 0;
    bool nameIsNull = false;    // th_name NULL rather than ''
    bool nullName() const { return nameIsNull && name.isEmpty(); }
    // A part after the first of a theme one board could not show whole ("Турнир: тур 1 (2)").
    bool continues = false;
};

// A category's name as a base stores it for a name as the board shows it: "&" doubled, as
// the board shows "&&" as one "&".
QString storedFromShown(const QString &shown);
// What a base stores for the category: its stored name where the source gave one and it
// still shows as the category's name, else the name as it is (namesAsInBase, as in an
// Access base of the game's tables) or stored from shown.
QString storedCategoryName(const Category &category, bool namesAsInBase);

struct Package
{
    QString name;
    QList<Theme> themes;
    // True when category names are already as a base holds them ("&&" for a shown "&"), as
    // in an Access base of the game's tables: they are then written as they are.
    bool categoryNamesAsInBase = false;
    // False where the keys only tell the source's themes, categories and questions apart (a
    // spreadsheet's key columns, from another base): they are then never written as keys.
    bool keysKeptIntoEmptyBase = true;
    // True where the source is a base of the game, or this program's export of one: its
    // themes and categories are kept as they were, also what no board shows.
    bool wholeBase = false;
    // What the reader took otherwise than written ("source:line: what"), one line each for
    // the user.
    QStringList notes;

    qsizetype questionCount() const;
    // Questions the board will not offer (enabled false).
    qsizetype disabledCount() const;
};

// The origin of a question read from line `line` of a text source ("line 12", in the user's
// language), and the line such an origin names; none for any other origin.
QString lineOrigin(qint64 line);
std::optional<qint64> lineOfOrigin(const QString &origin);
// Where something of source was, as messages say it: "q.csv:12" for a line's origin, "q.siq:
// round 1 ..., question 3" for another, the source alone for none; then ": what" when given.
QString placeIn(const QString &source, const QString &origin, const QString &what = {});
// Places as a summary names them: the first few and how many more, all of them when all.
QString firstFewOf(const QStringList &places, bool all);

// lineOrigin for the many lines of one source: the translation is looked up once, not for
// every line.
class LineOrigins
{
public:
    LineOrigins();
    QString operator()(qint64 line) const;

private:
    QString m_before; // the text on either side of the number
    QString m_after;
};

} // namespace Content
