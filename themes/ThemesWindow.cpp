/*
 * Builds the window over a base: a filtered table of themes, the board and question of the current
 * one, and a pane of messages. A change of row leads to showCurrent and a chosen board value to
 * showQuestion. Changes go through the desk inside attempt, which turns an Error into a message;
 * the desk's changed() queues reload, the list is read on another thread, and showThemes puts it
 * in the model and finds the current row again. Imports pass through startRun and come back in
 * runEnded, which lets the writing actions work again.
 */
#include "themes/ThemesWindow.h"

#include "content/formats/FormatTable.h"
#include "data/Error.h"
#include "platform/Conventions.h"
#include "themes/BoardPreview.h"
#include "themes/ImportDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>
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
#include <QScreen>
#include <QStyle>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Makes a pane without a parent; the layout it is added to gives it one. The object name is for
// finding the widget in code, the name and description for screen readers.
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
        // The suffixes come as one string parted by spaces, so "a b" gives the patterns "*.a *.b".
        QStringList patterns;
        for (const QString &suffix : QString::fromLatin1(format->suffixes).split(u' ', Qt::SkipEmptyParts))
            patterns += QStringLiteral("*.") + suffix;
        filters += QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("zorvenga", format->name),
                                                 patterns.join(u' '));
    }
    return filters;
}

// Sizes the table's columns to their headings and what they hold, the name taking what is
// left; returns the width the table needs to show every column without scrolling.
int fitColumns(QTableView *table)
{
    QHeaderView *header = table->horizontalHeader();
    const QFontMetrics metrics = table->fontMetrics();
    const int digit = metrics.horizontalAdvance(u'0');
    // Room beside the text: the style's focus margin on both sides and the width of one digit.
    const int padding = 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + digit;
    const auto widest = [&](const QStringList &texts) {
        int width = 0;
        for (const QString &text : texts)
            width = std::max(width, metrics.horizontalAdvance(text));
        return width + padding;
    };
    // What the cells of a column hold at most, in the common case: keys of 7 digits, 4-digit
    // categories, 6-digit questions; names of some 34 characters. The note is as wide as its
    // heading: a note or a name cut short is read whole in the cell's tooltip.
    const QAbstractItemModel *model = table->model();
    const QString digits = QStringLiteral("0000000");
    // Indexed by column, so the entries must keep the order of ThemeTableModel::Column, and a new
    // column needs its own entry. The 0 for the note leaves its width to the heading.
    const int content[ThemeTableModel::ColumnCount] = {
        widest({digits}),
        digit * 34,
        widest({digits.left(4)}),
        widest({digits.left(6)}),
        widest({digits.left(2)}),
        widest({QCoreApplication::translate("zorvenga", "yes"), QCoreApplication::translate("zorvenga", "no")}),
        0,
    };
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(digit * 3);
    int total = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = std::max(content[column], header->sectionSizeHint(column));
        table->setColumnWidth(column, width);
        total += width;
    }
    // Set after the widths are measured and applied, because a stretched section takes its width
    // from the header and not from setColumnWidth.
    header->setSectionResizeMode(ThemeTableModel::Name, QHeaderView::Stretch);
    // Besides the columns, the table needs its frame on both sides, the vertical scroll bar and
    // two pixels to spare.
    return total + 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table) + 2;
}

} // namespace

