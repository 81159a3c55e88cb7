/*
 * Implements the window's modal prompts with Qt's own dialogs, each run to its end before the call
 * returns. The open dialog is set up by free functions, which also carry its last folder from one
 * run to the next through QSettings. A cancelled prompt changes nothing: callers get an empty
 * list, no value or false.
 */
#include "dialogs.h"

#include "batch.h"
#include "optionsdialog.h"

#include "windowtexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

QStringList OpenDialogNameFilters()
{
    QStringList Filters;
    for (const FileFilter &Filter : SourceFileFilters())
        Filters << QtNameFilter(Filter);
    return Filters;
}

void ConfigureOpenDialog(QFileDialog &Dialog)
{
    Dialog.setFileMode(QFileDialog::ExistingFiles);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setDefaultSuffix(QStringLiteral("mp4"));
    // The labels already name their patterns; the upper-case twins stay unseen.
    Dialog.setOption(QFileDialog::HideNameFilterDetails);
    Dialog.setNameFilters(OpenDialogNameFilters());
}

namespace {
const QString OpenFolderKey = QStringLiteral("OpenFolder");
}

void StartWhereLastLeft(QFileDialog &Dialog, const QSettings &Settings)
{
    const QString Folder = Settings.value(OpenFolderKey).toString();
    // A remembered folder may have been deleted or unmounted since; the dialog then keeps its own
    // starting folder.
    if (!Folder.isEmpty() && QFileInfo(Folder).isDir())
        Dialog.setDirectory(Folder);
}

void RememberWhereLeft(const QFileDialog &Dialog, QSettings &Settings)
{
    Settings.setValue(OpenFolderKey, Dialog.directory().absolutePath());
}

QStringList QtDialogs::OpenFiles(QWidget *Owner)
{
    QFileDialog Dialog(Owner);
    ConfigureOpenDialog(Dialog);
    // Built without arguments, it uses the organisation and application names set on the
    // application object.
    QSettings Settings;
    StartWhereLastLeft(Dialog, Settings);
    if (Dialog.exec() != QDialog::Accepted)
        return {};
    // Reached only after files were chosen, so browsing about and cancelling does not move the
    // remembered folder.
    RememberWhereLeft(Dialog, Settings);
    return Dialog.selectedFiles();
}

std::optional<QString> QtDialogs::PickFolder(QWidget *Owner, const QString &Title,
                                             const QString &StartFolder)
{
    const QString Folder = QFileDialog::getExistingDirectory(Owner, Title, StartFolder);
    // The picker reports a cancel as an empty string, which becomes no value here.
    return Folder.isEmpty() ? std::nullopt : std::optional<QString>(Folder);
}

void QtDialogs::Message(QWidget *Owner, const QString &Caption, const QString &Text,
                        MessageIcon Icon, const QString &Details)
{
    QMessageBox Box(Icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    Caption, Text, QMessageBox::Ok, Owner);
    // File names are shown as they are, never read as markup.
    Box.setTextFormat(Qt::PlainText);
    // With empty details the box gets no details button.
    Box.setDetailedText(Details);
    Box.exec();
}

bool QtDialogs::EditOptions(QWidget *Owner, OutputChoices &Choices, int &Jobs)
{
    OptionsDialog Dialog(ConversionBatch::DefaultJobs(), Owner);
    Dialog.Show(Choices, Jobs);
    // Choices and Jobs are written only below this check, so a cancel leaves the caller's values
    // intact.
    if (Dialog.exec() != QDialog::Accepted)
        return false;
    Choices = Dialog.Choices();
    Jobs = Dialog.Jobs();
    return true;
}
