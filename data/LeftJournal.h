#pragma once

#include <QString>

// The rollback journal the engine keeps beside a base while it writes ("base.mdb-journal").
// A write that fails in the middle (a full disk, a failing disk) can leave it behind, "hot":
// until the base is next opened, the journal holds the pages that make the base whole
// again, and the base alone, copied or backed up, is damaged.
namespace LeftJournal {

QString pathOf(const QString &base);

// Once every connection to the base is closed after a failed write: plays back a journal
// the failure left beside it, as the next open would, so that the base is the old file and
// no journal is left. True when none is left afterwards; false when it is still there (the
// disk failed even for that): it must then stay with the base until the base is next opened.
bool settle(const QString &base);

// What to tell when settle() left the journal: it must stay with the base.
QString mustStayMessage(const QString &base);

} // namespace LeftJournal
