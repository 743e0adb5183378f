/*
 * Lays out one theme's board as an A4 PDF: a title, numbered categories, then each question with
 * its value at the left and its answer below. Text is wrapped as soon as it is added to a block;
 * Sheet collects the blocks, paginate() gives each line a page and a position, and paint() draws
 * the lines of one page. Placed lines point into the stored blocks, so blocks are added first,
 * then paginated, then painted. writeSheet() wraps this with reading the base and committing the
 * output file.
 */
#include "content/sheet/SheetWriter.h"

#include "content/base/BaseReader.h"
#include "content/core/OutputFile.h"
#include "content/core/Progress.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "platform/Appearance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace Content {

namespace {

constexpr int Resolution = 300;            // dots per inch of the page's coordinates
const QColor AnswerColor{0x1f, 0x4e, 0x79};
const QColor QuietColor{0x70, 0x70, 0x70};
const QColor RuleColor{0xc0, 0xc0, 0xc0};

// An inch is 25.4 mm, so 25.4 mm come out as 300 units.
qreal fromMm(qreal mm)
{
    return mm * Resolution / 25.4;
}

// One wrapped paragraph of the sheet.
struct Paragraph
{
    std::unique_ptr<QTextLayout> layout;
    QColor color;
    qreal indent = 0;
    qreal spaceBefore = 0;
    QString label;     // drawn at the left of the first line (the value)
    QFont labelFont;
    bool ruleAbove = false;

    // Includes the space before, which paginate() drops at the top of a page, so there the
    // paragraph takes less than this.
    qreal height() const
    {
        qreal h = spaceBefore;
        for (int i = 0; i < layout->lineCount(); ++i)
            h += layout->lineAt(i).height();
        return h;
    }
};

// Paragraphs that belong together: a heading, or a question with its answer.
struct Block
{
    std::vector<Paragraph> paragraphs;
    // Makes paginate() count the start of the following block too when it decides on a page break;
    // set for category headings.
    bool keepWithNext = false;

    qreal height() const
    {
        qreal h = 0;
        for (const Paragraph &p : paragraphs)
            h += p.height();
        return h;
    }
};

// Holds a pointer into the blocks of Sheet: adding a block after paginate() may move them and
// leave it dangling.
struct PlacedLine
{
    int page;
    const Paragraph *paragraph;
    int line;
    QPointF position;
    // First line of its paragraph, wherever it stands; atTop is independent of it, and a line can
    // be both, either or neither.
    bool first;
    bool atTop; // the first line on its page
};

class Sheet
{
public:
    // The device is the one later painted on, so that lines are measured with the same font
    // metrics they are drawn with.
    Sheet(QPaintDevice *device, qreal width, qreal height) : m_device(device), m_width(width), m_height(height) {}

