// drawpictures: draws the game's pictures procedurally and writes them to a folder.
//
//   title.jpg     800x600  title picture with the game's name over a quiz-show stage
//   portrait.jpg  438x600  stylised bust portrait of a friendly grey-haired host
//   icon.png      32x32    16-colour program icon (blue tile with a yellow "З")
//   icon-N.png    NxN      the same icon drawn at 48, 64, 128 and 256 for menus and docks
//
// Usage: drawpictures <output-dir>   (QT_QPA_PLATFORM=offscreen works fine)
// Everything is drawn in code and deterministic; no external images are used.

#include "Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QTextStream>

namespace {

bool save(const QImage &img, const QDir &dir, const QString &name, int quality)
{
    const QString path = dir.filePath(name);
    const bool ok = img.save(path, nullptr, quality);
    QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "cannot write ") << path << Qt::endl;
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: drawpictures <output-dir>" << Qt::endl;
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        QTextStream(stderr) << "no such folder: " << dir.path() << Qt::endl;
        return 2;
    }
    bool ok = save(drawTitle(), dir, QStringLiteral("title.jpg"), 90);
    ok = save(drawPortrait(), dir, QStringLiteral("portrait.jpg"), 90) && ok;
    ok = save(drawIcon(), dir, QStringLiteral("icon.png"), -1) && ok;
    for (int size : {48, 64, 128, 256})
        ok = save(drawIcon(size), dir, QStringLiteral("icon-%1.png").arg(size), -1) && ok;
    return ok ? 0 : 1;
}
