#pragma once

#include "content/base/BaseWriter.h"
#include "content/core/Format.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QCheckBox;
class QRadioButton;
class QLineEdit;
class QSpinBox;

// What the host may ask of an import before it starts, as the content tool's import takes it:
// new themes, the key of the first theme (--as-theme) or the chosen theme replaced
// (--replace-theme, --drop-pictures); one round of each package or tour of each archive file
// (--round), a sheet of each workbook other than the first (--sheet), and themes the base
// already holds imported again (--again). A pick the files cannot take is not offered.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    // The theme the files may replace: the chosen one, with its name.
    struct Chosen
    {
        qint64 key = 0;
        QString name;
    };

    ImportDialog(const QStringList &files, std::optional<Chosen> chosen, QWidget *parent = nullptr);

    Content::BaseWriter::Options options() const;
    Content::SourcePicks picks() const;
    // The chosen theme's key when the files replace it; dropPictures() goes with it.
    std::optional<qint64> inPlaceOf() const;
    bool dropPictures() const;

private:
    std::optional<Chosen> m_chosen;
    QRadioButton *m_asNew;
    QRadioButton *m_asTheme;
    QRadioButton *m_replace;
    QCheckBox *m_dropPictures;
    QSpinBox *m_key;
    QSpinBox *m_round;
    QLineEdit *m_sheet;
    QCheckBox *m_again;
};
