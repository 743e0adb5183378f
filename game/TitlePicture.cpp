#include "game/TitlePicture.h"

#include <QPixmap>

TitlePicture::TitlePicture(const QString &fileName, QWidget *parent)
    : QLabel(parent), m_decoding(std::async(std::launch::async, [fileName] { return QImage(fileName); }))
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// A picture still being decoded is waited for: the worker must not outlive what it reads.
TitlePicture::~TitlePicture() = default;

void TitlePicture::waitForPicture()
{
    if (!m_decoding.valid())
        return;
    const QPixmap picture = QPixmap::fromImage(m_decoding.get());
    setPixmap(picture);
    resize(picture.size());
}

void TitlePicture::showEvent(QShowEvent *event)
{
    waitForPicture();
    QLabel::showEvent(event);
}
