/*
 * Reads a package's XML in one forward pass and builds themes, categories and questions from it.
 * Control goes down with the nesting: readPackage() calls readRound() for each wanted round, that
 * calls readTheme(), and that readQuestion(), each consuming its element up to the end tag before
 * it returns. A finished round goes to a callback at once, so a streaming caller holds no more
 * than it keeps itself. What the program noted in an info element is read by readExtension() and
 * laid over the values taken from the plain XML.
 */
#include "content/siq/SiqContentParser.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace Content {

namespace {

bool isNamed(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.name() == name;
}

QString attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    // Attributes carry no namespace in either version.
    return xml.attributes().value(name).toString();
}

} // namespace

SiqContentParser::SiqContentParser(QString where) : m_where(std::move(where)) {}

void SiqContentParser::fail(const QXmlStreamReader &xml, const QString &what) const
{
    throw Error(QStringLiteral("%1:%2:%3: %4").arg(m_where).arg(xml.lineNumber()).arg(xml.columnNumber()).arg(what));
}

// readNextStartElement() returns false both at the parent's end tag and on broken or cut-off
// input. The readers therefore call this after their loops; without it, half an element would pass
// for a whole one.
void SiqContentParser::checkNoError(const QXmlStreamReader &xml) const
{
    if (xml.hasError()) {
        QString message = xml.errorString();
        while (message.endsWith(u'.'))
            message.chop(1);
        fail(xml, message);
    }
}

// Collects what the streaming parse hands over. When that throws, the package built so far is lost
// with it, so no partial result comes back.
Package SiqContentParser::parse(const QByteArray &bytes, std::optional<int> round)
{
    QXmlStreamReader xml(bytes);
    Package package;
    parse(
        xml, round, [&](const QString &name, bool wholeBase) {
            package.name = name;
            package.wholeBase = wholeBase;
        },
        [&](Theme &&theme) { package.themes.append(std::move(theme)); });
    return package;
}

void SiqContentParser::parse(QIODevice &device, std::optional<int> round,
                             const std::function<void(const QString &, bool)> &onPackage,
                             const std::function<void(Theme &&)> &onRound)
{
    QXmlStreamReader xml(&device);
    parse(xml, round, onPackage, onRound);
}

void SiqContentParser::parse(QXmlStreamReader &xml, std::optional<int> round,
                             const std::function<void(const QString &, bool)> &onPackage,
                             const std::function<void(Theme &&)> &onRound)
{
    if (!xml.readNextStartElement()) {
        // The XML reader's own error, with its position, comes before the general message.
        checkNoError(xml);
        fail(xml, QStringLiteral("no package element"));
    }
    if (!isNamed(xml, QLatin1StringView("package")))
        fail(xml, QStringLiteral("the root element is <%1>, not <package>").arg(xml.name()));
    readPackage(xml, round, onPackage, onRound);
    // The rest of the document must be well-formed too.
    while (!xml.atEnd())
        xml.readNext();
    // By now onRound has had its rounds, so a caller that streams must be ready to drop what it
    // took when this throws.
    checkNoError(xml);
}

void SiqContentParser::readPackage(QXmlStreamReader &xml, std::optional<int> round,
                                   const std::function<void(const QString &, bool)> &onPackage,
                                   const std::function<void(Theme &&)> &onRound)
{
    const QString packageName = attribute(xml, QLatin1StringView("name"));
    // Begun once its info (which says whether a base wrote it) is past.
    bool begun = false;
    bool wholeBase = false;
    // Runs onPackage once, however often it is called. The first child that is not an info
    // triggers it, so an info that comes later is skipped and can no longer change wholeBase.
    auto begin = [&] {
        if (!begun)
            onPackage(packageName, wholeBase);
        begun = true;
    };
    int roundNumber = 0;
    while (xml.readNextStartElement()) {
        if (isNamed(xml, QLatin1StringView("info")) && !begun) {
            wholeBase = readExtension(xml).wholeBase;
            continue;
        }
        begin();
        if (!isNamed(xml, QLatin1StringView("rounds"))) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (!isNamed(xml, QLatin1StringView("round"))) {
                xml.skipCurrentElement();
                continue;
            }
            // Skipped rounds are counted too, which keeps the numbers those of the package. With
            // round 2 wanted out of three, the first is skipped, the second read as number 2 and
            // the third skipped.
            ++roundNumber;
            if (round && *round != roundNumber)
                xml.skipCurrentElement();
            else
                onRound(readRound(xml, packageName, roundNumber));
        }
    }
    begin(); // a package of no rounds
    checkNoError(xml);
    // Known only after the whole package has been walked: asking for round 5 of three gets here
    // with roundNumber 3 and throws, after onPackage has already been called.
    if (round && *round > roundNumber)
        throw Error(QStringLiteral("%1: there is no round %2: the package has %3")
                        .arg(m_where).arg(*round).arg(roundNumber));
}

