// What the memos show and where the caret goes: a character as the reader sees it (an emoji
// with its modifier, a family joined by ZWJ) is one step of the caret and one BackSpace, also
// for a screen reader's edits.

#include "MemoDriving.h"
#include "TestSupport.h"
#include "app/Program.h"
#include "controls/DataMemo.h"
#include "editor/EditQuestions.h"
#include "game/GameBoard.h"
#include "game/Main.h"
#include "game/Question.h"
#include "game/ReadOnlyMemo.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QPaintEngine>
#include <QTest>
#include <QTextItem>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace MemoDriving;

namespace {

// A, a face, B, a thumb with its skin tone, C, a blank, a family of three joined by ZWJ, a
// blank, D. In UTF-16 units the characters a reader sees start at 0, 1, 3, 4, 8, 9, 10, 18, 19.
const QString Emoji = QStringLiteral("A\U0001F600B\U0001F44D\U0001F3FDC \U0001F468\u200D\U0001F469\u200D\U0001F467 D");

// The text a paint event draws, piece by piece, where it draws it: a paint device that keeps
// each text item with its box (its advance, blanks at its end left out) in device pixels.
class DrawnText : public QPaintDevice
{
public:
    struct Piece
    {
        QString text;
        QRectF box;
    };

    explicit DrawnText(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<Piece> &pieces() const { return m_engine.pieces; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine
    {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                transform = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // Shapes (the caret, a selection) are not text.
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            const QString text = item.text();
            qsizetype shown = text.size();
            while (shown > 0 && text.at(shown - 1).isSpace())
                --shown;
            const qreal blanks = QFontMetricsF(item.font()).horizontalAdvance(text.mid(shown));
            const bool rightToLeft = text.isRightToLeft();
            QRectF box(at.x() + (rightToLeft ? blanks : 0), at.y() - item.ascent(), item.width() - blanks,
                       item.ascent() + item.descent());
            if (shown > 0)
                pieces.append({text.left(shown), transform.mapRect(box)});
        }
        Type type() const override { return QPaintEngine::User; }

        QTransform transform;
        QList<Piece> pieces;
    };

    QSize m_size;
    mutable Engine m_engine;
};

// The characters of a text but its blanks, in order of code.
QString inkOf(const QString &text)
{
    QString ink;
    for (QChar c : text)
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            ink += c;
    std::sort(ink.begin(), ink.end());
    return ink;
}

// The memo's margin on either side of its lines.
constexpr int Margin = 4;

// Where Qt's own text box starts the lines of the memo's first paragraph: the paragraph laid
// out whole at the memo's width.
QList<qsizetype> referenceStarts(MemoView *memo)
{
    const QString text = memo->text();
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != u'\n')
        ++end;
    QTextLayout layout(text.left(end), memo->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(memo->viewport()->width() - 2 * Margin);
        starts << line.textStart();
    }
    layout.endLayout();
    starts << end;
    return starts;
}

// What is wrong with the lines the memo shows: a piece of text drawn outside the box, a
// character of a line in view not drawn, a line that does not start (left to right) or end
// (right to left) at the box's edge, a line that does not start where Qt's own box starts it.
QStringList faultsOfLinesInView(MemoView *memo, bool rightToLeft)
{
    QStringList faults;
    QWidget *box = memo->viewport();
    DrawnText drawn(box->size());
    box->render(&drawn);
    const QRectF inside = QRectF(box->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    QMap<int, QPair<qreal, qreal>> lines; // by top: the left and right of what is drawn
    QString ink;
    for (const DrawnText::Piece &piece : drawn.pieces()) {
        ink += piece.text;
        if (piece.box.left() < inside.left() || piece.box.right() > inside.right())
            faults << QStringLiteral("\"%1\" drawn from x %2 to %3, the box is %4 wide")
                          .arg(piece.text).arg(piece.box.left()).arg(piece.box.right()).arg(box->width());
        const int top = qRound(piece.box.top());
        auto found = lines.find(top);
        if (found == lines.end())
            lines.insert(top, {piece.box.left(), piece.box.right()});
        else
            *found = {qMin(found->first, piece.box.left()), qMax(found->second, piece.box.right())};
    }
    const qsizetype first = memo->firstVisibleLine();
    const qsizetype last = first + lines.size() - 1;
    const QString shown = memo->text().mid(memo->lineStart(first), memo->lineEnd(last) - memo->lineStart(first));
    if (inkOf(ink) != inkOf(shown))
        faults << QStringLiteral("lines %1 to %2 hold \"%3\", drawn is \"%4\"").arg(first).arg(last).arg(shown, ink);
    if (lines.size() < 2)
        faults << QStringLiteral("the text is not wrapped: %1 line").arg(lines.size());
    const QList<qsizetype> reference = referenceStarts(memo);
    QStringList referenceText;
    for (qsizetype start : reference)
        referenceText << QString::number(start);
    for (qsizetype line = first; line <= last; ++line) {
        const qsizetype start = memo->lineStart(line);
        if (start < reference.last() && !reference.contains(start))
            faults << QStringLiteral("line %1 starts at %2, Qt's text box starts its lines at %3")
                          .arg(line).arg(start).arg(referenceText.join(u' '));
    }
    for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
        const qreal edge = rightToLeft ? box->width() - line->second : line->first;
        if (edge < Margin - 1 || edge > Margin + 1)
            faults << QStringLiteral("the line at y %1 is drawn from x %2 to %3: %4 px from the %5 edge")
                          .arg(line.key()).arg(line->first).arg(line->second).arg(edge)
                          .arg(rightToLeft ? QStringLiteral("right") : QStringLiteral("left"));
    }
    return faults;
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(QColor colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The worst contrast of the memo's outermost ring of pixels against the pixels just outside
// it and against the memo's own background, on its straight edges (the corners are rounded).
// `image` shows the memo with two pixels around it.
double worstContrastOfRing(const QImage &image, QColor background)
{
    const QRect memo = image.rect().adjusted(2, 2, -2, -2);
    double worst = 21;
    const auto against = [&](QPoint ring, QPoint outside) {
        const QColor mark(image.pixel(ring));
        worst = std::min({worst, contrast(mark, QColor(image.pixel(outside))), contrast(mark, background)});
    };
    for (int x = memo.left() + 3; x <= memo.right() - 3; ++x) {
        against(QPoint(x, memo.top()), QPoint(x, memo.top() - 1));
        against(QPoint(x, memo.bottom()), QPoint(x, memo.bottom() + 1));
    }
    for (int y = memo.top() + 3; y <= memo.bottom() - 3; ++y) {
        against(QPoint(memo.left(), y), QPoint(memo.left() - 1, y));
        against(QPoint(memo.right(), y), QPoint(memo.right() + 1, y));
    }
    return worst;
}

} // namespace

class MemoTextTest : public QObject
{
    Q_OBJECT

private slots:
    void focusMarkStandsOut_data();
    void focusMarkStandsOut();
    void linesDrawnInsideTheBox_data();
    void linesDrawnInsideTheBox();
    void caretStepsOverWholeCharacters();
    void editsTakeWholeCharacters_data();
    void editsTakeWholeCharacters();
    void screenReaderEditsTakeWholeCharacters_data();
    void screenReaderEditsTakeWholeCharacters();
    void characterBoxesRightToLeft();
};

// Right and Left used to stop between the thumb and its skin tone and between the parts of
// the family.
void MemoTextTest::caretStepsOverWholeCharacters()
{
    ShownEditor e(oneQuestion(sqlText(Emoji)));
    QCOMPARE(e.memo->text(), Emoji);
    const QList<qsizetype> stops{1, 3, 4, 8, 9, 10, 18, 19, 20};
    QList<qsizetype> right;
    for (int i = 0; i < stops.size(); ++i) {
        QTest::keyClick(e.memo, Qt::Key_Right);
        right << e.memo->caretPosition();
    }
    QCOMPARE(right, stops);
    QList<qsizetype> left;
    for (int i = 0; i < stops.size(); ++i) {
        QTest::keyClick(e.memo, Qt::Key_Left);
        left.prepend(e.memo->caretPosition());
    }
    QCOMPARE(left, (QList<qsizetype>{0, 1, 3, 4, 8, 9, 10, 18, 19}));
    // The mouse and the caret's rectangle agree: a click on the family puts the caret beside it.
    const QRect family = e.memo->characterRect(10);
    QTest::mouseClick(e.memo->viewport(), Qt::LeftButton, {}, family.center() + QPoint(family.width() / 4, 0));
    QVERIFY2(e.memo->caretPosition() == 10 || e.memo->caretPosition() == 18,
             qPrintable(QString::number(e.memo->caretPosition())));
}

void MemoTextTest::editsTakeWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    // BackSpace after the thumb used to leave its skin tone behind.
    QTest::newRow("BackSpace after the thumb") << Emoji << QStringLiteral("{Right}{Right}{Right}{Right}\b")
                                               << Emoji.left(4) + Emoji.mid(8);
    QTest::newRow("Delete before the family") << Emoji << QStringLiteral("{End}{Left}{Left}{Left}\x7f")
                                              << Emoji.left(10) + Emoji.mid(18);
    QTest::newRow("BackSpace after the family") << Emoji << QStringLiteral("{End}{Left}{Left}\b")
                                                << Emoji.left(10) + Emoji.mid(18);
    QTest::newRow("Shift+Right selects the thumb whole") << Emoji << QStringLiteral("{Right}{Right}{Right}{Shift+Right}x")
                                                         << Emoji.left(4) + u'x' + Emoji.mid(8);
    const QString stressed = QStringLiteral("замо\u0301к");
    QTest::newRow("BackSpace after a stressed vowel") << stressed << QStringLiteral("{End}{Left}\b")
                                                      << QStringLiteral("замк");
    QTest::newRow("Right over a stressed vowel") << stressed << QStringLiteral("{Right}{Right}{Right}{Right}x")
                                                 << QStringLiteral("замо\u0301xк");
    QTest::newRow("Delete before a stressed vowel") << stressed << QStringLiteral("{Right}{Right}{Right}\x7f")
                                                    << QStringLiteral("замк");
}

void MemoTextTest::editsTakeWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    ShownEditor e(oneQuestion(sqlText(text)));
    typeInto(e.memo, QStringLiteral("{Ctrl+Home}") + keys);
    e.post();
    QCOMPARE(e.stored(), stored);
}

