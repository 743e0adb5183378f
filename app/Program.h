#pragma once

#include <QString>
#include <memory>

class TForm1;
class TForm2;
class TForm4;

// Sets the application-wide conventions: title, icon and the windows' typeface.
void setupApplication();

// The program's windows, made in start-up order (main window with its connection, editor,
// question window) and destroyed in the reverse order.
class Program
{
public:
    explicit Program(const QString &databasePath);
    ~Program();

    TForm1 &form1() const { return *m_form1; }
    TForm2 &form2() const { return *m_form2; }
    TForm4 &form4() const { return *m_form4; }

private:
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm4> m_form4;
};