// The desk is referred to and not copied, so it must outlive the window. The widgets made here
// have no parent yet and get one from the layouts, the splitters or the status bar below. Signals
// are connected before the first reload at the end, so that the first list arrives by the same
// path as later ones.
ThemesWindow::ThemesWindow(ThemeDesk &desk, QWidget *parent)
    : QMainWindow(parent), m_desk(desk), m_filterBox(new QLineEdit), m_table(new QTableView),
      m_board(new BoardPreview), m_questionHeading(new QLabel),
      m_question(readOnlyText(QStringLiteral("questionText"), QCoreApplication::translate("zorvenga", "Question"),
                              QCoreApplication::translate("zorvenga", "The text of the chosen value's question"))),
      m_answer(readOnlyText(QStringLiteral("answerText"), QCoreApplication::translate("zorvenga", "Answer"),
                            QCoreApplication::translate("zorvenga", "The answer of the chosen value's question"))),
      m_messages(readOnlyText(QStringLiteral("messages"), QCoreApplication::translate("zorvenga", "Messages"),
                              QCoreApplication::translate("zorvenga", "What was done to the base, and what was refused"))),
      m_import(desk.basePath()), m_themesRead(desk), m_reading(new QLabel), m_importBar(new QWidget), m_importProgress(new QProgressBar),
      m_cancelImport(new QPushButton(QCoreApplication::translate("zorvenga", "Cancel")))
{
    setObjectName(QStringLiteral("themesWindow"));
    // The application's name follows, as the desktop writes it.
    setWindowTitle(QDir::toNativeSeparators(QFileInfo(desk.basePath()).absoluteFilePath()));

    // An Error from the desk leaves through this function into the model's setData, which catches
    // it and emits renameFailed; attempt is not needed here.
    m_model.setRenamer([this](qint64 key, const QString &name) { return m_desk.rename(key, name); });
    connect(&m_model, &ThemeTableModel::renamed, this, &ThemesWindow::tell);
    connect(&m_model, &ThemeTableModel::renameFailed, this, &ThemesWindow::refuse);
    // After the current edit or click is done with the old rows.
    connect(&m_desk, &ThemeDesk::changed, this, &ThemesWindow::reload, Qt::QueuedConnection);

    // The table shows the filter's rows, not the model's. With a filter or another sort order the
    // two differ, so a model row has to go through mapFromSource before it is given to the table.
    m_filter.setSourceModel(&m_model);
    m_filter.setSortRole(ThemeTableModel::SortRole);
    m_filter.setFilterKeyColumn(ThemeTableModel::Name);
    m_filter.setFilterCaseSensitivity(Qt::CaseInsensitive);

    m_filterBox->setObjectName(QStringLiteral("filterBox"));
    m_filterBox->setClearButtonEnabled(true);
    m_filterBox->setPlaceholderText(QCoreApplication::translate("zorvenga", "Find a theme by name"));
    m_filterBox->setAccessibleName(QCoreApplication::translate("zorvenga", "Find a theme"));
    m_filterBox->setAccessibleDescription(QCoreApplication::translate("zorvenga", "Shows only the themes whose name holds what is typed here"));
    // The text is matched literally, so a dot or a star in it has no special meaning. After a text
    // that matched nothing no row is current; once rows come back, the first is made current.
    // showCurrent is called in either case, to empty the panes when no row is left.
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
    // Several themes can be selected for removal and export, while play, rename and the sheet work
    // on the current one.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click or typing opens no editor; rename() opens it by calling edit() itself.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(ThemeTableModel::Key, Qt::AscendingOrder);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // One height for every row, so that 10,000 themes need no measuring.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    const int tableWidth = fitColumns(m_table);
    // The selection model is created by setModel, so this connection has to come after it.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ThemesWindow::showCurrent);

    connect(m_board, &BoardPreview::valueChosen, this, &ThemesWindow::showQuestion);
    m_questionHeading->setObjectName(QStringLiteral("questionHeading"));
    m_questionHeading->setAccessibleName(QCoreApplication::translate("zorvenga", "Chosen value"));

    // The actions, each a menu command, a key and a button.
    QAction *importAction = makeAction(QStringLiteral("importAction"), QCoreApplication::translate("zorvenga", "&Import..."), QKeySequence::Open,
                                       QCoreApplication::translate("zorvenga", "Adds the themes of quiz packages, spreadsheets, Access bases and question archive files to the base"),
                                       &ThemesWindow::import);
    QAction *playAction = makeAction(QStringLiteral("playAction"), QCoreApplication::translate("zorvenga", "&Play this theme"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                     QCoreApplication::translate("zorvenga", "Makes the chosen theme the one New game plays (key 1)"), &ThemesWindow::play);
    QAction *renameAction = makeAction(QStringLiteral("renameAction"), QCoreApplication::translate("zorvenga", "Re&name"), QKeySequence(Qt::Key_F2),
                                       QCoreApplication::translate("zorvenga", "Edits the chosen theme's name in the table"), &ThemesWindow::rename);
    QAction *removeAction = makeAction(QStringLiteral("removeAction"), QCoreApplication::translate("zorvenga", "&Remove"), QKeySequence::Delete,
                                       QCoreApplication::translate("zorvenga", "Removes the selected themes with their categories and questions, after asking"),
                                       &ThemesWindow::remove);
    QAction *exportAction = makeAction(QStringLiteral("exportAction"), QCoreApplication::translate("zorvenga", "&Export..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                                       QCoreApplication::translate("zorvenga", "Writes the selected themes to one quiz package or spreadsheet file"),
                                       &ThemesWindow::exportThemes);
    QAction *exportAllAction = makeAction(QStringLiteral("exportAllAction"), QCoreApplication::translate("zorvenga", "Export &all themes..."),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                                          QCoreApplication::translate("zorvenga", "Writes every theme of the base to one quiz package or spreadsheet file"),
                                          &ThemesWindow::exportAll);
    QAction *sheetAction = makeAction(QStringLiteral("sheetAction"), QCoreApplication::translate("zorvenga", "Host's &sheet..."), QKeySequence(Qt::CTRL | Qt::Key_L),
                                      QCoreApplication::translate("zorvenga", "Writes the host's sheet of the chosen theme as a PDF: each value with its question and answer"),
                                      &ThemesWindow::writeSheet);
    QAction *checkAction = makeAction(QStringLiteral("checkAction"), QCoreApplication::translate("zorvenga", "&Check the base"), QKeySequence(Qt::CTRL | Qt::Key_K),
                                      QCoreApplication::translate("zorvenga", "Tells whether the game can play the base, in the pane of messages"),
                                      &ThemesWindow::check);
    QAction *reloadAction = makeAction(QStringLiteral("reloadAction"), QCoreApplication::translate("zorvenga", "Re&fresh"), QKeySequence::Refresh,
                                       QCoreApplication::translate("zorvenga", "Reads the themes again, as another program may have changed them"),
                                       &ThemesWindow::reload);
    // Find and Close pass no slot, since a slot here has to be a plain ThemesWindow method; each
    // is connected separately to what it does.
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
    baseMenu->addActions({importAction, exportAction, exportAllAction, sheetAction});
    baseMenu->addSeparator();
    baseMenu->addActions({checkAction, reloadAction});
    baseMenu->addSeparator();
    baseMenu->addAction(closeAction);
    QMenu *themeMenu = menuBar()->addMenu(QCoreApplication::translate("zorvenga", "&Theme"));
    themeMenu->setObjectName(QStringLiteral("themeMenu"));
    themeMenu->addActions({playAction, renameAction, removeAction, findAction});

    // While an import runs, the table, the board and what only reads the base stay at hand.
    m_writes = {importAction, playAction, renameAction, removeAction};

    auto *buttons = new QHBoxLayout;
    for (QAction *action : {importAction, playAction, renameAction, removeAction, exportAction, sheetAction, checkAction}) {
        auto *button = new QPushButton(action->text());
        // The names run in parallel: importAction gives importButton. The "&" that marks a
        // mnemonic is taken out of the name a screen reader speaks, and the description adds the
        // shortcut, which the button does not show.
        button->setObjectName(action->objectName().replace(QStringLiteral("Action"), QStringLiteral("Button")));
        button->setAccessibleName(action->text().remove(u'&'));
        button->setAccessibleDescription(QStringLiteral("%1 (%2)").arg(action->toolTip(),
                                                                       action->shortcut().toString(QKeySequence::NativeText)));
        button->setAutoDefault(false);
        // The click goes through the action, and the button follows the action's enabled state.
        // Disabling an action in m_writes therefore stops its menu command, its key and its button
        // together.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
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

    // The table whole beside the board at its usual size, within the screen; on a screen too
    // narrow for both side by side, the board goes under the table, the question beside it.
    const QRect screen = this->screen()->availableGeometry();
    const int boardWidth = m_board->sizeHint().width();
    // The test uses the board's minimum width, while the window below asks for its usual width. On
    // a screen 1920 wide the limit is 1920 * 19 / 20 = 1824: the table, the smallest board and 40
    // pixels must fit in that to stand side by side.
    const bool sideBySide = tableWidth + m_board->minimumSizeHint().width() + 40 <= screen.width() * 19 / 20;
    auto *right = new QSplitter(sideBySide ? Qt::Vertical : Qt::Horizontal);
    right->addWidget(m_board);
    right->addWidget(questionPane);
    // Extra room is shared three parts to the board and two to the question.
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);

    auto *split = new QSplitter(sideBySide ? Qt::Horizontal : Qt::Vertical);
    split->setObjectName(QStringLiteral("themesSplit"));
    split->addWidget(left);
    split->addWidget(right);
    if (sideBySide) {
        resize(std::min(screen.width() * 19 / 20, tableWidth + boardWidth + 40), std::min(screen.height() * 19 / 20, 800));
        // width() is already the one set by resize, so the board's side gets what the table
        // leaves. If the screen limited the window, the board is the one that gives way.
        split->setSizes({tableWidth, width() - tableWidth});
    } else {
        resize(screen.width() * 19 / 20, screen.height() * 19 / 20);
    }

    m_importProgress->setObjectName(QStringLiteral("importProgress"));
    m_importProgress->setRange(0, 100);
    m_importProgress->setAccessibleName(QCoreApplication::translate("zorvenga", "Import"));
    m_importProgress->setAccessibleDescription(QCoreApplication::translate("zorvenga", "How much of the files the import has read"));
    m_cancelImport->setObjectName(QStringLiteral("cancelImportButton"));
    m_cancelImport->setAccessibleName(QCoreApplication::translate("zorvenga", "Cancel the import"));
    m_cancelImport->setAccessibleDescription(
        QCoreApplication::translate("zorvenga", "Stops the import: the base stays as it was (Escape)"));
    // Escape acts only while the button is visible, so hiding m_importBar between runs also gives
    // the key back to other uses.
    m_cancelImport->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(m_cancelImport, &QPushButton::clicked, this, &ThemesWindow::cancelImport);
    auto *importLayout = new QHBoxLayout(m_importBar);
    importLayout->setContentsMargins(0, 0, 0, 0);
    importLayout->addWidget(new QLabel(QCoreApplication::translate("zorvenga", "Importing:")));
    importLayout->addWidget(m_importProgress, 1);
    importLayout->addWidget(m_cancelImport);
    m_importBar->hide();
    connect(&m_import, &ImportRun::progressed, m_importProgress, &QProgressBar::setValue);
    connect(&m_import, &ImportRun::finished, this, &ThemesWindow::runEnded);

    auto *messagesLabel = new QLabel(QCoreApplication::translate("zorvenga", "Messages:"));
    messagesLabel->setBuddy(m_messages);
    // Beyond this many lines the oldest are dropped, which bounds the pane when an import brings
    // many notes.
    m_messages->setMaximumBlockCount(10000);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_importBar);
    layout->addWidget(messagesLabel);
    layout->addWidget(m_messages);
    // Six lines of text and 12 pixels for the edges: with a line height of 18 that is 6 * 18 + 12
    // = 120.
    m_messages->setFixedHeight(m_messages->fontMetrics().height() * 6 + 12);
    setCentralWidget(central);
    statusBar()->showMessage(QDir::toNativeSeparators(QFileInfo(desk.basePath()).absoluteFilePath()));
    m_reading->setObjectName(QStringLiteral("readingThemes"));
    m_reading->setText(QCoreApplication::translate("zorvenga", "Reading the themes..."));
    m_reading->hide();
    // A permanent widget stays visible beside the temporary texts, such as the status tips of the
    // actions.
    statusBar()->addPermanentWidget(m_reading);
    connect(&m_themesRead, &ThemeListRead::read, this, [this](const QList<Content::ThemeSummary> &themes) {
        m_reading->hide();
        showThemes(themes);
    });
    // A base that cannot be read keeps the table as it was; the pane says why.
    connect(&m_themesRead, &ThemeListRead::failed, this, [this](const QString &message) {
        m_reading->hide();
        refuse(message);
    });

    setAcceptDrops(true);
    setTabOrder(m_filterBox, m_table);
    // Only begins the read and returns; the table is still empty when the constructor ends and
    // fills once the read is told.
    reload();
    m_table->setFocus();
}

// The window owns the action. The description serves as tooltip and status tip, and the
// constructor also takes it for the button's accessible description. With a null slot the caller
// must connect the action itself.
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
    // Added to the window as well as to a menu, so that the shortcut does not depend on the menu.
    addAction(action);
    return action;
}

