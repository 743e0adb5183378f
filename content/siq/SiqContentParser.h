#pragma once

#include "content/core/Content.h"
#include "content/siq/SiqExtension.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;
class QXmlStreamReader;

namespace Content {

// Parses a package's content.xml (versions 4 and 5, elements matched by local name) into
// the content model. Pictures are named (Question::imageName), not loaded: that is the
// archive's part. Throws Error as "where:line:column: what", where is given at construction.
class SiqContentParser
{
public:
    explicit SiqContentParser(QString where);

    // round: 1-based; the other rounds are skipped.
    Package parse(const QByteArray &xml, std::optional<int> round);
    // The same read from a device as it goes (content.xml streamed out of its archive), and
    // handed over as it is read: the package's name to onPackage before anything else, then
    // each round to onRound as soon as it is whole; no round is kept. A read that fails on
    // the device ends the document early, and fails the parse.
    void parse(QIODevice &device, std::optional<int> round, const std::function<void(const QString &name, bool wholeBase)> &onPackage,
               const std::function<void(Theme &&round)> &onRound);

private:
    void parse(QXmlStreamReader &xml, std::optional<int> round, const std::function<void(const QString &, bool)> &onPackage,
               const std::function<void(Theme &&)> &onRound);
    void readPackage(QXmlStreamReader &xml, std::optional<int> round,
                     const std::function<void(const QString &, bool)> &onPackage, const std::function<void(Theme &&)> &onRound);
    Theme readRound(QXmlStreamReader &xml, const QString &packageName, int roundNumber);
    Category readTheme(QXmlStreamReader &xml, const QString &roundLabel);
    Question readQuestion(QXmlStreamReader &xml, const QString &origin);
    // otherMedia: set when the question holds content besides its texts and first picture.
    void readParams(QXmlStreamReader &xml, QStringList &texts, QString &imageName, bool &otherMedia);
    void readScenario(QXmlStreamReader &xml, QStringList &texts, QString &imageName, bool &otherMedia);
    // The right answers in order: the first is the answer, the others are accepted too.
    QStringList readAnswers(QXmlStreamReader &xml);
    // An info element: what this program noted in its extension, and (comment given) the
    // comments it holds.
    SiqExtension readExtension(QXmlStreamReader &xml, QString *comment = nullptr);
    [[noreturn]] void fail(const QXmlStreamReader &xml, const QString &what) const;
    void checkNoError(const QXmlStreamReader &xml) const;

    QString m_where;
};

} // namespace Content
