/*
 * Sets up the editor's themes, categories and questions tables and posts or reloads them together.
 * Categories look up their theme's name and questions their category's, so the order themes,
 * categories, questions runs through construction, posting and reopening. The tables are created
 * with this object as their parent.
 */
#include "quiz/QuestionTables.h"

#include "data/ThemeKeys.h"
#include "dataset/DataTable.h"

QuestionTables::QuestionTables(Connection *connection, QObject *parent)
    : QObject(parent),
      m_tbThemes(new DataTable(connection, QStringLiteral("tbThemes"), this)),
      m_tbCat(new DataTable(connection, QStringLiteral("tbCat"), this)),
      m_tbQuest(new DataTable(connection, QStringLiteral("tbQuest"), this))
{
    m_tbThemes->setTableName(QStringLiteral("Themes"));
    // A new theme gets a key that no category left by a deleted theme refers to and no theme
    // had before; a key given is kept. Either is remembered as given.
    m_tbThemes->setNewRowKey(QStringLiteral("th_id"), [](sqlite3 *db, const QVariant &given) -> QVariant {
        // Only 64-bit integers go through ThemeKeys; a given value of another type is returned as
        // it is and not remembered.
        if (given.isValid() && given.typeId() != QMetaType::LongLong)
            return given;
        // A given 7 stays 7; with nothing given, ThemeKeys picks the key.
        const qint64 key = given.isValid() ? given.toLongLong() : ThemeKeys::next(db);
        ThemeKeys::remember(db, key);
        return key;
    });

    m_tbCat->setTableName(QStringLiteral("Categories"));
    m_tbCat->addField(QStringLiteral("cat_id"), FieldKind::AutoIncrement);
    m_tbCat->addField(QStringLiteral("cat_name"), FieldKind::WideText, 50);
    m_tbCat->addField(QStringLiteral("theme_id"), FieldKind::Integer);
    // The lookup goes through m_tbThemes: a row with theme_id 2 shows the th_name of the theme
    // whose th_id is 2.
    m_tbCat->addLookupField(QStringLiteral("l_theme"), QStringLiteral("theme_id"), m_tbThemes,
                            QStringLiteral("th_id"), QStringLiteral("th_name"), 50);

    m_tbQuest->setTableName(QStringLiteral("Questions"));
    m_tbQuest->addField(QStringLiteral("q_id"), FieldKind::AutoIncrement);
    m_tbQuest->addField(QStringLiteral("q_text"), FieldKind::Memo);
    m_tbQuest->addField(QStringLiteral("category_id"), FieldKind::Integer);
    m_tbQuest->addField(QStringLiteral("q_img"), FieldKind::Blob);
    m_tbQuest->addField(QStringLiteral("q_cost"), FieldKind::Integer);
    m_tbQuest->addLookupField(QStringLiteral("l_category"), QStringLiteral("category_id"), m_tbCat,
                              QStringLiteral("cat_id"), QStringLiteral("cat_name"), 50);
}

void QuestionTables::postPending()
{
    // The first post that throws ends the loop: if a category is refused, the theme is already
    // posted and the question's edit is still pending.
    for (DataTable *table : {m_tbThemes, m_tbCat, m_tbQuest})
        table->postOrDrop();
}

void QuestionTables::refresh()
{
    // What a person typed is never dropped by closing its table.
    postPending();
    m_tbThemes->close();
    m_tbCat->close();
    m_tbQuest->close();
    // Each table opens after the one its lookup reads.
    m_tbThemes->open();
    m_tbCat->open();
    m_tbQuest->open();
}
