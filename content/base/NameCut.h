#pragma once

#include <QString>
#include <QStringView>

// The one rule for cutting a name or an answer to its column's size (see data/ColumnSize),
// for every writer of the base: sizes count characters, as the editor's cells do.
namespace Content::NameCut {

// text cut to size characters, never between the halves of a surrogate pair, nor, with
// keepAmpersandPairs, of a "&&" (which the board shows as one "&").
QString toSize(const QString &text, qsizetype size, bool keepAmpersandPairs);

// Characters in text, a surrogate pair counted once.
qsizetype characters(QStringView text);

// A theme's name "package: round" cut to size, the round's part (from packagePart on, ": round")
// kept whole and the package's shortened and marked with "…", so that the rounds of one
// package keep names of their own; cut as toSize does when there is no package part. cut
// tells whether anything was cut.
QString themeName(const QString &name, qsizetype packagePart, qsizetype size, bool &cut);

} // namespace Content::NameCut