// Runs something that may be refused by the base and shows the refusal. What follows the throwing
// call inside action is skipped, so steps that depend on success belong in there, after the call.
// Only Error is caught; other exceptions pass through.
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

// Like tell, with a sound, so that a refusal is noticed when the eyes are elsewhere.
void ThemesWindow::refuse(const QString &text)
{
    m_messages->appendPlainText(text);
    beep();
}

// Gives lines and not calls: a message of two lines makes two entries, and blank lines are left
// out.
QStringList ThemesWindow::messages() const
{
    return m_messages->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

// Called while a read is running, this makes ThemeListRead read once more. The label then stays
// until that later read is told, as the earlier one sends no signal.
void ThemesWindow::reload()
{
    m_reading->show();
    m_themesRead.start();
}

void ThemesWindow::showThemes(QList<Content::ThemeSummary> themes)
{
    // Taken before setThemes, because the model's reset clears the table's current index.
    const std::optional<qint64> current = currentKey();
    m_model.setThemes(std::move(themes));
    // The theme shown before, else the one New game plays, else the first.
    int row = m_model.rowOfKey(m_chooseAfterReload.value_or(current.value_or(1)));
    // The wish holds for one list only. After theme 7 was played, it makes the search go for key 1
    // and not for 7, the key that was current.
    m_chooseAfterReload.reset();
    // The key looked for is gone, for instance after its theme was removed, so key 1 is tried
    // next.
    if (row < 0)
        row = m_model.rowOfKey(1);
    // A row that the filter hides maps to an invalid index. Nothing is made current then, and
    // showCurrent empties the board.
    const QModelIndex index = row >= 0 ? m_filter.mapFromSource(m_model.index(row, ThemeTableModel::Key))
                                       : m_filter.index(0, ThemeTableModel::Key);
    // Makes showCurrent read the board again even for the same key, since its content may have
    // changed along with the list.
    m_shownKey = 0;
    if (index.isValid())
        m_table->setCurrentIndex(index);
    // When setCurrentIndex has already shown the theme through currentRowChanged, this call finds
    // the key unchanged and returns at once. It is needed when no row became current.
    showCurrent();
}

// Empty when no row is current. The filter passes KeyRole on to the model, which answers it for
// whichever column the index is in.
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
    // The selection lists rows as they were picked; sorting by view row gives the order seen in
    // the table to the removal question and the export.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<qint64> keys;
    for (const QModelIndex &row : rows)
        keys += row.data(ThemeTableModel::KeyRole).toLongLong();
    // With nothing selected the current theme stands in, so the result is empty only when there is
    // no current row either.
    if (keys.isEmpty())
        if (const auto key = currentKey())
            keys += *key;
    return keys;
}

