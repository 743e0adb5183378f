#include "editor/EditQuestions.h"

#include "controls/ControlTab.h"
#include "controls/DataGrid.h"
#include "controls/DataMemo.h"
#include "controls/DataNavigator.h"
#include "dataset/DataSource.h"
#include "dataset/DataTable.h"
#include "platform/Conventions.h"
#include "platform/WindowLook.h"
#include "quiz/QuestionTables.h"

#include <QKeyEvent>
#include <QLabel>

TForm2::TForm2(Connection *connection, QWidget *parent)
    : QDialog(parent),
      m_tables(new QuestionTables(connection, this)),
      m_tbThemes(m_tables->tbThemes()),
      m_tbCat(m_tables->tbCat()),
      m_tbQuest(m_tables->tbQuest()),
      m_dsThemes(new DataSource(m_tbThemes, QStringLiteral("dsThemes"), this)),
      m_dsCat(new DataSource(m_tbCat, QStringLiteral("dsCat"), this)),
      m_dsQuest(new DataSource(m_tbQuest, QStringLiteral("dsQuest"), this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Редактировать вопросы"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setFont(Appearance::fontOfPixelHeight(11));
    Appearance::setColors(this, Appearance::ButtonFaceColor, Appearance::WindowTextColor);
    {
        // Only the window is button-face: grids and memo keep the white of text fields.
        QPalette colours = palette();
        colours.setColor(QPalette::Base, Appearance::White);
        setPalette(colours);
    }
    Appearance::placeWindow(this, 310, 148, 817, 558);

    // Opened in the order of the components; tbQuest opens tbCat through its looked-up field.
    runHandler([this] { m_tbThemes->open(); });
    runHandler([this] { m_tbQuest->open(); });
}

TForm2::~TForm2() = default;

// The window starts hidden and may never be shown: its controls are made when it is first
// shown, so that they cost nothing before the main window appears. They bind to the tables
// as they are then, open or closed.
void TForm2::ensureControls()
{
    if (m_label1)
        return;
    m_label1 = new QLabel(QStringLiteral("ТЕМЫ:"), this);
    m_grid1 = new DataGrid(this);
    m_grid2 = new DataGrid(this);
    m_grid3 = new DataGrid(this);
    m_navigator1 = new DataNavigator(this);
    m_navigator2 = new DataNavigator(this);
    m_navigator3 = new DataNavigator(this);
    m_memo1 = new DataMemo(this);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(Appearance::fontOfPixelHeight(13, true));
    m_label1->setGeometry(16, 16, 51, 16);

    const auto column = [](const char *field, bool visible = true, int width = 0) {
        return GridColumn{QString::fromLatin1(field), QString::fromLatin1(field), visible, width};
    };
    // Read by a screen reader: each grid by its table, the memo by what it holds.
    m_grid1->setAccessibleName(QStringLiteral("Темы"));
    m_grid2->setAccessibleName(QStringLiteral("Категории"));
    m_grid3->setAccessibleName(QStringLiteral("Вопросы"));
    m_memo1->setAccessibleName(QStringLiteral("Текст вопроса"));
    m_navigator1->setAccessibleName(QStringLiteral("Навигатор: Вопросы"));
    m_navigator2->setAccessibleName(QStringLiteral("Навигатор: Темы"));
    m_navigator3->setAccessibleName(QStringLiteral("Навигатор: Категории"));

    m_grid1->setObjectName(QStringLiteral("DBGrid1"));
    m_grid1->setGeometry(8, 40, 337, 121);
    m_grid1->setDataSource(m_dsThemes, {column("th_id", false), column("th_name")});
    m_grid2->setObjectName(QStringLiteral("DBGrid2"));
    m_grid2->setGeometry(360, 40, 441, 121);
    m_grid2->setDataSource(m_dsCat, {column("cat_id", false), column("cat_name", true, 200),
                                     column("theme_id", false), column("l_theme", true, 200)});
    m_grid3->setObjectName(QStringLiteral("DBGrid3"));
    m_grid3->setGeometry(8, 208, 441, 209);
    m_grid3->setDataSource(m_dsQuest, {column("q_id"), column("q_text"), column("category_id", false),
                                       column("q_img"), column("q_cost"), column("l_category", true, 150)});

    m_navigator1->setObjectName(QStringLiteral("DBNavigator1"));
    m_navigator1->setGeometry(8, 424, 240, 25);
    m_navigator1->setDataSource(m_dsQuest);
    m_navigator2->setObjectName(QStringLiteral("DBNavigator2"));
    m_navigator2->setGeometry(8, 168, 240, 25);
    m_navigator2->setDataSource(m_dsThemes);
    m_navigator3->setObjectName(QStringLiteral("DBNavigator3"));
    m_navigator3->setGeometry(360, 168, 240, 25);
    m_navigator3->setDataSource(m_dsCat);

    m_memo1->setObjectName(QStringLiteral("DBMemo1"));
    m_memo1->setGeometry(456, 280, 313, 89);
    m_memo1->setDataSource(m_dsQuest, QStringLiteral("q_text"));
    // Ctrl+Tab and Ctrl+Shift+Tab leave the memo as they leave the grids.
    ControlTab::install(m_memo1);

    // Tab order 0..6; the navigators take no focus, so Tab goes grid, grid, grid, memo.
    setTabOrder(m_grid1, m_grid2);
    setTabOrder(m_grid2, m_navigator1);
    setTabOrder(m_navigator1, m_grid3);
    setTabOrder(m_grid3, m_memo1);
    setTabOrder(m_memo1, m_navigator2);
    setTabOrder(m_navigator2, m_navigator3);
}

void TForm2::setVisible(bool visible)
{
    // Before the window shows, so that the new controls show with it.
    if (visible)
        ensureControls();
    QDialog::setVisible(visible);
}

void TForm2::showModally()
{
    ensureControls();
    if (!m_shown) {
        m_shown = true;
        m_grid1->setFocus(Qt::OtherFocusReason);
    } else if (m_focus) {
        m_focus->setFocus(Qt::OtherFocusReason);
    }
    exec();
    m_focus = focusWidget();
}

void TForm2::postPendingChanges()
{
    writeControls();
    m_tables->postPending();
}

void TForm2::writeControls()
{
    for (DataSource *source : {m_dsThemes, m_dsCat, m_dsQuest})
        source->writeControls();
}

void TForm2::refreshTables()
{
    writeControls();
    m_tables->refresh();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the editor; only its close box and system menu do, hiding it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
