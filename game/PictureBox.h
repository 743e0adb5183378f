#pragma once

#include <QLabel>
#include <QPixmap>

// A picture drawn from the box's top-left corner, scaled down with its proportions kept
// when it is larger than the box, never enlarged.
class PictureBox : public QLabel
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The picture, kept at its own size; it is fitted to the box whenever the box resizes.
    void setPicture(const QPixmap &picture);
    // The same, read from a file the first time the box is shown: a box that starts hidden
    // costs nothing at start-up.
    void setPictureFile(const QString &fileName);

    // The size a picture of `picture` pixels is drawn at in a box of `box` pixels.
    static QSize fittedSize(const QSize &picture, const QSize &box);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fit();

    QPixmap m_picture;
    QString m_pendingFile;
};
