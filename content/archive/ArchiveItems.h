#pragma once

#include "content/archive/ArchiveParser.h"

#include <QList>
#include <QString>

// A field of a board-game theme split into its numbered items: "   1. ...", "   2. ...",
// or "10." to "50.", and a reserve question ("   Запас. ..."). What comes before the first
// item is the field's head: the theme's name in a question field.
namespace Content {

struct ArchiveItem
{
    QString text;         // without its number; its own paragraphs on lines of their own
    qint64 number = 0;    // as written; 0 for a reserve question
    bool reserve = false;
    qsizetype line = 0;
};

class ArchiveItems
{
public:
    explicit ArchiveItems(const ArchiveField &field);

    const QString &head() const { return m_head; }
    const QList<ArchiveItem> &items() const { return m_items; }
    // 10 when the items are numbered 10, 20, 30, ..., else 1.
    qint64 step() const { return m_step; }
    // The item a numbered comment or accepted answer belongs to, by its number (1, 2, ...
    // or 10, 20, ...); -1 for a number that fits no position.
    qsizetype positionOf(const ArchiveItem &item) const;

private:
    void splitGluedItems();

    QString m_head;
    QList<ArchiveItem> m_items;
    qint64 m_step = 1;
};

} // namespace Content
