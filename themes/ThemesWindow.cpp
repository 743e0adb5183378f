#include "themes/ThemesWindow.h"

#include "content/formats/FormatTable.h"
#include "data/Error.h"
#include "platform/Conventions.h"
#include "themes/BoardPreview.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *readOnlyText(const QString &objectName, const QString &name, const QString &description)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    // Read-only text is still reached with Tab, so that it can be read and selected.
    edit->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    edit->setTabChangesFocus(true);
    edit->setAccessibleName(name);
    edit->setAccessibleDescription(description);
    return edit;
}

// The export formats as a file dialog's filters: "a quiz package (*.siq)".
QStringList exportFilters()
{
    QStringList filters;
    for (const Content::ExportFormat *format : Content::exportFormats()) {
        QStringList patterns;
        for (const QString &suffix : QString::fromLatin1(format->suffixes).split(u' ', Qt::SkipEmptyParts))
            patterns += QStringLiteral("*.") + suffix;
        filters += QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("zorvenga", format->name),
                                                 patterns.join(u' '));
    }
    return filters;
}

} // namespace

ThemesWindow::ThemesWindow(ThemeDesk &desk, QWidget *parent)
    : QMainWindow(parent), m_desk(desk), m_filterBox(new QLineEdit), m_table(new QTableView),
      m_board(new BoardPreview), m_questionHeading(new QLabel),
      m_question(readOnlyText(QStringLiteral("questionText"), QCoreApplication::translate("zorvenga", "Question"),
                              QCoreApplication::translate("zorvenga", "The text of the chosen value's question"))),
      m_answer(readOnlyText(QStringLiteral("answerText"), QCoreApplication::translate("zorvenga", "Answer"),
                            QCoreApplication::translate("zorvenga", "The answer of the chosen value's question"))),
      m_messages(readOnlyText(QStringLiteral("messages"), QCoreApplication::translate("zorvenga", "Messages"),
                              QCoreApplication::translate("zorvenga", "What was done to the base, and what was refused")))
{
    setObjectName(QStringLiteral("themesWindow"));
    // The application's name follows, as the desktop writes it.
    setWindowTitle(QDir::toNativeSeparators(QFileInfo(desk.basePath()).absoluteFilePath()));
    resize(1200, 800);

    m_model.setRenamer([this](qint64 key, const QString &name) { return m_desk.rename(key, name); });
    connect(&m_model, &ThemeTableModel::renamed, this, &ThemesWindow::tell);
    connect(&m_model, &ThemeTableModel::renameFailed, this, &ThemesWindow::refuse);
    // After the current edit or click is done with the old rows.
    connect(&m_desk, &ThemeDesk::changed, this, &ThemesWindow::reload, Qt::QueuedConnection);

    m_filter.setSourceModel(&m_model);
    m_filter.setSortRole(ThemeTableModel::SortRole);
    m_filter.setFilterKeyColumn(ThemeTableModel::Name);
    m_filter.setFilterCaseSensitivity(Qt::CaseInsensitive);

    m_filterBox->setObjectName(QStringLiteral("filterBox"));
    m_filterBox->setClearButtonEnabled(true);
    m_filterBox->setPlaceholderText(QCoreApplication::translate("zorvenga", "Find a theme by name"));
    m_filterBox->setAccessibleName(QCoreApplication::translate("zorvenga", "Find a theme"));
    m_filterBox->setAccessibleDescription(QCoreApplication::translate("zorvenga", "Shows only the themes whose name holds what is typed here"));
    connect(m_filterBox, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter.setFilterFixedString(text);
        if (!m_table->currentIndex().isValid() && m_filter.rowCount() > 0)
            m_table->setCurrentIndex(m_filter.index(0, ThemeTableModel::Key));
        showCurrent();
    });
    auto *filterLabel = new QLabel(QCoreApplication::translate("zorvenga", "&Find:"));
    filterLabel->setBuddy(m_filterBox);

    m_table->setObjectName(QStringLiteral("themeTable"));
    m_table->setAccessibleName(QCoreApplication::translate("zorvenga", "Themes"));
    m_table->setAccessibleDescription(QCoreApplication::translate("zorvenga", "Every theme of the base; New game plays the one marked with a star"));
    m_table->setModel(&m_filter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(ThemeTableModel::Key, Qt::AscendingOrder);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // One height for every row, so that 10,000 themes need no measuring.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setStretchLastSection(true);
    const int digit = m_table->fontMetrics().horizontalAdvance(u'0');
    const int widths[] = {digit * 8, digit * 30, digit * 11, digit * 10, digit * 9, digit * 9};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_table->setColumnWidth(column, widths[column]);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ThemesWindow::showCurrent);

    connect(m_board, &BoardPreview::valueChosen, this, &ThemesWindow::showQuestion);
    m_questionHeading->setObjectName(QStringLiteral("questionHeading"));
    m_questionHeading->setAccessibleName(QCoreApplication::translate("zorvenga", "Chosen value"));

    // The actions, each a menu command, a key and a button.
    QAction *playAction = makeAction(QStringLiteral("playAction"), QCoreApplication::translate("zorvenga", "&Play this theme"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                     QCoreApplication::translate("zorvenga", "Makes the chosen theme the one New game plays (key 1)"), &ThemesWindow::play);
    QAction *renameAction = makeAction(QStringLiteral("renameAction"), QCoreApplication::translate("zorvenga", "Re&name"), QKeySequence(Qt::Key_F2),
                                       QCoreApplication::translate("zorvenga", "Edits the chosen theme's name in the table"), &ThemesWindow::rename);
    QAction *removeAction = makeAction(QStringLiteral("removeAction"), QCoreApplication::translate("zorvenga", "&Remove"), QKeySequence::Delete,
                                       QCoreApplication::translate("zorvenga", "Removes the selected themes with their categories and questions, after asking"),
                                       &ThemesWindow::remove);
    QAction *exportAction = makeAction(QStringLiteral("exportAction"), QCoreApplication::translate("zorvenga", "&Export..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                                       QCoreApplication::translate("zorvenga", "Writes the chosen theme as a quiz package or a spreadsheet file"),
                                       &ThemesWindow::exportThemes);
    QAction *sheetAction = makeAction(QStringLiteral("sheetAction"), QCoreApplication::translate("zorvenga", "Host's &sheet..."), QKeySequence(Qt::CTRL | Qt::Key_L),
                                      QCoreApplication::translate("zorvenga", "Writes the host's sheet of the chosen theme as a PDF: each value with its question and answer"),
                                      &ThemesWindow::writeSheet);
    QAction *checkAction = makeAction(QStringLiteral("checkAction"), QCoreApplication::translate("zorvenga", "&Check the base"), QKeySequence(Qt::CTRL | Qt::Key_K),
                                      QCoreApplication::translate("zorvenga", "Tells whether the game can play the base, in the pane of messages"),
                                      &ThemesWindow::check);
    QAction *reloadAction = makeAction(QStringLiteral("reloadAction"), QCoreApplication::translate("zorvenga", "Re&fresh"), QKeySequence::Refresh,
                                       QCoreApplication::translate("zorvenga", "Reads the themes again, as another program may have changed them"),
                                       &ThemesWindow::reload);
    QAction *findAction = makeAction(QStringLiteral("findAction"), QCoreApplication::translate("zorvenga", "Fi&nd"), QKeySequence::Find,
                                     QCoreApplication::translate("zorvenga", "Moves to the box that finds a theme by name"), nullptr);
    connect(findAction, &QAction::triggered, this, [this] { m_filterBox->setFocus(Qt::ShortcutFocusReason); m_filterBox->selectAll(); });
    QAction *closeAction = makeAction(QStringLiteral("closeAction"), QCoreApplication::translate("zorvenga", "&Close"), QKeySequence::Quit,
                                      QCoreApplication::translate("zorvenga", "Closes the window"), nullptr);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // Delete and F2 act on the table's themes, never on the text of a box.
    for (QAction *action : {renameAction, removeAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_table->addAction(action);
    }

    QMenu *baseMenu = menuBar()->addMenu(QCoreApplication::translate("zorvenga", "&Base"));
    baseMenu->setObjectName(QStringLiteral("baseMenu"));
    baseMenu->addActions({exportAction, sheetAction});
    baseMenu->addSeparator();
    baseMenu->addActions({checkAction, reloadAction});
    baseMenu->addSeparator();
    baseMenu->addAction(closeAction);
    QMenu *themeMenu = menuBar()->addMenu(QCoreApplication::translate("zorvenga", "&Theme"));
    themeMenu->setObjectName(QStringLiteral("themeMenu"));
    themeMenu->addActions({playAction, renameAction, removeAction, findAction});

    auto *buttons = new QHBoxLayout;
    for (QAction *action : {playAction, renameAction, removeAction, exportAction, sheetAction, checkAction}) {
        auto *button = new QPushButton(action->text());
        button->setObjectName(action->objectName().replace(QStringLiteral("Action"), QStringLiteral("Button")));
        button->setAccessibleName(action->text().remove(u'&'));
        button->setAccessibleDescription(QStringLiteral("%1 (%2)").arg(action->toolTip(),
                                                                       action->shortcut().toString(QKeySequence::NativeText)));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filterBox);
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(filterRow);
    leftLayout->addWidget(m_table);

    auto *questionPane = new QWidget;
    auto *questionLayout = new QVBoxLayout(questionPane);
    questionLayout->setContentsMargins(0, 0, 0, 0);
    questionLayout->addWidget(m_questionHeading);
    auto *questionLabel = new QLabel(QCoreApplication::translate("zorvenga", "&Question:"));
    questionLabel->setBuddy(m_question);
    auto *answerLabel = new QLabel(QCoreApplication::translate("zorvenga", "&Answer:"));
    answerLabel->setBuddy(m_answer);
    questionLayout->addWidget(questionLabel);
    questionLayout->addWidget(m_question, 3);
    questionLayout->addWidget(answerLabel);
    questionLayout->addWidget(m_answer, 1);

    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(m_board);
    right->addWidget(questionPane);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);

    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(right);
    split->setSizes({560, 640});

    auto *messagesLabel = new QLabel(QCoreApplication::translate("zorvenga", "Messages:"));
    messagesLabel->setBuddy(m_messages);
    m_messages->setMaximumBlockCount(10000);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    layout->addWidget(messagesLabel);
    layout->addWidget(m_messages);
    m_messages->setFixedHeight(m_messages->fontMetrics().height() * 6 + 12);
    setCentralWidget(central);
    statusBar()->showMessage(QDir::toNativeSeparators(QFileInfo(desk.basePath()).absoluteFilePath()));

    setTabOrder(m_filterBox, m_table);
    reload();
    m_table->setFocus();
}

QAction *ThemesWindow::makeAction(const QString &objectName, const QString &text, const QKeySequence &key,
                                  const QString &description, void (ThemesWindow::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(objectName);
    action->setShortcut(key);
    action->setToolTip(description);
    action->setStatusTip(description);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
}

template<typename Action>
void ThemesWindow::attempt(Action action)
{
    try {
        action();
    } catch (const Error &e) {
        refuse(e.message());
    }
}

void ThemesWindow::tell(const QString &text)
{
    m_messages->appendPlainText(text);
}

void ThemesWindow::refuse(const QString &text)
{
    m_messages->appendPlainText(text);
    beep();
}

QStringList ThemesWindow::messages() const
{
    return m_messages->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

void ThemesWindow::reload()
{
    const std::optional<qint64> current = currentKey();
    attempt([&] { m_model.setThemes(m_desk.themes()); });
    // The theme shown before, else the one New game plays, else the first.
    int row = m_model.rowOfKey(m_chooseAfterReload.value_or(current.value_or(1)));
    m_chooseAfterReload.reset();
    if (row < 0)
        row = m_model.rowOfKey(1);
    const QModelIndex index = row >= 0 ? m_filter.mapFromSource(m_model.index(row, ThemeTableModel::Key))
                                       : m_filter.index(0, ThemeTableModel::Key);
    m_shownKey = 0;
    if (index.isValid())
        m_table->setCurrentIndex(index);
    showCurrent();
}

std::optional<qint64> ThemesWindow::currentKey() const
{
    const QModelIndex index = m_table->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return index.data(ThemeTableModel::KeyRole).toLongLong();
}

QList<qint64> ThemesWindow::selectedKeys() const
{
    QModelIndexList rows = m_table->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<qint64> keys;
    for (const QModelIndex &row : rows)
        keys += row.data(ThemeTableModel::KeyRole).toLongLong();
    if (keys.isEmpty())
        if (const auto key = currentKey())
            keys += *key;
    return keys;
}

void ThemesWindow::choose(qint64 key)
{
    const int row = m_model.rowOfKey(key);
    if (row < 0)
        return;
    m_table->setCurrentIndex(m_filter.mapFromSource(m_model.index(row, ThemeTableModel::Key)));
}

void ThemesWindow::showCurrent()
{
    const std::optional<qint64> key = currentKey();
    if (key && *key == m_shownKey)
        return;
    m_shownKey = key.value_or(0);
    m_questionHeading->clear();
    m_question->clear();
    m_answer->clear();
    if (!key) {
        m_board->setBoard({});
        return;
    }
    attempt([&] { m_board->setBoard(m_desk.board(*key)); });
}

void ThemesWindow::showQuestion(qint64 id)
{
    attempt([&] {
        const QuestionPicture question = m_desk.question(id);
        m_questionHeading->setText(question.heading);
        m_question->setPlainText(question.text);
        m_answer->setPlainText(question.answer);
    });
}

void ThemesWindow::play()
{
    if (const auto key = currentKey())
        attempt([&] {
            tell(m_desk.play(*key));
            m_chooseAfterReload = 1; // the theme played, under its new key
        });
}

void ThemesWindow::rename()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex name = current.siblingAtColumn(ThemeTableModel::Name);
    if (!(name.flags() & Qt::ItemIsEditable)) {
        refuse(QCoreApplication::translate("zorvenga", "Only a theme has a name to change: these are categories a deleted theme left"));
        return;
    }
    m_table->setCurrentIndex(name);
    m_table->edit(name);
}

void ThemesWindow::remove()
{
    QList<qint64> keys = selectedKeys();
    if (keys.isEmpty())
        return;
    QList<Content::ThemeSummary> themes;
    for (qint64 key : keys)
        themes += m_model.themes().at(m_model.rowOfKey(key));
    QMessageBox box(QMessageBox::Question, windowTitle(), m_desk.removalQuestion(themes),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("removeQuestion"));
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    attempt([&] { tell(m_desk.remove(keys)); });
}

void ThemesWindow::exportThemes()
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return;
    QString filter;
    const QStringList filters = exportFilters();
    const QString out = QFileDialog::getSaveFileName(this, QCoreApplication::translate("zorvenga", "Export the theme"), QDir::homePath(),
                                                     filters.join(QStringLiteral(";;")), &filter);
    if (out.isEmpty())
        return;
    attempt([&] { tell(m_desk.exportTo(out, *key)); });
}

void ThemesWindow::writeSheet()
{
    const std::optional<qint64> key = currentKey();
    if (!key)
        return;
    const QString out = QFileDialog::getSaveFileName(this, QCoreApplication::translate("zorvenga", "The host's sheet"), QDir::homePath(),
                                                     QCoreApplication::translate("zorvenga", "PDF document (*.pdf)"));
    if (out.isEmpty())
        return;
    attempt([&] { tell(m_desk.sheet(out, *key)); });
}

void ThemesWindow::check()
{
    attempt([&] {
        const Content::CheckReport report = m_desk.check();
        for (const QString &line : report.lines)
            tell(line);
    });
}

void ThemesWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
}