void ThemesWindow::choose(qint64 key)
{
    // A key that the list does not hold leaves the current row alone.
    const int row = m_model.rowOfKey(key);
    if (row < 0)
        return;
    m_table->setCurrentIndex(m_filter.mapFromSource(m_model.index(row, ThemeTableModel::Key)));
}

void ThemesWindow::showCurrent()
{
    const std::optional<qint64> key = currentKey();
    // Row changes, filter changes and new lists all lead here, sometimes twice for one event; the
    // comparison saves reading the same board again.
    if (key && *key == m_shownKey)
        return;
    // Noted before the read, so a refused board is not tried again, with another beep, until the
    // row changes or a new list arrives.
    m_shownKey = key.value_or(0);
    // The question on show belongs to the board being left, so it is cleared before the new board
    // is read.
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
        // Read whole before the panes are touched: a refused read leaves the former question in
        // place.
        const QuestionPicture question = m_desk.question(id);
        m_questionHeading->setText(question.heading);
        m_question->setPlainText(question.text);
        m_answer->setPlainText(question.answer);
    });
}

// The desk emits changed() inside play, but the reload is queued, so m_chooseAfterReload is set in
// time although it comes after the call. A refusal skips it and the current theme stays.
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
    // The current cell may be in another column, so the name cell of the same row is taken. Its
    // flags carry the model's own rule on what can be edited.
    const QModelIndex name = current.siblingAtColumn(ThemeTableModel::Name);
    if (!(name.flags() & Qt::ItemIsEditable)) {
        refuse(QCoreApplication::translate("zorvenga", "Only a theme has a name to change: these are categories a deleted theme left"));
        return;
    }
    m_table->setCurrentIndex(name);
    // Only opens the editor. The change itself comes when the edit is committed: setData calls the
    // renamer, and the desk's rename does the work.
    m_table->edit(name);
}

