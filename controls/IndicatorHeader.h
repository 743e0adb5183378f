#pragma once

#include <QHeaderView>

class DataTable;

// The indicator column of a data grid: an empty button-face cell per row, with a pointer,
// an edit mark or an insert mark in the current row's cell as the table browses, edits or
// inserts.
class IndicatorHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit IndicatorHeader(QWidget *parent = nullptr);

    void setTable(DataTable *table) { m_table = table; }
    QSize sizeHint() const override;

    static constexpr int Width = 12;

signals:
    void rowPressed(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    DataTable *m_table = nullptr;
};
