#pragma once

#include <QString>

// The schema and the sample content, compiled into the program. The game itself never
// creates a database; these serve the tool that makes base.mdb, the tests and benchmarks.
namespace Schema {

QString schemaSql();
QString sampleSql();

enum class Content { Empty, Sample };

// Creates a new database file at path with the three tables (and the sample content).
// Fails with Error when the file already exists, so nothing is ever overwritten.
void createDatabase(const QString &path, Content content);

} // namespace Schema