void ThemesWindow::remove()
{
    // The keys are fixed before the question is asked, so what is removed is what the question
    // named, even if the list is read anew while the box is open.
    QList<qint64> keys = selectedKeys();
    if (keys.isEmpty())
        return;
    QList<Content::ThemeSummary> themes;
    // The keys come from rows of this same model, so rowOfKey finds each of them and at() gets a
    // valid row.
    for (qint64 key : keys)
        themes += m_model.themes().at(m_model.rowOfKey(key));
    QMessageBox box(QMessageBox::Question, windowTitle(), m_desk.removalQuestion(themes),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("removeQuestion"));
    // Enter alone must not remove anything, so No is the default.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    attempt([&] { tell(m_desk.remove(keys)); });
}

void ThemesWindow::exportThemes()
{
    // An empty list means every theme to exportKeys, so having nothing chosen must end here and
    // not turn into an export of the whole base.
    const QList<qint64> keys = selectedKeys();
    if (!keys.isEmpty())
        exportKeys(keys);
}

void ThemesWindow::exportAll()
{
    exportKeys({});
}

void ThemesWindow::exportKeys(const QList<qint64> &keys)
{
    const QString title = keys.isEmpty() ? QCoreApplication::translate("zorvenga", "Export every theme")
                                         : QCoreApplication::translate("zorvenga", "Export %n theme(s)", nullptr, int(keys.size()));
    const QStringList filters = exportFilters();
    // Goes into the dialog as the kind first offered and comes back as the kind chosen.
    QString filter = filters.first();
    QString out = QFileDialog::getSaveFileName(this, title, QDir::homePath(), filters.join(QStringLiteral(";;")), &filter);
    if (out.isEmpty())
        return;
    // A name typed without a suffix takes the one of the kind chosen in the dialog.
    if (QFileInfo(out).suffix().isEmpty()) {
        // From "a quiz package (*.siq)" the part after the star is ".siq)"; it is cut at the first
        // space and loses the bracket, so "round1" becomes "round1.siq". With several patterns the
        // first suffix is taken. A suffix typed by the user is kept, and it decides the format
        // whatever kind was chosen.
        const qsizetype star = filter.indexOf(QLatin1String("(*."));
        if (star >= 0)
            out += filter.mid(star + 2).section(u' ', 0, 0).remove(u')');
    }
    attempt([&] { tell(m_desk.exportTo(out, keys)); });
}

