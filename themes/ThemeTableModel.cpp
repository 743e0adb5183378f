/*
 * Turns a list of theme summaries into the cells of a Qt table and passes an edited name on to a
 * renamer. setThemes swaps the whole list under a model reset, and data() answers from it by role:
 * text to show, plain values to sort by, the key for callers. setData leaves the list as it is, so
 * a new name shows once the owner sets a freshly read list.
 */
#include "themes/ThemeTableModel.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QFont>

ThemeTableModel::ThemeTableModel(QObject *parent) : QAbstractTableModel(parent) {}

QString ThemeTableModel::playedNote()
{
    return QCoreApplication::translate("zorvenga", "★ New game plays it");
}

void ThemeTableModel::setThemes(QList<Content::ThemeSummary> themes)
{
    // A reset makes former indexes invalid, and a view loses its current row and selection with
    // it. A caller that wants the same theme current again must note its key first.
    beginResetModel();
    m_themes = std::move(themes);
    endResetModel();
}

int ThemeTableModel::rowOfKey(qint64 key) const
{
    for (int row = 0; row < m_themes.size(); ++row)
        if (m_themes[row].key == key)
            return row;
    return -1;
}

int ThemeTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_themes.size());
}

int ThemeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ThemeTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_themes.size())
        return {};
    const Content::ThemeSummary &theme = m_themes[index.row()];
    // Answered whatever the column, so the key can be read from whichever cell is current.
    if (role == KeyRole)
        return theme.key;
    if (role == Qt::FontRole && theme.key == 1) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::TextAlignmentRole) {
        // Key, categories, questions and board values are numbers and stand on the right; the
        // other columns are text.
        const bool number = index.column() != Name && index.column() != Playable && index.column() != Note;
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    // A name or a note cut to its column is read whole in the tooltip.
    if (role == Qt::ToolTipRole && index.column() != Name && index.column() != Note)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != SortRole && role != Qt::AccessibleTextRole
        && role != Qt::ToolTipRole)
        return {};
    // Numbers are shown as strings because Qt's delegate would write a numeric 10000 with the
    // locale's group separators. SortRole keeps them numeric, since as text "10" would sort before
    // "9".
    switch (index.column()) {
    case Key:
        return role == SortRole ? QVariant(theme.key) : QVariant(QString::number(theme.key));
    case Name:
        return theme.name;
    case Categories:
        return role == SortRole ? QVariant(theme.categories) : QVariant(QString::number(theme.categories));
    case Questions:
        return role == SortRole ? QVariant(theme.questions) : QVariant(QString::number(theme.questions));
    case OnBoard:
        return role == SortRole ? QVariant(theme.boardValues) : QVariant(QString::number(theme.boardValues));
    case Playable:
        if (role == SortRole)
            return theme.playable();
        return theme.playable() ? QCoreApplication::translate("zorvenga", "yes")
                                : QCoreApplication::translate("zorvenga", "no");
    // Both notes can apply at once, when key 1 has categories but no theme row; they are then
    // joined with "; ".
    case Note: {
        QStringList notes;
        if (theme.key == 1)
            notes += playedNote();
        if (!theme.hasRow)
            notes += QCoreApplication::translate("zorvenga", "no theme row: categories a deleted theme left");
        return notes.join(QStringLiteral("; "));
    }
    default:
        return {};
    }
}

QVariant ThemeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Key:
        return QCoreApplication::translate("zorvenga", "Key");
    case Name:
        return QCoreApplication::translate("zorvenga", "Name");
    case Categories:
        return QCoreApplication::translate("zorvenga", "Categories");
    case Questions:
        return QCoreApplication::translate("zorvenga", "Questions");
    case OnBoard:
        return QCoreApplication::translate("zorvenga", "On board");
    case Playable:
        return QCoreApplication::translate("zorvenga", "Playable");
    case Note:
        return QCoreApplication::translate("zorvenga", "Note");
    default:
        return {};
    }
}

Qt::ItemFlags ThemeTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only a theme row has a name to change.
    if (index.isValid() && index.column() == Name && m_themes[index.row()].hasRow && m_renamer)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ThemeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An invalid index has no editable flag, so this test also guards the row access below.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Content::ThemeSummary &theme = m_themes[index.row()];
    const QString name = value.toString();
    if (name == theme.name)
        return false;
    try {
        // The renamer runs before the signal is emitted, so a refusal reaches the catch and
        // renamed() is not sent.
        emit renamed(m_renamer(theme.key, name));
    } catch (const Error &e) {
        emit renameFailed(e.message());
        return false;
    }
    return true;
}
