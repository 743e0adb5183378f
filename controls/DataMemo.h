#pragma once

#include "controls/MemoView.h"

class DataSource;

// The whole text of one field of a table's current row, word-wrapped, without scroll bars.
// A change typed into it starts editing the row (on an empty table: inserting one); the text
// reaches the field when the memo loses the focus to another control and when the row is
// posted from a navigator; Esc brings back the field's text. Undo takes back the edits made
// since the field's text was shown (the row posted or cancelled, another row, Esc). The box
// holds the whole text,
// however long (see MemoView), and writes back exactly what it holds.
class DataMemo : public MemoView
{
    Q_OBJECT

public:
    explicit DataMemo(QWidget *parent = nullptr);
    ~DataMemo() override;

    void setDataSource(DataSource *source, const QString &field);
    // The text differs from the field's: typed and not yet written.
    bool isModified() const { return m_modified; }
    // Writes the typed text into the field; throws what the field refuses.
    void writeText();
    bool canEdit() const override;

protected:
    bool editing() override;
    void edited() override { m_modified = true; }
    void keyPressEvent(QKeyEvent *event) override;

private:
    int field() const;
    bool canChange() const;
    void load();
    void onFocusChanged(QWidget *old, QWidget *now);

    DataSource *m_source = nullptr;
    QString m_fieldName;
    bool m_modified = false;
    bool m_loading = false;
};
