// makebase: writes a new base.mdb with the schema and the sample content.
//   makebase [PATH]   (default: base.mdb in the working directory)
// An existing file is left alone, so edits made in the game's editor are never lost.

#include "data/Error.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString path = args.size() > 1 ? args.at(1) : QStringLiteral("base.mdb");
    QTextStream out(stdout);
    QTextStream err(stderr);

    if (QFileInfo::exists(path)) {
        out << path << " exists; left as it is.\n";
        return 0;
    }
    try {
        Schema::createDatabase(path, Schema::Content::Sample);
    } catch (const Error &e) {
        err << "makebase: " << e.message() << "\n";
        return 1;
    }
    out << "Made " << path << " with the sample content.\n";
    return 0;
}
