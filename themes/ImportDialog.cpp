/*
 * Asks how a set of files is to be imported and hands the answers over as plain options. The
 * constructor looks at the kind of each file to decide which choices to enable, and connects the
 * radio buttons so that a choice without meaning in the current mode is greyed out. The getters
 * read the widgets directly, and a disabled or unselected choice counts as not made. Nothing is
 * imported here: the caller reads the getters once the dialog is accepted.
 */
#include "themes/ImportDialog.h"

#include "content/formats/ContentSource.h"
#include "data/Error.h"
#include "data/ThemeKeys.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Gives a widget its object name and its accessible texts in one place; the description doubles as
// the tooltip, so both stay the same.
void describe(QWidget *widget, const QString &objectName, const QString &name, const QString &description)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
    widget->setToolTip(description);
}

} // namespace

// m_chosen is declared before the buttons and so is set before the label of m_replace reads it;
// the parameter itself has been moved from by then. The theme's name is filled in last, so a "%1"
// within the name is not taken for a placeholder.
ImportDialog::ImportDialog(const QStringList &files, std::optional<Chosen> chosen, QWidget *parent)
    : QDialog(parent), m_chosen(std::move(chosen)),
      m_asNew(new QRadioButton(QCoreApplication::translate("zorvenga", "Add them as &new themes"))),
      m_asTheme(new QRadioButton(QCoreApplication::translate("zorvenga", "Give the first theme the &key"))),
      m_replace(new QRadioButton(m_chosen ? QCoreApplication::translate("zorvenga", "In &place of theme %1 \"%2\"").arg(m_chosen->key).arg(m_chosen->name)
                                          : QCoreApplication::translate("zorvenga", "In &place of the chosen theme"))),
      m_dropPictures(new QCheckBox(QCoreApplication::translate("zorvenga", "Remove also the questions with a &picture that no row names"))),
      m_key(new QSpinBox), m_round(new QSpinBox), m_sheet(new QLineEdit),
      m_again(new QCheckBox(QCoreApplication::translate("zorvenga", "Import a&gain the themes the base already holds")))
{
    setObjectName(QStringLiteral("importDialog"));
    setWindowTitle(QCoreApplication::translate("zorvenga", "Import %n file(s)", nullptr, int(files.size())));

    // What the files are, and whether each picks a round or a sheet; a file that cannot be
    // read is named by the import itself.
    QStringList shown;
    // Both start true when there are files, and one file of another kind turns them off. A package
    // with rounds next to a workbook with sheets leaves both false, so neither pick is offered.
    bool rounds = !files.isEmpty();
    bool sheets = !files.isEmpty();
    for (const QString &file : files) {
        // Stays Nothing when the format lookup throws, so a file of unknown kind disables both
        // picks and is listed by its bare name.
        Content::Pick picks = Content::Pick::Nothing;
        QString kind;
        try {
            const Content::SourceFormat &format = Content::sourceFormatOfFile(file);
            picks = format.picks;
            kind = Content::sourceFormatName(format);
        } catch (const Error &) {
        }
        rounds = rounds && picks == Content::Pick::Round;
        sheets = sheets && picks == Content::Pick::Sheet;
        shown += kind.isEmpty() ? QFileInfo(file).fileName() : QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), kind);
    }
    auto *fileList = new QLabel(shown.join(QLatin1Char('\n')));
    describe(fileList, QStringLiteral("importFiles"), QCoreApplication::translate("zorvenga", "Files"),
             QCoreApplication::translate("zorvenga", "The files to import, each with its kind"));
    fileList->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // The "&" marks the shortcut key in the visible text and has no place in the accessible name.
    describe(m_asNew, QStringLiteral("newThemesButton"), m_asNew->text().remove(u'&'),
             QCoreApplication::translate("zorvenga", "The themes get the next free keys"));
    m_asNew->setChecked(true);
    describe(m_asTheme, QStringLiteral("asThemeButton"), m_asTheme->text().remove(u'&'),
             QCoreApplication::translate("zorvenga", "Gives the first imported theme the key beside; a theme holding it moves to a free key"));
    describe(m_replace, QStringLiteral("replaceButton"), m_replace->text().remove(u'&'),
             QCoreApplication::translate("zorvenga", "The one theme of the files takes the chosen theme's place and key: the questions a spreadsheet exported from this base names by key are changed in place, rows without a key are added, the questions no row names are removed"));
    // Without a chosen theme this button cannot be picked, so inPlaceOf() stays empty.
    m_replace->setEnabled(m_chosen.has_value());
    describe(m_dropPictures, QStringLiteral("dropPicturesBox"), m_dropPictures->text().remove(u'&'),
             QCoreApplication::translate("zorvenga", "Without it, a replace that would remove a question holding a picture is refused, naming it"));
    m_dropPictures->setEnabled(false);
    // toggled() comes on both changes, so the box is enabled with the replace choice and disabled
    // when another one is taken. Its check mark survives that, which is why dropPictures() asks
    // inPlaceOf() too.
    connect(m_replace, &QRadioButton::toggled, m_dropPictures, &QWidget::setEnabled);
    // A spin box holds an int while the limit is compared as qint64, so the smaller of the two is
    // taken before the cast.
    m_key->setRange(1, int(std::min<qint64>(ThemeKeys::MaxChosenKey, std::numeric_limits<int>::max())));
    m_key->setValue(1);
    // Matches the initial choice of new themes; the connection below enables the key only on a
    // later change.
    m_key->setEnabled(false);
    describe(m_key, QStringLiteral("asThemeKey"), QCoreApplication::translate("zorvenga", "Key of the first theme"),
             QCoreApplication::translate("zorvenga", "New game plays the theme of key 1"));
    connect(m_asTheme, &QAbstractButton::toggled, m_key, &QWidget::setEnabled);
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(m_asTheme);
    keyRow->addWidget(m_key);
    keyRow->addWidget(new QLabel(QCoreApplication::translate("zorvenga", "(1: the theme New game plays)")));
    keyRow->addStretch();

    m_round->setRange(0, 100000);
    // This text stands in for the minimum, 0, which picks() then treats as no round picked.
    m_round->setSpecialValueText(QCoreApplication::translate("zorvenga", "every round"));
    m_round->setEnabled(rounds);
    describe(m_round, QStringLiteral("roundBox"), QCoreApplication::translate("zorvenga", "Round"),
             rounds ? QCoreApplication::translate("zorvenga", "Imports only this round of each quiz package, this tour of each question archive file")
                    : QCoreApplication::translate("zorvenga", "Only quiz packages and question archive files have rounds"));
    m_sheet->setPlaceholderText(QCoreApplication::translate("zorvenga", "the first"));
    m_sheet->setEnabled(sheets);
    describe(m_sheet, QStringLiteral("sheetBox"), QCoreApplication::translate("zorvenga", "Sheet"),
             sheets ? QCoreApplication::translate("zorvenga", "The name of the sheet to read in each workbook; the first when empty")
                    : QCoreApplication::translate("zorvenga", "Only workbooks (.xlsx, .ods, .xls) have sheets"));
    describe(m_again, QStringLiteral("againBox"), m_again->text().remove(u'&'),
             QCoreApplication::translate("zorvenga", "A theme the base holds already, with the same name and questions, is left out unless this is checked"));

    // Again is the import's choice; a replace takes the files as they are.
    connect(m_replace, &QRadioButton::toggled, m_again, [this](bool replacing) { m_again->setEnabled(!replacing); });

    auto *form = new QFormLayout;
    form->addRow(QCoreApplication::translate("zorvenga", "Files:"), fileList);
    form->addRow(m_asNew);
    form->addRow(keyRow);
    form->addRow(m_replace);
    auto *dropRow = new QHBoxLayout;
    // Indents the box by about the size of a radio button, so that it sits under the choice it
    // depends on.
    dropRow->addSpacing(m_replace->sizeHint().height());
    dropRow->addWidget(m_dropPictures);
    form->addRow(dropRow);
    auto *roundLabel = new QLabel(QCoreApplication::translate("zorvenga", "&Round:"));
    roundLabel->setBuddy(m_round);
    form->addRow(roundLabel, m_round);
    auto *sheetLabel = new QLabel(QCoreApplication::translate("zorvenga", "&Sheet:"));
    sheetLabel->setBuddy(m_sheet);
    form->addRow(sheetLabel, m_sheet);
    form->addRow(m_again);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton *importButton = buttons->button(QDialogButtonBox::Ok);
    // Changes the caption only: the button keeps its Ok role and still leads to accepted().
    importButton->setText(QCoreApplication::translate("zorvenga", "Import"));
    describe(importButton, QStringLiteral("importOkButton"), QCoreApplication::translate("zorvenga", "Import"),
             QCoreApplication::translate("zorvenga", "Imports the files with these choices"));
    describe(buttons->button(QDialogButtonBox::Cancel), QStringLiteral("importCancelButton"),
             QCoreApplication::translate("zorvenga", "Cancel"), QCoreApplication::translate("zorvenga", "Imports nothing"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // The choices were made without a parent. Joining the form to the dialog's layout makes the
    // dialog their parent, so it deletes them, and the three radio buttons, now siblings, exclude
    // one another.
    layout->addLayout(form);
    layout->addWidget(buttons);
}

Content::BaseWriter::Options ImportDialog::options() const
{
    Content::BaseWriter::Options options;
    // For new themes and for a replace, asTheme keeps its default; the number in the disabled key
    // box is ignored.
    if (m_asTheme->isChecked())
        options.asTheme = m_key->value();
    // A box checked before switching to replace stays checked but disabled, so both states are
    // tested.
    options.again = m_again->isEnabled() && m_again->isChecked();
    return options;
}

std::optional<qint64> ImportDialog::inPlaceOf() const
{
    // Empty means no replace; callers should test for presence, not for a key other than 0.
    if (m_chosen && m_replace->isChecked())
        return m_chosen->key;
    return std::nullopt;
}

bool ImportDialog::dropPictures() const
{
    // Tests whether a key is present, not its value, and ignores a check mark left from an earlier
    // replace choice.
    return inPlaceOf() && m_dropPictures->isChecked();
}

Content::SourcePicks ImportDialog::picks() const
{
    Content::SourcePicks picks;
    // isEnabled() is also false while a parent widget is disabled, so the dialog itself has to be
    // enabled when this is read. Round 0, shown as "every round", leaves the pick unset.
    if (m_round->isEnabled() && m_round->value() > 0)
        picks.round = m_round->value();
    // Blanks around the name are dropped: " Prices " picks "Prices", and blanks alone leave the
    // pick unset.
    if (m_sheet->isEnabled() && !m_sheet->text().trimmed().isEmpty())
        picks.sheet = m_sheet->text().trimmed();
    return picks;
}
