#pragma once

#include <QDialog>
#include <QPointer>

class GameBoard;
class PictureBox;
class QLabel;
class QPushButton;
class ReadOnlyMemo;
class ScrollingSurface;

// The question window: the heading, the question, and on request the answer with a portrait.
// Made once and only hidden between questions, so it keeps the place the user gave it.
// Closing it, by "Закрыть" or by the close box, ends the game when no question is left.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    // gameState is read and changed when the window closes; it must outlive the window.
    explicit TForm4(GameBoard *gameState, QWidget *parent = nullptr);
    ~TForm4() override;

    QLabel *Label1() const { return m_label1; }
    ReadOnlyMemo *Memo1() const { return m_memo1; }
    ReadOnlyMemo *Memo2() const { return m_memo2; }
    PictureBox *Image1() const { return m_image1; }
    QPushButton *Button1() const { return m_button1; }
    QPushButton *Button2() const { return m_button2; }
    ScrollingSurface *scrollingSurface() const { return m_scroll; }

    // The heading's caption: "&" underlines the next character, "&&" shows one "&".
    void setHeading(const QString &caption);

    // Shows the window modally and returns once it has closed. The focus goes back to the
    // button that had it last ("Закрыть" the first time).
    void showModally();

    void Button1Click();
    void Button2Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *makeButton(const QString &caption, const QRect &geometry);
    void onFocusChanged(QWidget *old, QWidget *now);

    GameBoard *m_gameState;
    ScrollingSurface *m_scroll;
    QLabel *m_label1;
    ReadOnlyMemo *m_memo1;
    PictureBox *m_image1;
    ReadOnlyMemo *m_memo2;
    QPushButton *m_button1;
    QPushButton *m_button2;
    QPointer<QPushButton> m_lastButton;
};
