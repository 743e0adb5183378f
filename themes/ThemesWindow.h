#pragma once

#include "themes/ImportRun.h"
#include "themes/ThemeDesk.h"
#include "themes/ThemeListRead.h"
#include "themes/ThemeTableModel.h"

#include <QMainWindow>
#include <QSortFilterProxyModel>

class BoardPreview;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// The window of a base's themes: a table of every theme with a filter by name, the chosen
// theme's board as New game would show it and the chosen value's question and answer, the
// actions on the chosen themes (each a button, a menu command and a key), and what was done
// or refused, in the pane of messages. It only wires: what the actions do is ThemeDesk's.
class ThemesWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit ThemesWindow(ThemeDesk &desk, QWidget *parent = nullptr);

    // Reads the themes again off the window's thread, keeping the current theme where it is
    // still there; the table shows the themes read before until the read ends.
    void reload();
    bool isReadingThemes() const { return m_themesRead.isReading(); }
    // The keys of the selected themes, in the table's order; the current one's when none is.
    QList<qint64> selectedKeys() const;
    // The theme whose board is shown; nullopt when none is.
    std::optional<qint64> currentKey() const;
    // Makes the theme of key the current one.
    void choose(qint64 key);

    // Imports files into the base off the window's thread (after a file dialog and the
    // import's choices, for import(); after the choices, for files dropped on the window);
    // the window shows the run's progress and Отмена until it ends.
    void import();
    void chooseAndImport(const QStringList &files);
    void importFiles(const QStringList &files, const Content::BaseWriter::Options &options = {},
                     const Content::SourcePicks &picks = {}, std::optional<ImportRun::Replace> replace = std::nullopt);
    // Files opened with the window from a file manager: what they hold is shown, and they are
    // imported when the host agrees.
    void offerFiles(const QStringList &files);
    bool isImporting() const { return m_import.isRunning(); }
    void cancelImport();

    void play();
    void rename();
    void remove();
    // Writes the selected themes (the current one when no other is selected) to one file;
    // exportAll() every theme.
    void exportThemes();
    void exportAll();
    void writeSheet();
    void check();

    // What the pane of messages holds, a line each.
    QStringList messages() const;

signals:
    // An import, a survey or its question has ended (for whoever waits on it).
    void importEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QAction *makeAction(const QString &objectName, const QString &text, const QKeySequence &key,
                        const QString &description, void (ThemesWindow::*slot)());
    // Shows themes in the table, keeping the current theme where it is still there.
    void showThemes(QList<Content::ThemeSummary> themes);
    void showCurrent();
    // Asks for the file and writes the themes of keys (every theme when none) there.
    void exportKeys(const QList<qint64> &keys);
    void startRun(ImportRun::Kind kind, const QStringList &files, const Content::BaseWriter::Options &options = {},
                  const Content::SourcePicks &picks = {}, std::optional<ImportRun::Replace> replace = std::nullopt);
    void runEnded(const ImportRun::Outcome &outcome);
    void showQuestion(qint64 id);
    void tell(const QString &text);
    void refuse(const QString &text);
    // Runs an action; its Error is told in the pane.
    template<typename Action>
    void attempt(Action action);

    ThemeDesk &m_desk;
    ThemeTableModel m_model;
    QSortFilterProxyModel m_filter;
    QLineEdit *m_filterBox;
    QTableView *m_table;
    BoardPreview *m_board;
    QLabel *m_questionHeading;
    QPlainTextEdit *m_question;
    QPlainTextEdit *m_answer;
    QPlainTextEdit *m_messages;
    ImportRun m_import;
    ThemeListRead m_themesRead;
    QLabel *m_reading;           // says that the themes are being read
    QList<QAction *> m_writes;   // the actions that write the base, set aside while an import runs
    QWidget *m_importBar;
    QProgressBar *m_importProgress;
    QPushButton *m_cancelImport;
    qint64 m_shownKey = 0;
    std::optional<qint64> m_chooseAfterReload; // the theme to make current when the themes are read again
};
