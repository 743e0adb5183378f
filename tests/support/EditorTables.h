#pragma once

#include "data/Connection.h"
#include "dataaware/DataTable.h"

// The three tables of the question editor over one connection, set up as the editor sets
// them up: themes with a field per column, categories and questions with fixed fields and
// a looked-up name each.
struct EditorTables
{
    explicit EditorTables(const QString &path) : connection(path)
    {
        themes.setTableName(QStringLiteral("Themes"));

        categories.setTableName(QStringLiteral("Categories"));
        categories.addField(QStringLiteral("cat_id"), FieldKind::AutoIncrement);
        categories.addField(QStringLiteral("cat_name"), FieldKind::WideText, 50);
        categories.addField(QStringLiteral("theme_id"), FieldKind::Integer);
        categories.addLookupField(QStringLiteral("l_theme"), QStringLiteral("theme_id"), &themes,
                                  QStringLiteral("th_id"), QStringLiteral("th_name"), 50);

        questions.setTableName(QStringLiteral("Questions"));
        questions.addField(QStringLiteral("q_id"), FieldKind::AutoIncrement);
        questions.addField(QStringLiteral("q_text"), FieldKind::Memo);
        questions.addField(QStringLiteral("category_id"), FieldKind::Integer);
        questions.addField(QStringLiteral("q_img"), FieldKind::Blob);
        questions.addField(QStringLiteral("q_cost"), FieldKind::Integer);
        questions.addLookupField(QStringLiteral("l_category"), QStringLiteral("category_id"), &categories,
                                 QStringLiteral("cat_id"), QStringLiteral("cat_name"), 50);
    }

    // As the window opens them: themes, then questions (which opens categories).
    void openAll()
    {
        themes.open();
        questions.open();
    }

    // The editor's refresh command: close all three dropping pending changes, then open
    // them in order, stopping at the first failure.
    void refreshCommand()
    {
        themes.close();
        categories.close();
        questions.close();
        themes.open();
        categories.open();
        questions.open();
    }

    Connection connection;
    DataTable themes{&connection, QStringLiteral("tbThemes")};
    DataTable categories{&connection, QStringLiteral("tbCat")};
    DataTable questions{&connection, QStringLiteral("tbQuest")};
};