void MemoTextTest::screenReaderEditsTakeWholeCharacters_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("stored");
    // deleteText(2, 3) used to remove the face's second half: the file held 41 3F 42.
    QTest::newRow("delete the face's second half") << QStringLiteral("delete") << 2 << 3 << QStringLiteral("AB");
    QTest::newRow("delete the face's first half") << QStringLiteral("delete") << 1 << 2 << QStringLiteral("AB");
    QTest::newRow("delete nothing inside the face") << QStringLiteral("delete") << 2 << 2 << QStringLiteral("A\U0001F600B");
    QTest::newRow("insert inside the face") << QStringLiteral("insert") << 2 << 2 << QStringLiteral("Ax\U0001F600B");
    QTest::newRow("replace half of the face") << QStringLiteral("replace") << 2 << 3 << QStringLiteral("AxB");
    QTest::newRow("replace backwards") << QStringLiteral("replace") << 3 << 2 << QStringLiteral("AxB");
    QTest::newRow("select half of it, then type") << QStringLiteral("select") << 0 << 2 << QStringLiteral("xB");
    QTest::newRow("caret inside it, then type") << QStringLiteral("caret") << 2 << 2 << QStringLiteral("Ax\U0001F600B");
}

void MemoTextTest::screenReaderEditsTakeWholeCharacters()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, stored);
    ShownEditor e(oneQuestion(sqlText(QStringLiteral("A\U0001F600B"))));
    QAccessibleInterface *memo = QAccessible::queryAccessibleInterface(e.memo);
    QVERIFY(memo && memo->editableTextInterface() && memo->textInterface());
    if (edit == QStringLiteral("delete"))
        memo->editableTextInterface()->deleteText(start, end);
    else if (edit == QStringLiteral("insert"))
        memo->editableTextInterface()->insertText(start, QStringLiteral("x"));
    else if (edit == QStringLiteral("replace"))
        memo->editableTextInterface()->replaceText(start, end, QStringLiteral("x"));
    else if (edit == QStringLiteral("select"))
        memo->textInterface()->setSelection(0, start, end);
    else
        memo->textInterface()->setCursorPosition(start);
    if (edit == QStringLiteral("select") || edit == QStringLiteral("caret"))
        typeInto(e.memo, QStringLiteral("x"));
    e.post();
    QCOMPARE(e.stored(), stored);
    QCOMPARE(e.stored().toUtf8(), stored.toUtf8()); // no "?" for half a pair
}

