#pragma once

#include "dataset/RowStore.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

// The rows of one column of a table by value, for looking up keys: integers and whole reals
// by their integer value (so 1 and 1.0 are the same key), other reals by value, text by its
// bytes. Blobs and NULL are no key and match nothing.
class LookupIndex
{
public:
    // Indexes `cell` of every row; the first row holding a key is the one kept.
    void build(const RowStore &rows, int cell);
    // The stored row holding key, -1 when none does.
    int find(const QVariant &key) const;

private:
    QHash<qint64, int> m_integers;
    QHash<double, int> m_reals;
    QHash<QByteArray, int> m_texts;
};
