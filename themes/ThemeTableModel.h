#pragma once

#include "content/base/ThemeList.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

// The themes of a base as the window's table shows them, one row a theme in key order: key,
// name, categories, questions, values on the board, playable, and a note marking the theme
// New game plays (key 1) and keys held only by a deleted theme's categories. SortRole gives
// each cell's value to sort by (numbers as numbers). The name is edited in place: setData
// hands the new name to the renamer and reports a refusal through renameFailed().
class ThemeTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Key, Name, Categories, Questions, OnBoard, Playable, Note, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;

    // Renames the theme of a key; returns what it did, throws Error on a refusal.
    using Renamer = std::function<QString(qint64 key, const QString &name)>;

    explicit ThemeTableModel(QObject *parent = nullptr);

    // The note of the theme New game plays.
    static QString playedNote();

    void setThemes(QList<Content::ThemeSummary> themes);
    const QList<Content::ThemeSummary> &themes() const { return m_themes; }
    // The row of a key, -1 when no theme has it.
    int rowOfKey(qint64 key) const;
    void setRenamer(Renamer renamer) { m_renamer = std::move(renamer); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void renamed(const QString &what);
    void renameFailed(const QString &message);

private:
    QList<Content::ThemeSummary> m_themes;
    Renamer m_renamer;
};