Theme SiqContentParser::readRound(QXmlStreamReader &xml, const QString &packageName, int roundNumber)
{
    Theme theme;
    const QString roundName = attribute(xml, QLatin1StringView("name"));
    theme.name = packageName.isEmpty() ? roundName : packageName + QStringLiteral(": ") + roundName;
    // The length of the package's name inside theme.name, without the separator: "Quiz" and
    // "Finals" give "Quiz: Finals" and 4. It is 0 when the package has no name.
    theme.packagePart = packageName.size();
    const QString label = QCoreApplication::translate("zorvenga", "round %1 \"%2\"").arg(roundNumber).arg(roundName);
    while (xml.readNextStartElement()) {
        if (isNamed(xml, QLatin1StringView("info"))) {
            // The note is applied to a scratch theme that starts with the round's own name,
            // because it speaks of that name alone. The joined name is then built again from the
            // result; applied to theme directly, a stored name would wipe out the package's part.
            Theme stored;
            stored.name = roundName;
            readExtension(xml).applyTo(stored);
            theme.name = packageName.isEmpty() ? stored.name : packageName + QStringLiteral(": ") + stored.name;
            // A joined name has text in it even when the round's name was null, so the null mark
            // holds only without a package name.
            theme.nameIsNull = stored.nameIsNull && packageName.isEmpty();
            continue;
        }
        if (!isNamed(xml, QLatin1StringView("themes"))) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (isNamed(xml, QLatin1StringView("theme")))
                theme.categories.append(readTheme(xml, label));
            else
                xml.skipCurrentElement();
        }
    }
    checkNoError(xml);
    return theme;
}

Category SiqContentParser::readTheme(QXmlStreamReader &xml, const QString &roundLabel)
{
    Category category;
    category.name = attribute(xml, QLatin1StringView("name"));
    const QString label = QCoreApplication::translate("zorvenga", "%1, theme \"%2\"").arg(roundLabel, category.name);
    while (xml.readNextStartElement()) {
        if (isNamed(xml, QLatin1StringView("info"))) {
            readExtension(xml).applyTo(category);
            continue;
        }
        if (!isNamed(xml, QLatin1StringView("questions"))) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            // The number is taken before the append, so the first question is 1, and it runs on if
            // a theme has several questions elements. Untranslated, an origin reads: round 2
            // "Finals", theme "Rivers", question 3.
            if (isNamed(xml, QLatin1StringView("question")))
                category.questions.append(readQuestion(
                    xml, QCoreApplication::translate("zorvenga", "%1, question %2").arg(label).arg(category.questions.size() + 1)));
            else
                xml.skipCurrentElement();
        }
    }
    checkNoError(xml);
    return category;
}

