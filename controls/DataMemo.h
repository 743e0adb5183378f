#pragma once

#include "controls/MemoText.h"

#include <QPlainTextEdit>

class DataSource;

// The whole text of one field of a table's current row, word-wrapped, without scroll bars.
// A change typed into it starts editing the row (on an empty table: inserting one); the text
// reaches the field when the memo loses the focus to another control and when the row is
// posted from a navigator; Esc brings back the field's text. Of a long text only the first
// lines reach the box (see MemoText); the rest is kept and written back as it was.
class DataMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DataMemo(QWidget *parent = nullptr);
    ~DataMemo() override;

    void setDataSource(DataSource *source, const QString &field);
    // The text differs from the field's: typed and not yet written.
    bool isModified() const { return m_modified; }
    // The whole text, with what was typed.
    QString text() const;
    // Writes the typed text into the field; throws what the field refuses.
    void writeText();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int field() const;
    bool canChange() const;
    bool startEditing();
    void load();
    void onFocusChanged(QWidget *old, QWidget *now);

    DataSource *m_source = nullptr;
    QString m_fieldName;
    MemoText m_text;
    bool m_modified = false;
    bool m_loading = false;
};
