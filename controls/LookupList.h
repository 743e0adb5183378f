#pragma once

#include <QListWidget>

// The drop-down list of a looked-up cell: the looked-up table's names in its order. Typing
// selects the first name that begins with the letters typed so far, without regard to case;
// a click or Enter chooses, Esc closes without a choice.
class LookupList : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int VisibleRows = 7;

    explicit LookupList(QWidget *parent = nullptr);

    // Fills the list and shows it below (or, near the screen's bottom, above) the cell, as
    // wide as the cell and seven rows high.
    void popUp(const QStringList &names, int current, const QRect &globalCell);
    const QString &searchText() const { return m_search; }

signals:
    void chosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QString m_search;
};
