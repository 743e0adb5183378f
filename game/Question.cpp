#include "game/Question.h"

#include "game/GameBoard.h"
#include "game/PictureBox.h"
#include "game/ReadOnlyMemo.h"
#include "game/ScrollingSurface.h"
#include "platform/Conventions.h"
#include "platform/WindowLook.h"
#include "quiz/Captions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

static ReadOnlyMemo *makeMemo(QWidget *parent, const QString &name, const QRect &geometry, const QColor &text)
{
    auto *memo = new ReadOnlyMemo(parent);
    memo->setObjectName(name);
    memo->setFont(Appearance::fontOfPixelHeight(19));
    Appearance::setColors(memo, Appearance::Light3DColor, text);
    memo->setGeometry(geometry);
    return memo;
}

TForm4::TForm4(GameBoard *gameState, QWidget *parent)
    : QDialog(parent), m_gameState(gameState), m_scroll(new ScrollingSurface(this))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Вопрос"));
    setFont(Appearance::fontOfPixelHeight(11));
    Appearance::setColors(this, Appearance::SkyBlue);
    Appearance::placeWindow(this, 313, 130, 768, 607);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setFocusPolicy(Qt::NoFocus); // the tab stops are the boxes and buttons
    Appearance::setColors(m_scroll->viewport(), Appearance::SkyBlue);
    Appearance::setColors(m_scroll->surface(), Appearance::SkyBlue);
    QWidget *surface = m_scroll->surface();

    m_label1 = new QLabel(surface);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(Appearance::fontOfPixelHeight(19, true));
    QPalette heading = m_label1->palette();
    heading.setColor(QPalette::WindowText, Appearance::WindowTextColor);
    m_label1->setPalette(heading);
    m_label1->move(240, 16);
    // The design-time heading; it is replaced and sized before every showing, so sizing it
    // here would only load its font before the main window appears.
    m_label1->setText(QStringLiteral("вопрос"));

    m_memo1 = makeMemo(surface, QStringLiteral("Memo1"), QRect(16, 56, 737, 209), Appearance::HotLightColor);
    m_memo1->setAccessibleName(QStringLiteral("Вопрос"));

    m_image1 = new PictureBox(surface);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(16, 296, 137, 193);
    m_image1->setPictureFile(QStringLiteral(":/resources/portrait.jpg"));
    m_image1->setAccessibleName(QStringLiteral("Портрет"));
    m_image1->hide();

    m_memo2 = makeMemo(surface, QStringLiteral("Memo2"), QRect(168, 288, 585, 209), Appearance::Maroon);
    m_memo2->setAccessibleName(QStringLiteral("Ответ"));
    m_memo2->hide();

    m_button1 = makeButton(QStringLiteral("Закрыть"), QRect(248, 536, 89, 33));
    m_button1->setObjectName(QStringLiteral("Button1"));
    connectHandler(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    m_button2 = makeButton(QStringLiteral("Правильный ответ"), QRect(392, 536, 153, 33));
    m_button2->setObjectName(QStringLiteral("Button2"));
    connectHandler(m_button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    m_lastButton = m_button1;

    connect(qApp, &QApplication::focusChanged, this, &TForm4::onFocusChanged);
}

TForm4::~TForm4()
{
    // A button that holds the focus while the window is destroyed hands it on: the handler
    // must not run on the half-destroyed window.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QPushButton *TForm4::makeButton(const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, m_scroll->surface());
    button->setFont(Appearance::fontOfPixelHeight(13, true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Appearance::Navy);
    button->setPalette(palette);
    button->setGeometry(geometry);
    // Enter presses the focused button (an auto-default one), and only that.
    button->setAutoDefault(true);
    return button;
}

void TForm4::setHeading(const QString &caption)
{
    if (caption.contains(u'&')) {
        // Rich text would swallow leading and doubled spaces; "pre" keeps them as given.
        m_label1->setTextFormat(Qt::RichText);
        m_label1->setText(QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(acceleratorMarkup(caption)));
    } else {
        m_label1->setTextFormat(Qt::PlainText);
        m_label1->setText(caption);
    }
    m_label1->setAccessibleName(acceleratorPlainText(caption)); // not the markup
    m_label1->adjustSize(); // one line, growing to the right
}

void TForm4::showModally()
{
    if (m_lastButton)
        m_lastButton->setFocus(Qt::OtherFocusReason);
    exec();
}

void TForm4::Button1Click()
{
    close();
}

void TForm4::Button2Click()
{
    m_image1->show();
    m_memo2->show();
}

void TForm4::FormClose()
{
    if (m_gameState->QuestionsLeft == 0) {
        showMessageBox(QStringLiteral("Игра закончена!"));
        m_gameState->GameOver = 1;
    }
}

void TForm4::closeEvent(QCloseEvent *event)
{
    // A hidden window is not closing: nothing to decide.
    if (isVisible())
        runHandler([this] { FormClose(); });
    QDialog::closeEvent(event);
}

void TForm4::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject the dialog: in this window it does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm4::onFocusChanged(QWidget *, QWidget *now)
{
    if (now == m_button1 || now == m_button2)
        m_lastButton = static_cast<QPushButton *>(now);
}