void MemoTextTest::linesDrawnInsideTheBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("questionWindow");
    const QString russian = QStringLiteral("Какой город стоит на семи холмах и был столицей империи, "
                                           "а теперь славится фонтанами, площадями и кофейнями? ");
    // Pairs that Liberation Sans kerns: adding character widths made such lines 10 px short.
    const QString kerned = QStringLiteral("AVATAR WAVY Tokyo LTA AWAY To Ty Yo VA AV Wo We Te Ta TAVT ");
    // Text after a tab used to be drawn past the right edge, and a line with tabs never wrapped.
    const QString tabs = QStringLiteral("Столица:\tМосква\tКиев\tМинск\tРига\tТаллин\tВильнюс\tХельсинки"
                                        "\tСтокгольм\tБерлин\tВена\tПрага\tВаршава\tОсло");
    const QString arabic = QStringLiteral("ما هي عاصمة مصر وأكبر مدنها وأين يقع نهر النيل العظيم في القارة ");
    // In the fallback font this came out 104 px longer than the sum of its characters.
    const QString devanagari = QStringLiteral("भारत की राजधानी नई दिल्ली है और सबसे बड़ा शहर मुंबई है ");
    const QString emoji = QStringLiteral("Смайлы \U0001F600 и \U0001F44D\U0001F3FD и семья "
                                         "\U0001F468\u200D\U0001F469\u200D\U0001F467 в тексте вопроса ");
    const struct
    {
        const char *name;
        QString text;
        bool rightToLeft;
    } texts[] = {{"Russian", russian.repeated(6), false},   {"kerning pairs", kerned.repeated(10), false},
                 {"tabs", (tabs + u' ').repeated(3), false},  {"Arabic", arabic.repeated(10), true},
                 {"Devanagari", devanagari.repeated(10), false}, {"emoji", emoji.repeated(6), false}};
    for (const auto &text : texts) {
        QTest::newRow(qPrintable(QStringLiteral("editor: %1").arg(QLatin1String(text.name))))
            << text.text << text.rightToLeft << false;
        QTest::newRow(qPrintable(QStringLiteral("question window: %1").arg(QLatin1String(text.name))))
            << text.text.repeated(2) << text.rightToLeft << true;
    }
}

