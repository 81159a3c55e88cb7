#pragma once

// What the window tests share: scripted dialogs, real media made by the
// converter, and small stand-in converters for the failure paths.

#include "MP4Unit.h"
#include "dialogs.h"
#include "fakebatch.h"
#include "playback.h"
#include "standin.h"
#include "texts.h"

#include <QList>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// Answers every dialog from a script and records every message.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown {
        QWidget *Owner;
        QString Caption;
        QString Text;
        MessageIcon Icon;
        QString Details;
        bool ArrowCursor; // nothing forced a wait cursor over the message
    };

    QList<QStringList> FileAnswers; // one per open dialog; empty = cancel
    QList<std::optional<QString>> FolderAnswers; // one per folder picker; nothing = cancel
    QStringList FolderStarts; // where each folder picker opened
    QList<Shown> Messages;
    // One per Options dialog: what the user chose, or nothing for Cancel.
    QList<std::optional<std::pair<OutputChoices, int>>> OptionAnswers;
    QList<std::pair<OutputChoices, int>> OptionsShown; // what each one showed
    // Runs while a message is "open", as the user reads it.
    std::function<void(const Shown &)> WhileOpen;

    QStringList OpenFiles(QWidget *Owner) override;
    std::optional<QString> PickFolder(QWidget *Owner, const QString &Title,
                                      const QString &StartFolder) override;
    void Message(QWidget *Owner, const QString &Caption, const QString &Text, MessageIcon Icon,
                 const QString &Details) override;
    bool EditOptions(QWidget *Owner, OutputChoices &Choices, int &Jobs) override;

    QStringList Texts() const;
};

// Makes Seconds of test picture and tone with the converter; extra arguments
// choose the container and codecs. Returns false when the converter failed.
bool MakeMedia(const QString &Path, double Seconds, const QStringList &Options = {},
               bool WithSound = true);

// The converter the build shipped, and a setup that runs it.
ToolSetup BuiltTool();

// A stand-in converter (see WriteStandIn) and the setup that accepts it.
ToolSetup StandInTool(const QString &Dir, const QString &ProbeBody, const QString &ConvertBody);

// What a test window uses in place of its own parts, where given.
struct WindowOthers {
    std::unique_ptr<Playback> Audio;
    Dialogs *UserDialogs = nullptr;
    AbstractBatch *Batch = nullptr;
    QString SettingsFile {}; // in place of a new one in Config
};

// A shown window with scripted dialogs, a silent audio device and a batch
// whose converter is Tool; or with what With gives in their place.
struct WindowFixture {
    ScriptedDialogs UserDialogs;
    std::unique_ptr<Playback> Audio;
    ConversionBatch Batch;
    QTemporaryDir Config;
    QSettings Settings;
    TMP4Form Form;

    explicit WindowFixture(const ToolSetup &Tool = BuiltTool(), WindowOthers With = {});
    // Adds files through "Add MP4".
    void Add(const QStringList &Files);
    // Presses "Convert to MP3" and confirms Folder.
    void Convert(const QString &Folder);
    void Convert(const QStringList &Sources, const QString &Folder);
    // Waits for the batch to end and the window to be idle again.
    bool Finish(int TimeoutMs = 120000);
    // No batch runs, no converter is alive, and the buttons are back.
    bool Idle() const;
};

struct StandInFolders {
    QTemporaryDir Tools, In, Out;
};

// A window whose converter is ByNameConverter, converting empty sources
// named as asked from In into Out.
struct StandInWindow : StandInFolders, WindowFixture {
    explicit StandInWindow(int Jobs, const QString &Probe = TenSecondProbe);
    void Convert(const QStringList &Names);
    bool Finish() { return WindowFixture::Finish(60000); }
};

// Gives the window's rows these MP3s (empty: none), as a batch run by Fake
// that converted them would; Fake is the window's batch.
void GiveResults(WindowFixture &Window, FakeBatch &Fake, const QStringList &Mp3s);

// Each row's source path, and each row's MP3 path.
QStringList CaptionsOf(const TMP4Form &Form);
QStringList ResultsOf(const TMP4Form &Form);
// Drags Data over the window's list and lets go, as a file manager would;
// true when the list accepted it. Takes Data.
bool DropOnList(TMP4Form &Form, QMimeData *Data);

// Empties the list as the user would, row by row with "Delete".
void RemoveAllRows(TMP4Form &Form);

// How each row is marked.
QList<RowMark> MarksOf(const TMP4Form &Form);