void ThemesWindow::writeSheet()
{
    // Taken before the dialog opens, so the sheet is of the theme that was current when the
    // command was given.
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
        // The whole report is made before its first line is told, so a refusal shows its own
        // message and no part of a report.
        const Content::CheckReport report = m_desk.check();
        for (const QString &line : report.lines)
            tell(line);
    });
}

// The kinds import reads, as a file dialog's filters: those with names of their own, then all.
static QStringList importFilters()
{
    QStringList patterns;
    QStringList filters;
    for (const Content::SourceFormat *format : Content::sourceFormats()) {
        // A kind lacking a help text or suffixes gets no filter of its own and adds nothing to the
        // joint one.
        if (!format->help || !format->suffixes)
            continue;
        QStringList own;
        for (const QString &suffix : QString::fromLatin1(format->suffixes).split(u' ', Qt::SkipEmptyParts))
            own += QStringLiteral("*.") + suffix;
        patterns += own;
        filters += QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("zorvenga", format->name), own.join(u' '));
    }
    // Put in front only now, as its patterns are gathered from the kinds in the loop; being first,
    // it is the one the dialog starts with.
    filters.prepend(QCoreApplication::translate("zorvenga", "Everything import reads (%1)").arg(patterns.join(u' ')));
    filters += QCoreApplication::translate("zorvenga", "All files (*)");
    return filters;
}

