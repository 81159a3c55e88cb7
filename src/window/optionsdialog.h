#pragma once

// The Options dialog: how the MP3s come out and how many files are
// converted at once, laid out in OptionsDialog.ui.

#include "choices.h"
#include "ui_OptionsDialog.h"

#include <QDialog>

class OptionsDialog : public QDialog, public Ui::OptionsDialog
{
    Q_OBJECT

public:
    // DefaultJobs is what "Restore defaults" sets the files at once to.
    OptionsDialog(int DefaultJobs, QWidget *Parent = nullptr);

    void Show(const OutputChoices &Choices, int Jobs);
    // What the controls say now; OK is taken only while the language list reads.
    OutputChoices Choices() const;
    int Jobs() const { return JobsSpin->value(); }

private:
    // Says beside the language list what is wrong with it, and holds OK
    // back until it reads: as the terminal's --track, it is never taken half.
    void CheckLanguages();

    const int DefaultJobs;
    QString LanguagesHint; // the line that explains the list, while it reads
};
