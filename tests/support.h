#pragma once

// What the window tests share: scripted dialogs, real media made by the
// converter, and small stand-in converters for the failure paths.

#include "MP4Unit.h"
#include "dialogs.h"
#include "playback.h"
#include "standin.h"
#include "texts.h"

#include <QList>
#include <QTemporaryDir>

#include <functional>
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
    // Runs while a message is "open", as the user reads it.
    std::function<void(const Shown &)> WhileOpen;

    QStringList OpenFiles(QWidget *Owner) override;
    std::optional<QString> PickFolder(QWidget *Owner, const QString &Title,
                                      const QString &StartFolder) override;
    void Message(QWidget *Owner, const QString &Caption, const QString &Text, MessageIcon Icon,
                 const QString &Details) override;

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

// A shown window whose converter is ByNameConverter, converting empty
// sources named as asked from In into Out.
struct StandInWindow {
    QTemporaryDir Tools, In, Out;
    ScriptedDialogs UserDialogs;
    Playback Audio {"dummy"};
    TMP4Form Form;

    explicit StandInWindow(int Jobs, const QString &Probe = TenSecondProbe);
    // Adds the sources and presses "Convert to MP3", confirming Out.
    void Convert(const QStringList &Names);
    // Waits for the batch to end.
    bool Finish();
};

// Each row's source path, and each row's MP3 path.
QStringList CaptionsOf(const TMP4Form &Form);
QStringList ResultsOf(const TMP4Form &Form);

// The window is idle again: no batch running, buttons back.
bool IsIdle(const TMP4Form &Form);