void ThemesWindow::import()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, QCoreApplication::translate("zorvenga", "Import into the base"),
                                                            QDir::homePath(), importFilters().join(QStringLiteral(";;")));
    if (!files.isEmpty())
        chooseAndImport(files);
}

void ThemesWindow::chooseAndImport(const QStringList &files)
{
    // The current theme may be replaced by the files' one; a deleted theme's leftovers have no place to take.
    std::optional<ImportDialog::Chosen> chosen;
    if (const auto key = currentKey()) {
        const int row = m_model.rowOfKey(*key);
        if (row >= 0 && m_model.themes().at(row).hasRow)
            chosen = ImportDialog::Chosen{*key, m_model.themes().at(row).name};
    }
    ImportDialog choices(files, chosen, this);
    // Leaving the dialog without accepting starts nothing, and the files are forgotten.
    if (choices.exec() != QDialog::Accepted)
        return;
    // Stays empty unless the dialog names a theme to replace; the import then adds the files'
    // themes beside the present ones.
    std::optional<ImportRun::Replace> replace;
    if (const auto key = choices.inPlaceOf())
        replace = ImportRun::Replace{*key, choices.dropPictures()};
    importFiles(files, choices.options(), choices.picks(), replace);
}

void ThemesWindow::importFiles(const QStringList &files, const Content::BaseWriter::Options &options,
                               const Content::SourcePicks &picks, std::optional<ImportRun::Replace> replace)
{
    startRun(ImportRun::Kind::Import, files, options, picks, replace);
}

// Begins with a survey, which writes nothing. Its report comes to runEnded, which asks whether to
// import and, on yes, passes the same files to importFiles.
void ThemesWindow::offerFiles(const QStringList &files)
{
    startRun(ImportRun::Kind::Survey, files);
}

void ThemesWindow::startRun(ImportRun::Kind kind, const QStringList &files, const Content::BaseWriter::Options &options,
                            const Content::SourcePicks &picks, std::optional<ImportRun::Replace> replace)
{
    // A refused start leaves the progress bar and the actions as they are, because they belong to
    // the run that is still going on.
    if (!m_import.start(kind, files, options, picks, replace)) {
        refuse(QCoreApplication::translate("zorvenga", "An import is running: wait for it to end, or cancel it"));
        return;
    }
    // The import writes a copy of the base and holds the base itself only for a moment at its
    // end: the window reads it meanwhile; only what writes it waits for the import's end.
    for (QAction *action : std::as_const(m_writes))
        action->setEnabled(false);
    m_importProgress->setValue(0);
    m_importBar->show();
    tell(kind == ImportRun::Kind::Import
             ? QCoreApplication::translate("zorvenga", "Importing %1...").arg(files.join(QStringLiteral(", ")))
             : QCoreApplication::translate("zorvenga", "Reading %1...").arg(files.join(QStringLiteral(", "))));
}

