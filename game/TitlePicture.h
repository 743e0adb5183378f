#pragma once

#include <QImage>
#include <QLabel>
#include <future>

// The title picture, drawn 1:1 from the top-left corner and sized to the picture.
//
// Its file is decoded on a worker thread that only produces the image, while the caller goes
// on making the other windows; waitForPicture() takes the image over on the user-interface
// thread. That is the one piece of work off that thread: decoding the JPEG is the largest
// single cost of start-up, and nothing else can touch the image before it is taken over.
class TitlePicture : public QLabel
{
    Q_OBJECT

public:
    TitlePicture(const QString &fileName, QWidget *parent = nullptr);
    ~TitlePicture() override;

    // Takes the decoded picture and sizes the control to it; returns at once when done
    // before. Called once the other windows are made, and at the latest when it shows.
    void waitForPicture();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::future<QImage> m_decoding;
};
