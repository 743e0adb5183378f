/*
 * Shows a picture at its own size, or shrunk to fit the box. The full-size original stays in
 * m_picture and fit() derives the shown pixmap from it after each resize, so repeated resizing
 * does not add up losses. A file name given while the box is not visible waits in m_pendingFile
 * until showEvent loads it.
 */
#include "game/PictureBox.h"

#include <utility>

PictureBox::PictureBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The window's colour shows where the picture does not reach.
    setAutoFillBackground(false);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    fit();
}

void PictureBox::setPictureFile(const QString &fileName)
{
    m_pendingFile = fileName;
    if (isVisible())
        setPicture(QPixmap(std::exchange(m_pendingFile, QString())));
}

void PictureBox::showEvent(QShowEvent *event)
{
    // The exchange empties the name, so later showings do not read the file again.
    if (!m_pendingFile.isEmpty())
        setPicture(QPixmap(std::exchange(m_pendingFile, QString())));
    QLabel::showEvent(event);
}

QSize PictureBox::fittedSize(const QSize &picture, const QSize &box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {0, 0};
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    // A 400 x 200 picture in a 100 x 100 box becomes 100 x 50.
    return picture.scaled(box, Qt::KeepAspectRatio);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void PictureBox::fit()
{
    if (m_picture.isNull()) {
        clear();
        return;
    }
    const QSize size = fittedSize(m_picture.size(), this->size());
    if (size == m_picture.size())
        setPixmap(m_picture);
    else if (!size.isEmpty())
        setPixmap(m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        clear();
}
