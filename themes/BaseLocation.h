#pragma once

#include <QProcessEnvironment>
#include <QString>

// Which base the themes window opens when it is not named: the one the game's launcher plays.
// That is base.mdb of the folder it is started in when there is one, otherwise the user's own,
// $XDG_DATA_HOME/zorvenga/base.mdb (~/.local/share when XDG_DATA_HOME is unset or relative),
// made from the sample content the first time and never replaced after that.
namespace BaseLocation {

// The user's own base; empty when neither XDG_DATA_HOME nor HOME gives a folder.
QString ownBase(const QProcessEnvironment &environment);

// The base the launcher would play when started in workingFolder.
QString playedBase(const QString &workingFolder, const QProcessEnvironment &environment);

// Makes the base at path from the sample content when no file is there: written under a
// temporary name beside it and linked into place, so that it is never half made and never
// replaces a file that appeared meanwhile. Returns true when it made one; throws Error
// naming the folder or the file when it cannot.
bool makeFromSampleIfMissing(const QString &path);

} // namespace BaseLocation
