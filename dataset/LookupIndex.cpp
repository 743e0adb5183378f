/*
 * Finds the row of a table by the value of one column, with one hash for each kind of key. build()
 * reduces stored cells and find() reduces a QVariant to the same Key form; both must do it alike,
 * or equal values would miss each other. The row numbers are those at the time of build(), so it
 * has to run again once rows are inserted, removed or given other keys.
 */
#include "dataset/LookupIndex.h"

#include "dataset/CellValues.h"

namespace {

// `kind` tells which one of the members counts; None stands for a value that can match nothing.
struct Key
{
    enum class Kind { None, Integer, Real, Text } kind = Kind::None;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;
};

// 3.0 becomes the integer key 3 and 2.5 stays a real. NaN is unequal to itself, fails the second
// test and remains None.
Key keyOfReal(double real)
{
    Key key;
    if (CellValues::wholeInteger(real, &key.integer)) {
        key.kind = Key::Kind::Integer;
    } else if (real == real) {
        key.kind = Key::Kind::Real;
        key.real = real;
    }
    return key;
}

Key keyOfCell(const RowStore::Cell &cell)
{
    Key key;
    switch (cell.type) {
    case RowStore::Type::Integer:
        key.kind = Key::Kind::Integer;
        key.integer = cell.integer;
        break;
    case RowStore::Type::Float:
        key = keyOfReal(cell.real);
        break;
    case RowStore::Type::Text:
        key.kind = Key::Kind::Text;
        // The bytes are copied, because the cell only points into the store and the index may
        // outlive that memory.
        key.text = QByteArray(cell.data, cell.size);
        break;
    default:
        break;
    }
    return key;
}

Key keyOfVariant(const QVariant &value)
{
    Key key;
    if (!value.isValid())
        return key;
    if (CellValues::holdsInteger(value)) {
        key.kind = Key::Kind::Integer;
        key.integer = value.toLongLong();
        return key;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return keyOfReal(value.toDouble());
    // Text is compared as UTF-8 bytes, the form the store keeps. It is not read as a number, so
    // the text "1" does not find the integer 1.
    case QMetaType::QString:
        key.kind = Key::Kind::Text;
        key.text = value.toString().toUtf8();
        break;
    default:
        break;
    }
    return key;
}

template <typename Hash, typename K>
int findIn(const Hash &hash, const K &key)
{
    const auto found = hash.constFind(key);
    return found == hash.constEnd() ? -1 : *found;
}

} // namespace

void LookupIndex::build(const RowStore &rows, int cell)
{
    m_integers.clear();
    m_reals.clear();
    m_texts.clear();
    // Walked from the end, so that the first row with a key is the one kept.
    for (int r = rows.rowCount() - 1; r >= 0; --r) {
        const Key key = keyOfCell(rows.cell(r, cell));
        switch (key.kind) {
        case Key::Kind::Integer:
            // insert() overwrites an equal key: with the same key in rows 5 and 2, 5 goes in first
            // and 2 replaces it.
            m_integers.insert(key.integer, r);
            break;
        case Key::Kind::Real:
            m_reals.insert(key.real, r);
            break;
        case Key::Kind::Text:
            m_texts.insert(key.text, r);
            break;
        case Key::Kind::None:
            break;
        }
    }
}

int LookupIndex::find(const QVariant &value) const
{
    const Key key = keyOfVariant(value);
    switch (key.kind) {
    case Key::Kind::Integer:
        return findIn(m_integers, key.integer);
    case Key::Kind::Real:
        return findIn(m_reals, key.real);
    case Key::Kind::Text:
        return findIn(m_texts, key.text);
    case Key::Kind::None:
        break;
    }
    return -1;
}
