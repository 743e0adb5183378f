#pragma once

#include "content/base/BaseWriter.h"
#include "content/core/Format.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// What the host may ask of an import before it starts, as the content tool's import takes it:
// the key of the first theme (--as-theme), one round of each package or tour of each archive
// file (--round), a sheet of each workbook other than the first (--sheet), and themes the base
// already holds imported again (--again). A pick the files cannot take is not offered.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImportDialog(const QStringList &files, QWidget *parent = nullptr);

    Content::BaseWriter::Options options() const;
    Content::SourcePicks picks() const;

private:
    QCheckBox *m_asTheme;
    QSpinBox *m_key;
    QSpinBox *m_round;
    QLineEdit *m_sheet;
    QCheckBox *m_again;
};
