#pragma once

#include "themes/BoardPicture.h"

#include <QButtonGroup>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QWidget>

// A theme's board drawn as New game lays it out (a row a category, its name at the left in
// white on the desktop's blue, its values as buttons to the right), scaled to the space it
// has. Pressing a value chooses it: valueChosen() tells its q_id, and it stays marked.
class BoardPreview : public QWidget
{
    Q_OBJECT

public:
    explicit BoardPreview(QWidget *parent = nullptr);

    void setBoard(const BoardPicture &board);
    const BoardPicture &board() const { return m_board; }
    // The labels and value buttons in board order, for whoever checks what is shown.
    const QList<QLabel *> &labels() const { return m_labels; }
    const QList<QPushButton *> &values() const { return m_values; }
    // The q_id of the chosen value; 0 when none is.
    qint64 chosen() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChosen(qint64 id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    BoardPicture m_board;
    QList<QLabel *> m_labels;
    QList<QPushButton *> m_values;
    QButtonGroup m_group;
    QLabel *m_empty;
};
