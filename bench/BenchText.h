#pragma once

#include <QRandomGenerator>
#include <QString>

#include <iterator>

// Text for the benchmarks' inputs: words of Russian letters, 2 to 10 each, as random as the
// generator given (seeded, so that every run reads the same input).
inline QString russianWords(QRandomGenerator &random, int words)
{
    static const char16_t letters[] = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    QString text;
    for (int w = 0; w < words; ++w) {
        const int length = 2 + int(random.bounded(9));
        for (int i = 0; i < length; ++i)
            text += QChar(letters[random.bounded(int(std::size(letters)) - 1)]);
        text += u' ';
    }
    text.chop(1);
    return text;
}
