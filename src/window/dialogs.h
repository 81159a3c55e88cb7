#pragma once

// Every modal interaction of the window goes through Dialogs, so tests can
// script the answers and record what the user would have been told.

#include "choices.h"

#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;
class QSettings;
class QWidget;

enum class MessageIcon { Error, Information };

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Files chosen in the multi-select open dialog; empty when cancelled.
    virtual QStringList OpenFiles(QWidget *Owner) = 0;

    // The folder chosen in the folder picker, which opens at StartFolder;
    // nothing when cancelled.
    virtual std::optional<QString> PickFolder(QWidget *Owner, const QString &Title,
                                              const QString &StartFolder)
        = 0;

    // A modal message with an OK button, in plain text. No owner and an empty
    // caption give the system's default caption. Details, when given, are
    // the text behind the box's "Show Details" button.
    virtual void Message(QWidget *Owner, const QString &Caption, const QString &Text,
                         MessageIcon Icon, const QString &Details)
        = 0;

    // The Options dialog, showing Choices and Jobs; false when cancelled,
    // else they hold what the user chose.
    virtual bool EditOptions(QWidget *Owner, OutputChoices &Choices, int &Jobs) = 0;
};

// The real dialogs, from Qt.
class QtDialogs : public Dialogs
{
public:
    QStringList OpenFiles(QWidget *Owner) override;
    std::optional<QString> PickFolder(QWidget *Owner, const QString &Title,
                                      const QString &StartFolder) override;
    void Message(QWidget *Owner, const QString &Caption, const QString &Text, MessageIcon Icon,
                 const QString &Details) override;
    bool EditOptions(QWidget *Owner, OutputChoices &Choices, int &Jobs) override;
};

// The open dialog's name filters, in order.
QStringList OpenDialogNameFilters();

// Sets up Dialog as the multi-select open dialog for source videos.
void ConfigureOpenDialog(QFileDialog &Dialog);

// The open dialog starts in the folder it was last left in, across runs.
void StartWhereLastLeft(QFileDialog &Dialog, const QSettings &Settings);
void RememberWhereLeft(const QFileDialog &Dialog, QSettings &Settings);
