// The compact row store: every kind of value comes back as it went in, through inserts,
// replacements and removals (which later compact the chunks), and rows larger than a chunk.

#include "dataset/RowStore.h"

#include <QRandomGenerator>
#include <QTest>
#include <limits>
#include <vector>

namespace {

// A value as the test keeps it, owning its bytes.
struct Value
{
    // Decides which field below counts; the others keep their defaults and are not compared.
    RowStore::Type type = RowStore::Type::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;

    // The cell borrows the bytes instead of copying them, so this Value must outlive the cell and
    // keep its bytes unchanged while the cell is in use.
    RowStore::Cell cell() const
    {
        RowStore::Cell c;
        c.type = type;
        c.integer = integer;
        c.real = real;
        c.data = bytes.constData();
        c.size = bytes.size();
        return c;
    }
};

// Floats are compared with ==, so a value must come back exactly, without rounding. Null falls to
// the default case, where equal types are enough.
bool same(const RowStore::Cell &cell, const Value &value)
{
    if (cell.type != value.type)
        return false;
    switch (value.type) {
    case RowStore::Type::Integer:
        return cell.integer == value.integer;
    case RowStore::Type::Float:
        return cell.real == value.real;
    case RowStore::Type::Text:
    case RowStore::Type::Blob:
        // The explicit size keeps zero bytes in the comparison, and an empty value matches whether
        // or not its data pointer is null.
        return QByteArray(cell.data, cell.size) == value.bytes;
    default:
        return true;
    }
}

Value randomValue(QRandomGenerator &random)
{
    // Values on both sides of the signed 8-, 16- and 32-bit limits, such as 127 and 128, plus the
    // two ends of 64 bits.
    static const qint64 integers[] = {0, 1, -1, 127, -128, 128, -129, 32767, -32768, 32768,
                                      std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(),
                                      qint64(std::numeric_limits<qint32>::max()) + 1,
                                      std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    Value v;
    // Of six equal outcomes, 0 leaves a Null, 3 and 4 both give bytes, and 5 falls to the default,
    // an integer drawn from all 64 bits.
    switch (random.bounded(6)) {
    case 0:
        break;
    case 1:
        v.type = RowStore::Type::Integer;
        v.integer = integers[random.bounded(int(std::size(integers)))];
        break;
    case 2:
        v.type = RowStore::Type::Float;
        v.real = random.generateDouble() * 1e6 - 5e5;
        break;
    case 3:
    case 4: {
        v.type = random.bounded(2) ? RowStore::Type::Text : RowStore::Type::Blob;
        // Empty, short, and now and then longer than a varint's first byte holds.
        const int length = random.bounded(4) == 0 ? int(random.bounded(8000)) : int(random.bounded(20));
        for (int i = 0; i < length; ++i)
            v.bytes.append(char(random.bounded(256))); // zero bytes included
        break;
    }
    default:
        v.type = RowStore::Type::Integer;
        v.integer = qint64(random.generate64());
        break;
    }
    return v;
}

} // namespace

class RowStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesSurviveChanges();
    void rowsLargerThanAChunk();
};

void RowStoreTest::valuesSurviveChanges()
{
    constexpr int Columns = 5;
    // The fixed seed repeats the same steps in every run, so a failure can be reproduced.
    QRandomGenerator random(7);
    RowStore store(Columns);
    std::vector<std::vector<Value>> model;
    const auto randomRow = [&] {
        std::vector<Value> row;
        for (int c = 0; c < Columns; ++c)
            row.push_back(randomValue(random));
        return row;
    };
    // The cells point into the row passed in, so the loop takes references and each caller keeps
    // its row in a local until the store call returns.
    const auto cells = [](const std::vector<Value> &row) {
        std::vector<RowStore::Cell> result;
        for (const Value &v : row)
            result.push_back(v.cell());
        return result;
    };

    for (int step = 0; step < 30000; ++step) {
        // Out of ten, four append, one inserts, four replace and one removes: a gain of about 0.4
        // rows a step, or some 12000 rows after 30000 steps. An empty model always appends, since
        // the other branches need a row to pick.
        const int op = int(random.bounded(10));
        const int count = int(model.size());
        if (op < 4 || count == 0) {
            auto row = randomRow();
            store.appendRow(cells(row).data());
            model.push_back(row);
        } else if (op < 5) {
            // The bound is count + 1 so that a row can also be inserted after the last one.
            const int at = int(random.bounded(count + 1));
            auto row = randomRow();
            store.insertRow(at, cells(row).data());
            model.insert(model.begin() + at, row);
        } else if (op < 9) {
            const int at = int(random.bounded(count));
            auto row = randomRow();
            store.replaceRow(at, cells(row).data());
            model[size_t(at)] = row;
        } else {
            const int at = int(random.bounded(count));
            store.removeRow(at);
            model.erase(model.begin() + at);
        }
    }
    // Checked first, because the loop below indexes the model by the store's row count.
    QCOMPARE(store.rowCount(), int(model.size()));
    for (int r = 0; r < store.rowCount(); ++r)
        for (int c = 0; c < Columns; ++c)
            QVERIFY2(same(store.cell(r, c), model[size_t(r)][size_t(c)]), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));

    // A row replaced by one made from its own cells (a field of it changed).
    std::vector<RowStore::Cell> own;
    for (int c = 0; c < Columns; ++c)
        own.push_back(store.cell(0, c));
    // The temporary Value ends with this statement. An Integer cell carries its number itself; a
    // Text or Blob would need a Value that lives until replaceRow returns.
    own[1] = Value{RowStore::Type::Integer, 5, 0, {}}.cell();
    store.replaceRow(0, own.data());
    QVERIFY(same(store.cell(0, 1), Value{RowStore::Type::Integer, 5, 0, {}}));
    // The model still holds the old row 0, so the first and last columns must be unchanged around
    // the new column 1.
    QVERIFY(same(store.cell(0, 0), model[0][0]));
    QVERIFY(same(store.cell(0, 4), model[0][4]));
}

void RowStoreTest::rowsLargerThanAChunk()
{
    RowStore store(2);
    const QByteArray small("abc");
    const QByteArray large(5 << 20, 'x');
    const QByteArray middle(100 << 10, 'y');
    // Small rows stand before, between and after the big ones, so row 4 shows that appending still
    // works after both.
    for (const QByteArray *bytes : {&small, &large, &small, &middle, &small}) {
        const RowStore::Cell cells[2] = {{RowStore::Type::Integer, 1, 0, nullptr, 0},
                                         {RowStore::Type::Blob, 0, 0, bytes->constData(), bytes->size()}};
        store.appendRow(cells);
    }
    QCOMPARE(store.rowCount(), 5);
    QCOMPARE(QByteArray(store.cell(1, 1).data, store.cell(1, 1).size), large);
    QCOMPARE(QByteArray(store.cell(3, 1).data, store.cell(3, 1).size), middle);
    QCOMPARE(QByteArray(store.cell(4, 1).data, store.cell(4, 1).size), small);
    // Only a lower bound, 5242880 + 102400 = 5345280 bytes, since the store may hold more than the
    // values themselves.
    QVERIFY(store.heldBytes() >= large.size() + middle.size());
}

QTEST_GUILESS_MAIN(RowStoreTest)
#include "tst_rowstore.moc"
