/*
 * Resolves the "&" pairs of a caption in one pass, for rich and for plain output.
 */
#include "quiz/Captions.h"

QString acceleratorMarkup(const QString &caption)
{
    QString markup;
    markup.reserve(caption.size() + 8);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar c = caption.at(i);
        bool underline = false;
        if (c == u'&') {
            if (++i == caption.size())
                break; // a lone "&" at the end shows nothing
            c = caption.at(i);
            underline = c != u'&';
        }
        // Escaping each character by itself keeps a shown "<" or "&" from being read as markup,
        // while the underline tags stay intact.
        const QString text = QString(c).toHtmlEscaped();
        markup += underline ? QStringLiteral("<u>") + text + QStringLiteral("</u>") : text;
    }
    return markup;
}

QString acceleratorPlainText(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The index moves past the "&", so the next character is taken as it stands: "R&&D &Now"
        // gives "R&D Now".
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        text += caption.at(i);
    }
    return text;
}
