/*
 * Gives the application its look and builds its three windows around the first one. The main
 * window is made first because the other two are constructed from its connection and its board,
 * and it is then given pointers to both.
 */
#include "app/Program.h"

#include "editor/EditQuestions.h"
#include "game/Main.h"
#include "game/Question.h"
#include "game/TitlePicture.h"
#include "platform/Appearance.h"
#include "platform/Conventions.h"

#include <QApplication>
#include <QIcon>

void setupApplication()
{
    // The application name is what the window manager groups the program's windows under.
    QCoreApplication::setApplicationName(applicationTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/resources/icon.png")));
    Appearance::installFontSubstitutes();
    QApplication::setFont(Appearance::fontOfPixelHeight(11));
}

Program::Program(const QString &databasePath)
{
    // The raw pointers handed out below stay owned by this object's members.
    m_form1 = std::make_unique<TForm1>(databasePath);
    m_form2 = std::make_unique<TForm2>(m_form1->ADOConnection1(), m_form1.get());
    m_form4 = std::make_unique<TForm4>(m_form1->board(), m_form1.get());
    m_form1->setEditorWindow(m_form2.get());
    m_form1->setQuestionWindow(m_form4.get());
    // Decoded meanwhile on a worker thread.
    m_form1->titlePicture()->waitForPicture();
}

// Defined here because unique_ptr needs the complete window classes to delete them.
Program::~Program() = default;
