#pragma once

// The main window: the list of sources, the batch that converts them one by
// one through the converter tool, and playback of the results. The window
// only wires events to small methods; decisions that need no window live in
// engine.h.

#include "engine.h"
#include "ui_MP4Unit.h"

#include <QProcess>
#include <QStringDecoder>
#include <QWidget>

class Dialogs;
class Playback;
class QTimer;

enum : int { phIdle = 0, phProbe = 1, phConvert = 2 };

// Where the converter lives and how to recognise it.
struct ToolSetup {
    QString AppDir; // with its trailing separator; the tool is AppDir + ToolFileName
    ToolSignature Signature;
};

// The executable's own folder and the signature of the tool the build shipped.
ToolSetup ShippedTool();

class TMP4Form : public QWidget, public Ui::TMP4Form
{
    Q_OBJECT

public:
    TMP4Form(Dialogs &UserDialogs, Playback &Audio, const ToolSetup &Tool = ShippedTool(),
             QWidget *Parent = nullptr);
    ~TMP4Form() override;

    // Event handlers.
    void StatusBarDrawPanel(int Panel, const QRect &Rect);
    void AddToolButtonClick();
    void DeleteToolButtonClick();
    void ConvertToolButtonClick();
    void TimerTimer();
    void PlayToolButtonClick();
    void StopToolButtonClick();
    void ListViewDblClick();

    // Ends a running batch at once: the converter is stopped, the MP3 it was
    // writing removed, earlier results kept.
    void CancelBatch();

    // Busy mode and the progress panel.
    void SetIdle(bool Enabled);
    void ShowProgress(int Value);

    // Output folder, target names, and the converter tool.
    bool BrowseForFolder(const QString &Title, QString &Folder);
    QString MakeTargetPath(const QString &Name) const;
    bool CheckCodecTool() const;
    void StartTool();
    QString ReadToolOutput();

    // The selected row, or -1.
    int SelectedRow() const;
    // The MP3 path shown beside the source in Row.
    QString ResultOf(int Row) const;

    // Program state.
    QString AppDir;
    QString OutputDir;
    QString SourcePath;
    QString TargetPath;
    QString SourceName;
    bool Busy = false;
    int Phase = phIdle;
    quint32 DurationSecs = 0;
    QStringList ProbeLines;
    int CurrentIndex = -1;

    QTimer *Timer;
    QProcess *Tool;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void FormCreate(const ToolSetup &Setup);
    void FormDestroy();
    void StartPlayback();

    bool Tick();
    void FinishRun();
    void KeepResult();
    void BeginRow(int Index);
    void FinishBatch();
    void LaunchFailed();
    void NoticeRunEnd();
    void StopTool();
    // Stops the batch's timer and the current run, removing what an unfinished
    // convert run wrote.
    void AbandonRun();

    bool ListViewKey(int Key);
    bool ListViewDrop(QEvent *Event);
    void AddFiles(const QStringList &Files);
    void AppendRow(const QString &SourceFile);
    void SelectRow(int Row);
    void ShowError(const QString &Text);
    void ShowInformation(const QString &Text);

    Dialogs &UserDialogs;
    Playback &Audio;
    ToolSignature Signature;
    QStringDecoder ToolText;
    bool ToolLaunched = false; // the current run got as far as a process
    bool EndPending = false; // a run ended while a tick was busy
};
