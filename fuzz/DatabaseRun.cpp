#include "fuzz/FuzzRuns.h"

#include "content/base/BaseCheck.h"
#include "content/csv/CsvFormat.h"
#include "content/formats/Export.h"
#include "content/siq/SiqFormat.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/Query.h"
#include "dataset/DataTable.h"
#include "fuzz/InputFile.h"
#include "quiz/BoardStatements.h"
#include "quiz/QuestionRecord.h"
#include "quiz/QuestionTables.h"

#include <QFileInfo>
#include <QList>

namespace {

// Each handler of the program ends at its first error, which the user sees, and the
// program goes on: so does a run.
template <typename Step>
void handler(Step &&step)
{
    try {
        step();
    } catch (const Error &) {
    }
}

// Every field of every row, as the grids and the memo read them. Text is made of every
// value, so that whatever a value holds is also converted.
void readEveryField(const DataTable &table)
{
    for (int row = 0; row < table.rowCount(); ++row)
        for (int field = 0; field < table.fieldCount(); ++field)
            (void)table.value(row, field).toString();
}

void readEditorTables(const QuestionTables &tables)
{
    readEveryField(*tables.tbThemes());
    readEveryField(*tables.tbCat());
    readEveryField(*tables.tbQuest());
}

class QuestionIds : public BoardRows
{
public:
    QList<qint64> ids;

    void started() override {}
    void category(int, const QString &) override {}
    void question(int, int, const QString &, qint64 id) override { ids.append(id); }
};

void runOnFile(const QString &path)
{
    // Start-up: the connection, then the editor's tables in the order of its components.
    Connection connection(path);
    handler([&] { connection.open(); });
    QuestionTables tables(&connection);
    handler([&] { tables.tbThemes()->open(); });
    handler([&] { tables.tbQuest()->open(); });
    readEditorTables(tables);

    // New game, then every value on the board pressed.
    Query categories(&connection, QStringLiteral("ADOQuery1"));
    Query questions(&connection, QStringLiteral("ADOQuery2"));
    QuestionIds board;
    handler([&] { BoardStatements::read(categories, questions, 1, board); });
    for (const qint64 id : std::as_const(board.ids)) {
        handler([&] {
            const QuestionRecord question(questions, id);
            (void)question.text();
            (void)question.answer();
            (void)question.heading();
        });
    }

    // The refresh command.
    handler([&] { tables.refresh(); });
    readEditorTables(tables);
}

// The content tool on the same bytes: check, then each kind of export beside the file.
void runToolOnFile(const QString &path)
{
    handler([&] { (void)Content::checkBase(path); });
    const QString folder = QFileInfo(path).path();
    handler([&] { Content::exportBase(path, folder + QStringLiteral("/out.siq"), Content::siqExport); });
    handler([&] { Content::exportBase(path, folder + QStringLiteral("/out.csv"), Content::csvExport, 1); });
}

} // namespace

namespace FuzzRuns {

void database(const uint8_t *data, size_t size)
{
    const InputFile file(QStringLiteral("base.mdb"), data, size);
    runOnFile(file.path());
    runToolOnFile(file.path());
}

} // namespace FuzzRuns