Question SiqContentParser::readQuestion(QXmlStreamReader &xml, const QString &origin)
{
    Question question;
    question.origin = origin;
    // An absent or blank price leaves the cost unset, while a price that is not a number stops the
    // whole parse. A cost that really is -1 comes back through the extension's value below.
    const QString price = attribute(xml, QLatin1StringView("price")).trimmed();
    if (!price.isEmpty()) {
        bool ok = false;
        const qint64 value = price.toLongLong(&ok);
        if (!ok)
            fail(xml, QCoreApplication::translate("zorvenga", "%1: the price \"%2\" is not a whole number").arg(origin, price));
        // -1 is the package editor's "no value".
        if (value != -1)
            question.cost = value;
    }

    QStringList texts;
    bool answerFound = false;
    QStringList accepted; // the right answers after the first
    QString comment;
    SiqExtension extension;
    while (xml.readNextStartElement()) {
        if (isNamed(xml, QLatin1StringView("params"))) {
            readParams(xml, texts, question.imageName, question.otherMedia);
        } else if (isNamed(xml, QLatin1StringView("scenario"))) {
            readScenario(xml, texts, question.imageName, question.otherMedia);
        } else if (isNamed(xml, QLatin1StringView("info"))) {
            extension = readExtension(xml, &comment);
        } else if (isNamed(xml, QLatin1StringView("right")) && !answerFound) {
            // Only the first right element counts, even when it holds no answer; later ones fall
            // through to the skip. Its first answer becomes the question's, and the rest stay in
            // accepted.
            accepted = readAnswers(xml);
            if (!accepted.isEmpty())
                question.answer = accepted.takeFirst();
            answerFound = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    checkNoError(xml);
    // The stored text wins over the texts in the XML, which are joined by line breaks. It has to
    // be in place before enabled is worked out, since SiqExtension::of() compared the flag with
    // that same text.
    question.text = extension.storedText.value_or(texts.join(u'\n'));
    // The game shows text only: a question of pictures or sounds alone stays off the board,
    // unless this program's own note says otherwise.
    question.enabled = SiqExtension::enabledByContent(question.text);
    // Comes after the defaults, so that the note overrides them, and before the accepted answers
    // are filtered, which compares them with the final answer. Answers "Paris", "Paris" and
    // "Lutetia" leave just "Lutetia" for the notes.
    extension.applyTo(question);
    // As an archive's item keeps its "Зачёт" and comment: on lines after the answer, as far
    // as the answer's column holds them.
    accepted.removeIf([&](const QString &answer) { return answer.trimmed().isEmpty() || answer == question.answer; });
    if (!accepted.isEmpty())
        question.answerNotes.append(QStringLiteral("Зачёт: ") + accepted.join(QStringLiteral("; ")));
    if (!comment.trimmed().isEmpty())
        question.answerNotes.append(QStringLiteral("Комментарий: ") + comment.trimmed());
    return question;
}

// Version 5: params > param[@name="question"] > item, text or a reference to a file.
void SiqContentParser::readParams(QXmlStreamReader &xml, QStringList &texts, QString &imageName, bool &otherMedia)
{
    while (xml.readNextStartElement()) {
        if (!isNamed(xml, QLatin1StringView("param"))
            || attribute(xml, QLatin1StringView("name")) != QLatin1StringView("question")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (!isNamed(xml, QLatin1StringView("item"))) {
                xml.skipCurrentElement();
                continue;
            }
            // The attributes are read first, because readElementText() moves the reader on to the
            // item's end tag, where they are gone.
            const QString type = attribute(xml, QLatin1StringView("type"));
            const bool isRef = attribute(xml, QLatin1StringView("isRef")).compare(u"true", Qt::CaseInsensitive) == 0;
            const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            checkNoError(xml);
            // The first picture given by reference becomes the image. A second picture, one not
            // marked as a reference, or an item of another type only sets otherMedia.
            if (type.isEmpty() || type == u"text")
                texts.append(value);
            else if (type == u"image" && isRef && imageName.isEmpty())
                imageName = value;
            else
                otherMedia = true;
        }
    }
    checkNoError(xml);
}

// Version 4: scenario > atom, up to a marker (what follows it belongs to the answer).
void SiqContentParser::readScenario(QXmlStreamReader &xml, QStringList &texts, QString &imageName, bool &otherMedia)
{
    bool afterMarker = false;
    while (xml.readNextStartElement()) {
        if (!isNamed(xml, QLatin1StringView("atom"))) {
            xml.skipCurrentElement();
            continue;
        }
        const QString type = attribute(xml, QLatin1StringView("type"));
        const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        checkNoError(xml);
        // The marker itself is left out as well. The loop still goes on to consume the remaining
        // atoms, so the reader ends at the scenario's end tag: a text, a marker and a picture give
        // one text, no image and otherMedia unchanged.
        if (type == u"marker")
            afterMarker = true;
        if (afterMarker)
            continue;
        if (type.isEmpty() || type == u"text" || type == u"say")
            texts.append(value);
        else if (type == u"image" && value.startsWith(u'@') && imageName.isEmpty())
            imageName = value.mid(1); // a URL instead of "@file" is not in the package
        else
            otherMedia = true;
    }
    checkNoError(xml);
}

// Consumes the whole info element. Without an extension the result is empty, and comment keeps its
// value when there are no comments; of several extensions the last one counts.
SiqExtension SiqContentParser::readExtension(QXmlStreamReader &xml, QString *comment)
{
    SiqExtension extension;
    while (xml.readNextStartElement()) {
        if (isNamed(xml, QLatin1StringView("extension")))
            extension = SiqExtension::parse(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        else if (comment && isNamed(xml, QLatin1StringView("comments")))
            *comment = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    checkNoError(xml);
    return extension;
}

QStringList SiqContentParser::readAnswers(QXmlStreamReader &xml)
{
    QStringList answers;
    while (xml.readNextStartElement()) {
        if (isNamed(xml, QLatin1StringView("answer")))
            answers.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        else
            xml.skipCurrentElement();
    }
    checkNoError(xml);
    return answers;
}

} // namespace Content