    void addParagraph(Block &block, const QString &text, const QFont &font, const QColor &color,
                      qreal indent, qreal spaceBefore)
    {
        Paragraph paragraph;
        QString shown = text;
        // A carriage return is dropped and a line feed becomes a line separator, which breaks the
        // line within the same layout. A Windows line end therefore gives one break, not two.
        shown.remove(u'\r');
        shown.replace(u'\n', QChar::LineSeparator);
        paragraph.layout = std::make_unique<QTextLayout>(shown, font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        paragraph.layout->setTextOption(option);
        paragraph.layout->setCacheEnabled(true);
        paragraph.layout->beginLayout();
        qreal y = 0;
        for (QTextLine line = paragraph.layout->createLine(); line.isValid(); line = paragraph.layout->createLine()) {
            // The width must be set before the height is read, because it decides which text the
            // line takes. The indent is taken off here and added back as the line's x position by
            // paginate().
            line.setLineWidth(m_width - indent);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        paragraph.layout->endLayout();
        paragraph.color = color;
        paragraph.indent = indent;
        paragraph.spaceBefore = spaceBefore;
        block.paragraphs.push_back(std::move(paragraph));
    }

    void addBlock(Block block) { m_blocks.push_back(std::move(block)); }

    // Places every line on a page; returns the number of pages.
    int paginate()
    {
        m_lines.clear();
        int page = 0;
        qreal y = 0;
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            const Block &block = m_blocks[b];
            // With a page of 100, y at 80, a heading of 10 and a next block of 30, needed is 40:
            // 120 is past the end and 40 fits on a page, so the heading opens a new one.
            qreal needed = block.height();
            if (block.keepWithNext && b + 1 < m_blocks.size())
                needed += leadOf(m_blocks[b + 1]);
            // A block that fits on a page is not split; a longer one runs on line by line.
            if (y > 0 && y + needed > m_height && needed <= m_height) {
                ++page;
                y = 0;
            }
            for (const Paragraph &paragraph : block.paragraphs) {
                // No gap at the top of a page. If the gap pushes the first line over the end, y
                // returns to 0 below and the gap goes with it.
                y += y > 0 ? paragraph.spaceBefore : 0;
                for (int i = 0; i < paragraph.layout->lineCount(); ++i) {
                    const qreal h = paragraph.layout->lineAt(i).height();
                    // Without y > 0 a line taller than the page would open a new page while the
                    // current one is still empty; it is placed at the top instead.
                    if (y > 0 && y + h > m_height) {
                        ++page;
                        y = 0;
                    }
                    m_lines.push_back({page, &paragraph, i, QPointF(paragraph.indent, y), i == 0, y == 0});
                    y += h;
                }
            }
        }
        // Pages count from 0, so this is the last index plus one; even a sheet without blocks has
        // one page.
        return page + 1;
    }

    // Walks all placed lines and skips those of other pages, so pages can be painted in any order
    // once paginate() has run.
    void paint(QPainter &painter, int page, const QPointF &origin) const
    {
        for (const PlacedLine &placed : m_lines) {
            if (placed.page != page)
                continue;
            const Paragraph &paragraph = *placed.paragraph;
            const QTextLine line = paragraph.layout->lineAt(placed.line);
            const QPointF at = origin + placed.position;
            // Drawn in the middle of the gap above the paragraph: with 5 mm before it, 2.5 mm
            // above its first line. At the top of a page there is no gap, hence no rule.
            if (placed.first && paragraph.ruleAbove && !placed.atTop) {
                painter.setPen(QPen(RuleColor, fromMm(0.2)));
                const qreal ruleY = at.y() - paragraph.spaceBefore / 2;
                painter.drawLine(QPointF(origin.x(), ruleY), QPointF(origin.x() + m_width, ruleY));
            }
            painter.setPen(paragraph.color);
            // QTextLine::draw places the line at its own position within the layout.
            line.draw(&painter, at - line.position());
            // The value stands at the question's first line, and again, grey, where the
            // question runs on at the top of a page.
            if ((placed.first || placed.atTop) && !paragraph.label.isEmpty()) {
                // Affects the label only; the line itself is drawn with its layout's font.
                painter.setFont(paragraph.labelFont);
                painter.setPen(placed.first ? QColor(Qt::black) : QuietColor);
                // Uses the text line's ascent, so the label shares its baseline although its font
                // is larger.
                painter.drawText(QPointF(origin.x(), at.y() + line.ascent()), paragraph.label);
            }
        }
    }

    Block &lastBlock() { return m_blocks.back(); }

private:
    // What must stand on the same page as the block before: all of a block that fits on a
    // page, else its first two lines.
    qreal leadOf(const Block &block) const
    {
        const qreal whole = block.height();
        // The limit is half a page: with a page of 1000, a block of 500 counts whole, one of 501
        // only by its leading space and up to two lines. A block without paragraphs returns here
        // too, before front() is called.
        if (whole <= m_height / 2 || block.paragraphs.empty())
            return whole;
        const Paragraph &first = block.paragraphs.front();
        qreal h = first.spaceBefore;
        // A first paragraph of one line counts just that line; the lines of the next paragraph are
        // not added.
        for (int i = 0; i < qMin(2, first.layout->lineCount()); ++i)
            h += first.layout->lineAt(i).height();
        return h;
    }

    QPaintDevice *m_device;
    qreal m_width;
    // Height of the text area alone; write() has already taken off the footer.
    qreal m_height;
    std::vector<Block> m_blocks;
    std::vector<PlacedLine> m_lines;
};

} // namespace

// Returns the number of pages. Progress runs from 0 to 100 while questions are laid out and from
// 100 up while pages are painted; reporting the end is left to the caller.
int SheetWriter::write(const Theme &board, QIODevice &out, Progress *progress)
{
    QPdfWriter writer(&out);
    // Set before any text is laid out: the layouts measure against this writer, and fromMm() and
    // the page rectangle count in the same resolution.
    writer.setResolution(Resolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Лист ведущего: %1").arg(board.name));
    writer.setCreator(QStringLiteral("zorvenga-base"));

    // A4 less the margins is 177 by 267 mm; the footer takes 10 mm, which leaves the body 257 mm
    // high.
    const QRectF area = writer.pageLayout().paintRectPixels(Resolution);
    const qreal footerHeight = fromMm(10);
    const QRectF body(0, 0, area.width(), area.height() - footerHeight);

    const QFont titleFont = Appearance::fontOfPointSize(18, true);
    const QFont noteFont = Appearance::fontOfPointSize(10);
    const QFont categoryFont = Appearance::fontOfPointSize(14, true);
    const QFont valueFont = Appearance::fontOfPointSize(12, true);
    const QFont textFont = Appearance::fontOfPointSize(11);
    QFont answerFont = Appearance::fontOfPointSize(11, true);
    const QFont footerFont = Appearance::fontOfPointSize(9);
    // Left free beside question texts and answers by indenting them; the value is drawn there.
    const qreal valueColumn = fromMm(20);

    Sheet sheet(&writer, body.width(), body.height());
    {
        Block title;
        // A theme without a name is titled by its key, and by 0 if that is missing as well.
        sheet.addParagraph(title, board.name.isEmpty() ? QStringLiteral("Тема %1").arg(board.key.value_or(0)) : board.name,
                           titleFont, Qt::black, 0, 0);
        qsizetype questions = 0;
        for (const Category &category : board.categories)
            questions += category.questions.size();
        sheet.addParagraph(title,
                           QStringLiteral("Лист ведущего · тема %1 · категорий: %2 · вопросов: %3")
                               .arg(board.key.value_or(0))
                               .arg(board.categories.size())
                               .arg(questions),
                           noteFont, QuietColor, 0, fromMm(1.5));
        sheet.addBlock(std::move(title));
    }
    if (board.categories.isEmpty()) {
        Block none;
        sheet.addParagraph(none, QStringLiteral("На доске этой темы нет ни одной категории."), textFont, QuietColor, 0,
                           fromMm(8));
        sheet.addBlock(std::move(none));
    }
    // Progress: the first half for the laying out of the questions, the second for the pages.
    qsizetype laidOut = 0;
    // At least 1, since it is a divisor. With four questions the progress goes 25, 50, 75, 100.
    const qsizetype questionCount = std::max<qsizetype>(1, [&] {
        qsizetype n = 0;
        for (const Category &category : board.categories)
            n += category.questions.size();
        return n;
    }());
    if (progress)
        progress->setTotal(200);
    int row = 0;
    for (const Category &category : board.categories) {
        Block heading;
        heading.keepWithNext = true;
        // Categories without questions are numbered too. The name is put in last, so a "%1" within
        // it is not taken for a placeholder.
        sheet.addParagraph(heading, QStringLiteral("%1. %2").arg(++row).arg(category.name), categoryFont,
                           Qt::black, 0, fromMm(8));
        sheet.addBlock(std::move(heading));
        if (category.questions.isEmpty()) {
            Block none;
            sheet.addParagraph(none, QStringLiteral("На доске нет вопросов этой категории."), textFont,
                               QuietColor, valueColumn, fromMm(3));
            sheet.addBlock(std::move(none));
        }
        // The first question stands right under its heading, with a smaller gap and no rule; the
        // later ones get 5 mm with the rule in it.
        bool firstOfCategory = true;
        for (const Question &question : category.questions) {
            Block block;
            // Only a blank text is replaced; any other is shown untrimmed.
            const QString text = question.text.trimmed().isEmpty() ? QStringLiteral("(нет текста)") : question.text;
            sheet.addParagraph(block, text, textFont, Qt::black, valueColumn, fromMm(firstOfCategory ? 3 : 5));
            // Valid only until the answer is added: that push_back may move the paragraphs, so the
            // label and the rule are set before it.
            Paragraph &textParagraph = block.paragraphs.back();
            textParagraph.label = question.cost ? QString::number(*question.cost) : QStringLiteral("—");
            textParagraph.labelFont = valueFont;
            textParagraph.ruleAbove = !firstOfCategory;
            const QString answer = question.answer.trimmed().isEmpty() ? QStringLiteral("(нет ответа)") : question.answer;
            // In the same block as its question, so the two are parted only when together they are
            // taller than a page.
            sheet.addParagraph(block, QStringLiteral("Ответ: %1").arg(answer), answerFont, AnswerColor,
                               valueColumn, fromMm(1.5));
            // Moved because a paragraph owns its layout through a unique_ptr and cannot be copied.
            sheet.addBlock(std::move(block));
            firstOfCategory = false;
            if (progress)
                progress->at(100 * ++laidOut / questionCount);
        }
    }

    // Done before painting, as every footer names the total number of pages.
    const int pages = sheet.paginate();
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QCoreApplication::translate("zorvenga", "cannot write the PDF"));
    for (int page = 0; page < pages; ++page) {
        // With three pages this reports 100, 133 and 166.
        if (progress)
            progress->at(100 + 100 * page / std::max(pages, 1));
        // The first page is already there once the painter has begun; a call for it would leave a
        // blank page in front.
        if (page > 0)
            writer.newPage();
        sheet.paint(painter, page, QPointF(0, 0));
        painter.setFont(footerFont);
        painter.setPen(QuietColor);
        // The strip kept out of the body's height, so the page number does not meet the text.
        painter.drawText(QRectF(0, area.height() - footerHeight, area.width(), footerHeight),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages));
    }
    // Ending the painter completes the document, so a failure that shows only then is still
    // reported.
    if (!painter.end())
        throw Error(QCoreApplication::translate("zorvenga", "cannot write the PDF"));
    return pages;
}

int writeSheet(const QString &basePath, const QString &out, qint64 themeKey, Progress *progress)
{
    // Read before the output is opened, so an Error from the base comes before OutputFile is made.
    // The front() below needs at least one theme in the package.
    const Package package = readBaseFile(basePath, themeKey);
    OutputFile file(out);
    const int pages = SheetWriter::write(boardPart(package.themes.front()), file.device(), progress);
    // Reached only if write() did not throw. The PDF writer is local to write() and already gone,
    // so nothing more is written to the device after this.
    file.commit();
    if (progress)
        progress->finish();
    return pages;
}

} // namespace Content
