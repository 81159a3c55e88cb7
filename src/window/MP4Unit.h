#pragma once

// The main window: the list of sources, the presentation of a batch that the
// batch class runs, and playback of the results. The window only wires
// events to small methods and shows what the batch reports; decisions that
// need no window live in engine.h and batch.h.

#include "batch.h"
#include "engine.h"
#include "ui_MP4Unit.h"

#include <QIcon>
#include <QWidget>

class BatchNotifier;
class Dialogs;
class Playback;
class TaskbarProgress;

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
    void PlayToolButtonClick();
    void StopToolButtonClick();
    void ListViewDblClick();

    // Ends a running batch at once: every converter run is stopped, what
    // they were writing removed, rows already shown keep their MP3.
    void CancelBatch();

    // Busy mode and the progress panel.
    void SetIdle(bool Enabled);
    void ShowProgress(int Value);

    // Output folder and the converter tool.
    bool BrowseForFolder(const QString &Title, QString &Folder);
    bool CheckCodecTool() const;

    // Appends files as "Add MP4" does.
    void AddFiles(const QStringList &Files);

    // How many files are converted at once.
    void SetJobs(int Jobs) { Batch->SetJobs(Jobs); }

    // The selected row, or -1.
    int SelectedRow() const;
    // The MP3 path shown beside the source in Row.
    QString ResultOf(int Row) const;
    // A batch is being shown: started and not yet fully presented.
    bool Converting() const { return InBatch; }

    // Program state.
    QString AppDir;
    QString OutputDir;

    ConversionBatch *Batch;

    // The row images: being converted, converted, converted but cut short, failed.
    QIcon RowWorking, RowDone, RowWarning, RowFailed;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // What the batch reported and the window has yet to show, in row order.
    struct Report {
        enum Kind { Done, Failed, End } What;
        int Row = -1;
        QString Mp3;
        QString Warning;
        RowFailure Why;
        BatchSummary Summary;
    };

    void ConnectControls();
    void ConnectBatch();
    void FormCreate(const ToolSetup &Setup);
    void FormDestroy();
    void StartPlayback();

    void Queue(Report Item);
    void Present();
    void PresentOne(const Report &Item);
    void ShowPanelRow(int Row);
    void SetPanelMessage(const QString &Line);
    void ShowDesktopProgress();
    void MarkRow(int Row, const QIcon &Image, const QString &Why = {});
    // The row's MP3 and its image: done, or done with a warning.
    void ShowDone(int Row, const QString &Mp3, const QString &Warning);
    void ClearWorkingMarks();
    void EndBatch(const BatchSummary &Summary);
    void OpenWebAddress();

    bool ListViewKey(int Key);
    bool ListViewDrop(QEvent *Event);
    void AppendRow(const QString &SourceFile);
    enum class Scroll { IntoView, Not };
    void SelectRow(int Row, Scroll How = Scroll::IntoView);
    QStringList Sources() const;
    void ShowError(const QString &Text, const QString &Details = {});
    void ShowInformation(const QString &Text);

    Dialogs &UserDialogs;
    Playback &Audio;
    ToolSignature Signature;
    quint32 PlayStream = 0; // the stream of the MP3 last opened for playing
    TaskbarProgress *Taskbar;
    BatchNotifier *Notifier;

    bool InBatch = false; // from the Convert click until the batch's end is shown
    int PanelRow = -1; // the first row not yet presented: what the panel shows
    QList<Report> Pending;
    bool Presenting = false; // a message of Present() is open
    // Why the converter was lost: said once the window is idle again.
    std::optional<QString> ConverterLostReason;
};
