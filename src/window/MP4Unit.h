#pragma once

// The main window: the list of sources, the presentation of a batch that the
// batch class runs, and playback of the results. The window only wires
// events to small methods and draws what its presenter holds; decisions that
// need no window live in the presenter and the batch.

#include "presenter.h"
#include "ui_MP4Unit.h"

#include <QIcon>
#include <QWidget>

enum class MessageIcon;
class BatchNotifier;
class QSettings;
class Dialogs;
class Playback;
class TaskbarProgress;

// Makes the face the window is laid out for available, where it can be found.
void LoadWindowFont();

class TMP4Form : public QWidget, public Ui::TMP4Form
{
    Q_OBJECT

public:
    // The lasting choices are read from Settings, and kept there when changed.
    TMP4Form(Dialogs &UserDialogs, Playback &Audio, AbstractBatch &Batch, QSettings &Settings,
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
    void OptionsToolButtonClick();

    // Ends a running batch at once: every converter run is stopped, what
    // they were writing removed, rows that got their MP3 show it.
    void CancelBatch();

    // Busy mode and the progress panel.
    void SetIdle(bool Enabled);
    void ShowProgress(int Value);

    // Asks for a folder, starting at Folder; false when the user cancelled.
    bool BrowseForFolder(const QString &Title, QString &Folder);

    // Appends files as "Add MP4" does.
    void AddFiles(const QStringList &Files);

    // The selected row, or -1.
    int SelectedRow() const;
    // The MP3 path shown beside the source in Row.
    QString ResultOf(int Row) const;
    // What the window shows, as data.
    const WindowPresenter &State() const { return *Presenter; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ConnectControls();
    void ConnectPresenter();
    void FormCreate();
    void FormDestroy();
    void StartPlayback();

    // The wait cursor over the whole application while busy mode is on and
    // no message is open; set once, whatever asks for it again.
    void ShowWaitCursor();
    void SizeStatusPanel1();

    void ShowRow(int Row);
    void ShowPanel();
    void SetPanelMessage(const QString &Line);
    void OnBatchEnded(const BatchSummary &Summary);
    void OpenWebAddress();

    bool ListViewKey(int Key);
    bool ListViewDrop(QEvent *Event);
    enum class Scroll { IntoView, Not };
    void SelectRow(int Row, Scroll How = Scroll::IntoView);
    void ShowNotice(const Notice &What);
    void ShowError(const QString &Text, const QString &Details = {});
    void ShowInformation(const QString &Text);
    void ShowMessage(const QString &Caption, const QString &Text, MessageIcon Icon,
                     const QString &Details);
    void TellChoicesNotKept();

    Dialogs &UserDialogs;
    Playback &Audio;
    QSettings &Settings;
    WindowPresenter *Presenter;
    quint32 PlayStream = 0; // the stream of the MP3 last opened for playing
    bool ChoicesNotKeptTold = false; // the settings file refused them, and the user knows
    bool BusyShown = false; // busy mode is on
    int MessagesOpen = 0; // a message keeps the arrow over it
    bool WaitCursorSet = false; // the application's override cursor is ours
    TaskbarProgress *Taskbar;
    BatchNotifier *Notifier;
    // The row images: being converted, converted, converted but cut short, failed.
    QIcon RowWorking, RowDone, RowWarning, RowFailed, RowSkipped;
};