// Every line in view is drawn inside the box, whole, from the edge its direction starts at:
// lines used to be measured by adding character widths and drawn shaped, so kerning, tabs,
// Arabic and Devanagari ran past the right edge or fell short of it, and a right-to-left
// paragraph started at the left.
void MemoTextTest::linesDrawnInsideTheBox()
{
    QFETCH(QString, text);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, questionWindow);
    if (QString::fromLatin1(QTest::currentDataTag()).contains(QStringLiteral("Devanagari"))
        && QFontDatabase::families(QFontDatabase::Devanagari).isEmpty())
        QSKIP("no font has Devanagari (scripts/ensure-packages.sh installs fonts-lohit-deva)");
    QStringList faults;
    // From the top, after the caret went to the end, and after an edit in the middle.
    const auto check = [&](MemoView *memo, bool editable) {
        faults << faultsOfLinesInView(memo, rightToLeft);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        faults << faultsOfLinesInView(memo, rightToLeft);
        // Lines measured as they come into view may end elsewhere than guessed: the caret
        // still shows, on the last line.
        if (!memo->viewport()->rect().contains(memo->cursorRect()))
            faults << QStringLiteral("after Ctrl+End the caret is at %1, out of view").arg(QDebug::toString(memo->cursorRect()));
        if (memo->lineEnd(memo->lineOf(memo->caretPosition())) != memo->text().size())
            faults << QStringLiteral("after Ctrl+End the caret is not on the last line");
        if (editable) {
            QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Down);
            QTest::keyClick(memo, Qt::Key_Delete);
            QTest::keyClick(memo, Qt::Key_Delete);
            faults << faultsOfLinesInView(memo, rightToLeft);
        }
    };
    if (!questionWindow) {
        ShownEditor e(oneQuestion(sqlText(text)));
        QCOMPARE(e.memo->text(), text);
        check(e.memo, true);
    } else {
        TestDatabase db(oneQuestion(sqlText(text)));
        Program program(db.path());
        TForm1 &main = program.form1();
        main.N6Click();
        ModalAnswerer answers;
        answers.expect([&](QWidget *modal) {
            ReadOnlyMemo *memo = program.form4().Memo1();
            memo->setFocus();
            check(memo, false);
            modal->close();
        });
        main.board()->QuestionsLeft = 2;
        QuestionButton button(QStringLiteral("100"), 1, nullptr);
        main.DynamicButtonClick(&button);
        QCOMPARE(answers.pending(), 0);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void MemoTextTest::focusMarkStandsOut_data()
{
    QTest::addColumn<bool>("questionWindow");
    QTest::newRow("editor") << false;
    QTest::newRow("question window") << true;
}

// The focused memo used to differ from the unfocused one by the caret alone: while it blinked
// off nothing showed where the keyboard was. Its frame is now the style's focused text box,
// at 3:1 at least against what lies outside it and against the memo's own background.
void MemoTextTest::focusMarkStandsOut()
{
    QFETCH(bool, questionWindow);
    TestDatabase db(oneQuestion(sqlText(QStringLiteral("Вопрос"))));
    Program program(db.path());
    double worst = 0;
    bool marked = false;
    bool goesWithTheFocus = false;
    const auto check = [&](MemoView *memo, QWidget *elsewhere) {
        QWidget *window = memo->parentWidget();
        const QRect around = memo->geometry().adjusted(-2, -2, 2, 2);
        elsewhere->setFocus();
        QTRY_VERIFY(!memo->hasFocus());
        const QImage unfocused = window->grab(around).toImage();
        memo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(memo->hasFocus());
        const QImage focused = window->grab(around).toImage();
        marked = focused != unfocused;
        worst = worstContrastOfRing(focused, memo->palette().color(QPalette::Base));
        elsewhere->setFocus();
        QTRY_VERIFY(!memo->hasFocus());
        goesWithTheFocus = window->grab(around).toImage() == unfocused;
    };
    if (!questionWindow) {
        TForm2 &form = program.form2();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        check(form.findChild<DataMemo *>(QStringLiteral("DBMemo1")), form.findChild<QWidget *>(QStringLiteral("DBGrid1")));
    } else {
        TForm1 &main = program.form1();
        main.N6Click();
        ModalAnswerer answers;
        answers.expect([&](QWidget *modal) {
            check(program.form4().Memo1(), program.form4().findChild<QWidget *>(QStringLiteral("Button1")));
            modal->close();
        });
        main.board()->QuestionsLeft = 2;
        QuestionButton button(QStringLiteral("100"), 1, nullptr);
        main.DynamicButtonClick(&button);
        QCOMPARE(answers.pending(), 0);
    }
    QVERIFY(marked);
    QVERIFY2(worst >= 3, qPrintable(QStringLiteral("the mark stands out at %1:1").arg(worst)));
    QVERIFY(goesWithTheFocus);
}

// Where each character is drawn, as a screen reader's magnifier asks it: right to left, a box
// used to be one pixel wide, at the character's right.
void MemoTextTest::characterBoxesRightToLeft()
{
    const QString arabic = QStringLiteral("مرحبا بكم");
    ShownEditor e(oneQuestion(sqlText(arabic)));
    QAccessibleTextInterface *read = QAccessible::queryAccessibleInterface(e.memo)->textInterface();
    QRect previous;
    for (int i = 0; i < arabic.size(); ++i) {
        const QRect box = read->characterRect(i);
        QVERIFY2(box.width() >= 2, qPrintable(QStringLiteral("character %1: %2 px wide").arg(i).arg(box.width())));
        if (i > 0)
            QVERIFY2(box.right() <= previous.left() + 1,
                     qPrintable(QStringLiteral("character %1 at x %2, the one before it at %3").arg(i).arg(box.x()).arg(previous.x())));
        previous = box;
    }
    // The first character of the paragraph is at the box's right edge.
    const QRect first = e.memo->characterRect(0);
    QVERIFY(first.right() >= e.memo->viewport()->width() - 6);
}

QTEST_MAIN(MemoTextTest)
#include "tst_memotext.moc"
