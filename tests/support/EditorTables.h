#pragma once

#include "data/Connection.h"
#include "dataset/DataTable.h"
#include "quiz/QuestionTables.h"

// The editor's three tables over a connection of their own, without the window.
struct EditorTables
{
    explicit EditorTables(const QString &path) : connection(path) {}

    // As the window opens them: themes, then questions (which opens categories).
    void openAll()
    {
        themes.open();
        questions.open();
    }
    void refreshCommand() { tables.refresh(); }

    Connection connection;
    QuestionTables tables{&connection};
    DataTable &themes = *tables.tbThemes();
    DataTable &categories = *tables.tbCat();
    DataTable &questions = *tables.tbQuest();
};