void ThemesWindow::cancelImport()
{
    // Only asks. The bar and the actions are put back in runEnded, when the run has really ended.
    m_import.cancel();
}

void ThemesWindow::runEnded(const ImportRun::Outcome &outcome)
{
    // Asked before the bar is hidden, since hiding the focused button moves the focus away. The
    // table gets it below, so that a keyboard user does not land on some other widget.
    const bool cancelFocused = m_cancelImport->hasFocus();
    m_importBar->hide();
    for (QAction *action : std::as_const(m_writes))
        action->setEnabled(true);
    if (cancelFocused)
        m_table->setFocus();
    // Told however the run ended, as a stopped or refused one may have notes too.
    for (const QString &note : outcome.notes)
        tell(note);
    switch (outcome.end) {
    case ImportRun::End::Stopped:
        tell(outcome.kind == ImportRun::Kind::Import
                 ? QCoreApplication::translate("zorvenga", "Import cancelled: the base is as it was.")
                 : QCoreApplication::translate("zorvenga", "Reading cancelled: nothing was imported."));
        break;
    case ImportRun::End::Refused:
        refuse(outcome.refusal);
        break;
    case ImportRun::End::Done:
        for (const QString &line : outcome.report)
            tell(line);
        // The label is quoted as the user sees it, without the mnemonic's mark: "Import a&gain" is
        // written as "Import again".
        if (outcome.leftOut > 0)
            tell(QCoreApplication::translate("zorvenga", "To import them anyway, import the files again with \"%1\" checked.")
                     .arg(QCoreApplication::translate("zorvenga", "Import a&gain the themes the base already holds").remove(u'&')));
        // After an import the run brings the new list with it, which saves reading the base once
        // more. reload serves when that list is absent or when another read is under way. The
        // actions are already enabled by now.
        if (outcome.kind == ImportRun::Kind::Import) {
            // A read begun during the import saw the base before it: it reads again.
            if (outcome.themes && !m_themesRead.isReading())
                showThemes(*outcome.themes);
            else
                reload();
            break;
        }
        {
            // Reached after a survey only: its report becomes the body of the question.
            QMessageBox box(QMessageBox::Question, windowTitle(),
                            QCoreApplication::translate("zorvenga", "Import these files into %1?")
                                    .arg(QDir::toNativeSeparators(m_desk.basePath()))
                                + QStringLiteral("\n\n") + outcome.report.join(QLatin1Char('\n')),
                            QMessageBox::Yes | QMessageBox::No, this);
            box.setObjectName(QStringLiteral("importQuestion"));
            box.setDefaultButton(QMessageBox::Yes);
            if (box.exec() == QMessageBox::Yes) {
                // The import just begun comes back to runEnded, and importEnded() is left to that
                // end; emitting it here as well would announce the end too early.
                importFiles(outcome.sources);
                return;
            }
            tell(QCoreApplication::translate("zorvenga", "Nothing was imported."));
        }
        break;
    }
    // Reached after an import that was done, stopped or refused, and after a survey that led to no
    // import.
    emit importEnded();
}

void ThemesWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // The test for an empty list is needed because all_of holds for no elements. One address that
    // is not a local file turns the whole drag away, so dropEvent can convert each of them to a
    // path.
    if (!urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void ThemesWindow::dropEvent(QDropEvent *event)
{
    // The paths are copied out now, as the event no longer exists when the queued call runs.
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        files += url.toLocalFile();
    event->acceptProposedAction();
    // The same choices as Импорт... offers, asked once the drop has ended: the file manager
    // that drags waits for the drop's end, and a dialog opened within it would hold both.
    QMetaObject::invokeMethod(this, [this, files] { chooseAndImport(files); }, Qt::QueuedConnection);
}

void ThemesWindow::closeEvent(QCloseEvent *event)
{
    // Closing stops an import: nothing of it is written.
    if (m_import.isRunning())
        m_import.cancel();
    // The window closes without waiting for the run to notice the request; the wait comes when
    // m_import is destroyed.
    QMainWindow::closeEvent(event);
}
