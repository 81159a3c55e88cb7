/*
 * Converts listed videos to MP3 one at a time in a window and plays the results.
 * ConvertToolButtonClick begins at row 0; after that BeginRow, StartTool, Tick and FinishRun pass
 * control along through the event loop. A row takes two runs of one process: a probe that yields
 * the duration, then a conversion whose output is measured against it. Phase, CurrentIndex,
 * TargetPath and DurationSecs carry the state between these steps. An active Timer marks a run in
 * progress, a visible LogPanel marks busy mode, and Busy keeps ticks from nesting while pending
 * events are processed.
 */
#include "MP4Unit.h"

#include "dialogs.h"
#include "lifetime.h"
#include "playback.h"
#include "toolrun.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>

namespace {

// The stream of the MP3 last opened for playing.
quint32 PlayStream = 0;

// Stream handles below this are failures.
constexpr quint32 LowestStream = 45;

// The audio library's file, as its start-up messages name it.
const QString AudioLibraryName = QStringLiteral("libSDL2_mixer-2.0.so.0");

const QString ErrorCaption = QStringLiteral("ERROR");
const QString InformationCaption = QStringLiteral("INFORMATION");

bool FileExists(const QString &Path)
{
    return QFileInfo(Path).isFile();
}

QString CantConvert(const QString &Source)
{
    return QStringLiteral("Can't convert ") + Quoted(Source) + QLatin1Char('.');
}

// Lets the window repaint and the converter's signals arrive. Keys and clicks
// wait for the main loop, so that a cancel never lands in the middle of the
// sequencer's own steps.
void ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The local files among dropped URLs, in their order; folders and anything
// that is not a local file are left out.
QStringList DroppedFiles(const QMimeData *Data)
{
    QStringList Files;
    for (const QUrl &Url : Data->urls()) {
        if (Url.isLocalFile() && QFileInfo(Url.toLocalFile()).isFile())
            Files << Url.toLocalFile();
    }
    return Files;
}

} // namespace

// The images live in this library; a static library's resources must be
// registered by hand before the first use.
static void InitResources()
{
    // Q_INIT_RESOURCE can't be used inside a namespace, so this helper stands outside the unnamed
    // one above.
    Q_INIT_RESOURCE(tunelift);
}

ToolSetup ShippedTool()
{
    return {QCoreApplication::applicationDirPath() + QLatin1Char('/'), {TUNELIFT_TOOL_SIGNATURE}};
}

// Builds the widgets, wires the signals and calls FormCreate last, because that already needs the
// status widgets and the audio object. UserDialogs and Audio are kept as references and must
// outlive the window: the destructor still calls Audio.
TMP4Form::TMP4Form(Dialogs &UserDialogs, Playback &Audio, const ToolSetup &Setup, QWidget *Parent)
    : QWidget(Parent)
    , Timer(new QTimer(this))
    , Tool(new QProcess(this))
    , UserDialogs(UserDialogs)
    , Audio(Audio)
    , Signature(Setup.Signature)
    , ToolText(QStringDecoder::System)
{
    InitResources();
    setupUi(this);
    ListView->setColumnWidth(0, 260);
    WebPanel->setText(QStringLiteral(TUNELIFT_WEB_ADDRESS));

    Timer->setInterval(100);
    // ReadToolOutput reads one channel only; merging brings what the tool writes to standard error
    // into it as well.
    Tool->setProcessChannelMode(QProcess::MergedChannels);
    // The converter must never wait for a keystroke.
    Tool->setStandardInputFile(QProcess::nullDevice());
    DieWithParent(*Tool);

    connect(AddToolButton, &QToolButton::clicked, this, &TMP4Form::AddToolButtonClick);
    connect(DeleteToolButton, &QToolButton::clicked, this, &TMP4Form::DeleteToolButtonClick);
    connect(ConvertToolButton, &QToolButton::clicked, this, &TMP4Form::ConvertToolButtonClick);
    connect(PlayToolButton, &QToolButton::clicked, this, &TMP4Form::PlayToolButtonClick);
    connect(StopToolButton, &QToolButton::clicked, this, &TMP4Form::StopToolButtonClick);
    connect(ListView, &QTableWidget::cellDoubleClicked, this, &TMP4Form::ListViewDblClick);
    connect(Timer, &QTimer::timeout, this, &TMP4Form::TimerTimer);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, AddToolButton,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TMP4Form::CancelBatch);
    // Key presses reach the table itself, while drag and drop events go to its viewport, so the
    // filter sits on both.
    ListView->installEventFilter(this);
    ListView->viewport()->installEventFilter(this);
    // Tick takes a stopped process for a finished run only once this is set; otherwise a process
    // not yet started would look like one that has ended.
    connect(Tool, &QProcess::started, this, [this] { ToolLaunched = true; });
    // A crash is reported here too, but finished follows it and KeepResult judges the exit status.
    // A failed start has no finished signal, so it is handled here.
    connect(Tool, &QProcess::errorOccurred, this, [this](QProcess::ProcessError Error) {
        if (Error == QProcess::FailedToStart)
            LaunchFailed();
    });
    // Noticing the end when it happens, not on the next tick, keeps a batch of
    // short clips close to the tool's own pace.
    connect(Tool, &QProcess::finished, this, &TMP4Form::NoticeRunEnd, Qt::QueuedConnection);

    FormCreate(Setup);
}

TMP4Form::~TMP4Form()
{
    FormDestroy();
}

void TMP4Form::FormCreate(const ToolSetup &Setup)
{
    OutputDir.clear();
    Busy = false;
    TargetPath.clear();
    SourceName.clear();
    SourcePath.clear();
    CurrentIndex = -1;
    Phase = phIdle;
    DurationSecs = 0;
    ProbeLines.clear();
    AppDir = Setup.AppDir;
    StartPlayback();

    // The web label lives over the first status panel and follows it.
    WebPanel->setParent(StatusBar);
    WebPanel->setFrameShape(QFrame::NoFrame);
    // setParent hides a widget, so it has to be shown again.
    WebPanel->show();
    StatusPanel0->installEventFilter(this);
    StatusBarDrawPanel(0, StatusPanel0->geometry());
}

// The run is stopped first, while Tool and TargetPath are still there to remove its half-written
// file. The stream is freed before Audio.Free, since the handle came from that library.
void TMP4Form::FormDestroy()
{
    AbandonRun();
    ProbeLines.clear();
    Audio.StreamFree(PlayStream);
    PlayStream = 0;
    Audio.Free();
}

// Compares the upper 16 bits of the version only: 0x02060003 counts as 0x0206. Neither message
// stops the start; after a wrong version Init is still tried, and after a failed Init the window
// can still convert. The constructor is still running, so the messages get no parent.
void TMP4Form::StartPlayback()
{
    if ((Audio.GetVersion() >> 16) != Playback::ExpectedVersion)
        UserDialogs.Message(nullptr, QString(),
                            Quoted(AudioLibraryName) + QStringLiteral(" file is error!"),
                            MessageIcon::Error);
    if (!Audio.Init(-1, 44100))
        UserDialogs.Message(nullptr, QString(),
                            Quoted(AudioLibraryName) + QStringLiteral(" can't init."),
                            MessageIcon::Error);
}

bool TMP4Form::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == StatusPanel0
        && (Event->type() == QEvent::Resize || Event->type() == QEvent::Move))
        StatusBarDrawPanel(0, StatusPanel0->geometry());
    if (Watched == ListView && Event->type() == QEvent::KeyPress)
        return ListViewKey(static_cast<QKeyEvent *>(Event)->key());
    if (Watched == ListView->viewport())
        return ListViewDrop(Event);
    return QWidget::eventFilter(Watched, Event);
}

// Delete goes through the button and so does nothing while a batch has it disabled. Return and
// Enter call a handler that checks the play button itself. True swallows the key; false leaves it
// to the table.
bool TMP4Form::ListViewKey(int Key)
{
    switch (Key) {
    case Qt::Key_Delete:
        DeleteToolButton->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ListViewDblClick();
        return true;
    default:
        return false;
    }
}

bool TMP4Form::ListViewDrop(QEvent *Event)
{
    const auto Type = Event->type();
    if (Type != QEvent::DragEnter && Type != QEvent::DragMove && Type != QEvent::Drop)
        return false;
    auto *Drop = static_cast<QDropEvent *>(Event);
    // Dropping adds files as "Add MP4" does, and only when it could.
    const QStringList Files
        = AddToolButton->isEnabled() ? DroppedFiles(Drop->mimeData()) : QStringList();
    // During a batch the add button is disabled, so the list is empty and the drag is turned down
    // here. True keeps the table from handling it in its own way.
    if (Files.isEmpty()) {
        Drop->ignore();
        return true;
    }
    Drop->acceptProposedAction();
    // Enter and move events only announce that the files would be taken; adding on those too would
    // list them repeatedly during one drag.
    if (Type == QEvent::Drop)
        AddFiles(Files);
    return true;
}

void TMP4Form::StatusBarDrawPanel(int Panel, const QRect &Rect)
{
    if (Panel != 0)
        return;
    // A panel at left 0, top 4, 200 wide and 20 high puts the label at 0, 2 with a size of 185 by
    // 20.
    const QRect Wanted(Rect.left(), Rect.top() - 2, Rect.width() - 15, Rect.height());
    if (WebPanel->geometry() != Wanted)
        WebPanel->setGeometry(Wanted);
}

// ---- Busy mode and the progress panel

void TMP4Form::SetIdle(bool Enabled)
{
    for (QToolButton *Button :
         {AddToolButton, DeleteToolButton, ConvertToolButton, PlayToolButton, StopToolButton})
        Button->setEnabled(Enabled);
    LogPanel->setHidden(Enabled);
    if (Enabled) {
        // Override cursors form a stack, so they are popped until none is left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        MsgPanel->clear();
    } else if (QApplication::overrideCursor()) {
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void TMP4Form::ShowProgress(int Value)
{
    // Centred again on each call, so the panel follows a resized window at the next progress step.
    // A window 400 high and a panel 100 high give a Top of 150.
    const int Top = (height() - LogPanel->height()) / 2;
    const int Left = (width() - LogPanel->width()) / 2;
    if (LogPanel->y() != Top || LogPanel->x() != Left)
        LogPanel->move(Left, Top);
    if (LogPanel->isHidden())
        LogPanel->show();
    LogPanel->raise();
    if (ProgressBar->minimum() <= Value && Value <= ProgressBar->maximum())
        ProgressBar->setValue(Value);
}

// ---- The source list

int TMP4Form::SelectedRow() const
{
    const auto Rows = ListView->selectionModel()->selectedRows();
    return Rows.isEmpty() ? -1 : Rows.first().row();
}

QString TMP4Form::ResultOf(int Row) const
{
    const QTableWidgetItem *Item = ListView->item(Row, 1);
    return Item ? Item->text() : QString();
}

void TMP4Form::SelectRow(int Row)
{
    ListView->selectionModel()->setCurrentIndex(ListView->model()->index(Row, 0),
                                                QItemSelectionModel::ClearAndSelect
                                                    | QItemSelectionModel::Rows);
}

void TMP4Form::AppendRow(const QString &SourceFile)
{
    const int Row = ListView->rowCount();
    ListView->insertRow(Row);
    ListView->setItem(Row, 0, new QTableWidgetItem(SourceFile));
    // The empty cell is needed: the batch later calls setText on it without checking that it
    // exists.
    ListView->setItem(Row, 1, new QTableWidgetItem());
}

void TMP4Form::AddToolButtonClick()
{
    AddFiles(UserDialogs.OpenFiles(this));
}

// Duplicates are added like any other file. The last file stays selected and its folder stays in
// OutputDir, which is what the folder dialog is given to start from.
void TMP4Form::AddFiles(const QStringList &Files)
{
    for (const QString &File : Files) {
        OutputDir = FolderOf(File);
        AppendRow(File);
        SelectRow(ListView->rowCount() - 1);
    }
}

void TMP4Form::DeleteToolButtonClick()
{
    const int Row = SelectedRow();
    if (Row < 0) {
        ShowInformation(QStringLiteral("Please select one MP4 file."));
        return;
    }
    ListView->removeRow(Row);
    // Removing row 3 selects row 2; removing row 0 selects the new row 0.
    if (ListView->rowCount() > 0)
        SelectRow(qMax(Row - 1, 0));
    else
        ListView->clearSelection();
}

// ---- Output folder and target names

bool TMP4Form::BrowseForFolder(const QString &Title, QString &Folder)
{
    const auto Picked = UserDialogs.PickFolder(this, Title, Folder);
    if (!Picked)
        return false;
    Folder = *Picked;
    return true;
}

// Looks for a name that is free at this moment; a folder of that name counts as taken too. An
// empty result makes BeginRow skip the source.
QString TMP4Form::MakeTargetPath(const QString &Name) const
{
    return TargetPathFor(OutputDir, Name,
                         [](const QString &Path) { return QFileInfo::exists(Path); });
}

// ---- The converter tool

bool TMP4Form::CheckCodecTool() const
{
    const QString Path = AppDir + ToolFileName;
    return FileExists(Path) && CheckToolSignature(Path, Signature);
}

void TMP4Form::StartTool()
{
    // Only a new probe forgets the duration: the conversion after it needs the value to work out a
    // percentage.
    if (Phase == phProbe) {
        DurationSecs = 0;
        ProbeLines.clear();
    }
    if (CurrentIndex >= 0 && CurrentIndex < ListView->rowCount())
        SelectRow(CurrentIndex);
    // BeginRow relies on this return: without a free target name the row is selected, but no tool
    // is started.
    if (SourcePath.isEmpty() || TargetPath.isEmpty())
        return;

    const QString Program = AppDir + ToolFileName;
    ToolCommand Command;
    if (Phase == phProbe)
        Command = ProbeCommand(Program, SourcePath);
    else if (Phase == phConvert)
        Command = ConvertCommand(Program, SourcePath, TargetPath);
    else
        return;

    if (LogPanel->isHidden()) {
        SetIdle(false);
        ProcessPendingEvents();
    }
    ShowProgress(0);
    MsgPanel->setText(ProgressMessage(SourceName, TargetPath));
    ProcessPendingEvents();

    StopTool();
    // A new decoder, so that half a character left over from the last run can't spoil the start of
    // this one.
    ToolText = QStringDecoder(QStringDecoder::System);
    ToolLaunched = false;
    // Enabled first: a launch that fails at once switches it off again.
    Timer->start();
    Tool->start(Command.Program, Command.Arguments);
}

void TMP4Form::AbandonRun()
{
    // Noted before StopTool, which changes the state read here. A stopped probe leaves TargetPath
    // alone, as only the convert command is given that path.
    const bool Converting = Phase == phConvert && Tool->state() != QProcess::NotRunning;
    Timer->stop();
    StopTool();
    // The convert run was writing a name that was free when it started: the
    // half-written MP3 is ours to remove.
    if (Converting && !TargetPath.isEmpty())
        QFile::remove(TargetPath);
    ToolLaunched = false;
}

void TMP4Form::StopTool()
{
    if (Tool->state() == QProcess::NotRunning)
        return;
    // kill doesn't wait for the end, so waitForFinished does, for at most Qt's default of 30
    // seconds. AbandonRun can then remove a file the tool no longer holds.
    Tool->kill();
    Tool->waitForFinished();
}

QString TMP4Form::ReadToolOutput()
{
    // Everything waiting, in order, decoded as a stream so that a character
    // split between two reads survives.
    return ToolText.decode(Tool->readAll());
}

// Ends the whole batch, not just this row, since the next row would start the same program. When
// this runs inside Tool->start, BeginRow returns afterwards as usual, because TargetPath is set.
void TMP4Form::LaunchFailed()
{
    Timer->stop();
    if (!LogPanel->isHidden())
        SetIdle(true);
    ShowError(QStringLiteral("Can't convert audio."));
}

// ---- The batch

void TMP4Form::ConvertToolButtonClick()
{
    if (ListView->rowCount() == 0)
        return;
    // The old results are blanked only after the last check has passed, so backing out of the
    // folder dialog keeps them.
    if (!CheckCodecTool()) {
        ShowError(QStringLiteral("Codec DLL files missed, software need re-install."));
        return;
    }
    if (!BrowseForFolder(QStringLiteral("Please select a output folder"), OutputDir))
        return;
    if (!QFileInfo(OutputDir).isDir()) {
        ShowError(QStringLiteral("Directory ") + Quoted(OutputDir)
                  + QStringLiteral(" don't exists."));
        return;
    }
    for (int Row = 0; Row < ListView->rowCount(); ++Row)
        ListView->item(Row, 1)->setText(QString());
    BeginRow(0);
}

// Starts the first row from Index on that gets a target name, then returns; ticks drive the rest.
// If row 1 of three has no free name, BeginRow(1) reports it and starts row 2.
void TMP4Form::BeginRow(int Index)
{
    for (; Index < ListView->rowCount(); ++Index) {
        Phase = phProbe;
        CurrentIndex = Index;
        SourcePath = ListView->item(Index, 0)->text();
        TargetPath.clear();
        SourceName.clear();
        SourceName = FileNameOf(SourcePath);
        TargetPath = MakeTargetPath(SourceName);
        StartTool();
        if (!TargetPath.isEmpty())
            return;
        // Every name for this source is taken: say so and go on with the next.
        ShowError(CantConvert(SourcePath));
    }
    FinishBatch();
}

void TMP4Form::TimerTimer()
{
    Tick();
}

// True means output was read and more may be waiting; false means nothing was read or the tick
// couldn't run. A run is finished only on an empty read from a stopped process, so the tool's last
// output is handled before its exit code.
bool TMP4Form::Tick()
{
    if (Phase == phIdle || Busy)
        return false;
    Busy = true;
    // Runs on each way out, so Busy can't stay set. An end that arrived during the tick was only
    // noted; the queued call takes it up once this tick is over.
    const auto Release = qScopeGuard([this] {
        Busy = false;
        if (EndPending) {
            EndPending = false;
            QMetaObject::invokeMethod(this, &TMP4Form::NoticeRunEnd, Qt::QueuedConnection);
        }
    });
    ProcessPendingEvents();

    const QString Text = ReadToolOutput();
    if (Text.isEmpty()) {
        if (ToolLaunched && Tool->state() == QProcess::NotRunning)
            FinishRun();
        return false;
    }
    if (LogPanel->isHidden()) {
        SetIdle(false);
        ProcessPendingEvents();
    }
    if (!LogPanel->isHidden()) {
        if (DurationSecs == 0 && Phase == phProbe) {
            // Kept as the tool wrote it: a "Duration:" split between two
            // reads must join up again.
            ProbeLines << Text;
            DurationSecs = ParseDuration(ProbeLines.join(QString()));
        }
        // Without a duration there is nothing to measure against, and the bar stays where
        // StartTool put it until KeepResult fills it.
        if (Phase == phConvert && DurationSecs > 0) {
            if (const auto Percent = ParseProgress(Text, DurationSecs)) {
                ShowProgress(*Percent);
                ProcessPendingEvents();
            }
        }
    }
    return true;
}

void TMP4Form::NoticeRunEnd()
{
    // The end of a run killed by CancelBatch also arrives here, queued, after the timer was
    // stopped, and must change nothing.
    if (!Timer->isActive())
        return;
    if (Busy) {
        EndPending = true;
        return;
    }
    // The first tick drains what the run wrote last; the next one, reading
    // nothing, finishes the run as any tick would.
    while (Timer->isActive() && Tick()) { }
}

void TMP4Form::CancelBatch()
{
    if (!Timer->isActive())
        return;
    // TargetPath is cleared only afterwards, because AbandonRun needs it to find the half-written
    // file.
    AbandonRun();
    TargetPath.clear();
    CurrentIndex = -1;
    SetIdle(true);
}

void TMP4Form::FinishRun()
{
    // The probe's exit code isn't looked at; the conversion follows either way and KeepResult
    // judges that one.
    if (Phase == phProbe) {
        Phase = phConvert;
        StartTool();
        return;
    }
    Timer->stop();
    if (!LogPanel->isHidden() && TargetPath.isEmpty()) {
        SetIdle(true);
        return;
    }
    if (LogPanel->isHidden())
        return;
    KeepResult();
    ProcessPendingEvents();
    // With three rows, CurrentIndex 1 is below 2, so row 2 begins; at 2 the batch ends. A failed
    // row doesn't stop the rows after it.
    if (CurrentIndex < ListView->rowCount() - 1)
        BeginRow(CurrentIndex + 1);
    else
        FinishBatch();
}

void TMP4Form::KeepResult()
{
    // A run that failed or crashed may leave a partial file behind; it was a
    // free name when the run started, so it is ours to remove.
    const bool RunFailed = Tool->exitStatus() != QProcess::NormalExit || Tool->exitCode() != 0;
    std::optional<qint64> Size;
    if (FileExists(TargetPath)) {
        Size = FileSizeOf(TargetPath);
        if (RunFailed || Size == 0)
            QFile::remove(TargetPath);
    }
    // Catches a file that was never written as well as one just removed above. The row's result
    // stays empty then.
    if (!FileExists(TargetPath) || !Size) {
        ShowError(CantConvert(SourcePath));
        return;
    }
    ShowProgress(ProgressBar->maximum());
    ListView->item(CurrentIndex, 1)->setText(TargetPath);
}

void TMP4Form::FinishBatch()
{
    // Looks at the last row's target only, which is empty if that row found no free name.
    if (FileExists(TargetPath)) {
        ShowProgress(ProgressBar->maximum());
        LogPanel->hide();
        ShowInformation(
            QStringLiteral("Conversion successfully, output MP3 files save in output folder."));
    }
    ProcessPendingEvents();
    TargetPath.clear();
    CurrentIndex = -1;
    SetIdle(true);
}

// ---- Playback

void TMP4Form::PlayToolButtonClick()
{
    const int Row = SelectedRow();
    if (Row < 0) {
        ShowInformation(QStringLiteral("Please select one MP4 file."));
        return;
    }
    const QString Mp3 = ResultOf(Row);
    if (Mp3.isEmpty()) {
        ShowInformation(QStringLiteral("Please convert to MP3 files."));
        return;
    }
    Audio.StreamFree(PlayStream);
    PlayStream = 0;
    PlayStream = Audio.StreamCreateFile(QFile::encodeName(Mp3));
    if (PlayStream >= LowestStream)
        Audio.ChannelPlay(PlayStream, false);
    else
        ShowError(QStringLiteral("Can't play ") + Quoted(Mp3) + QLatin1Char('.'));
}

void TMP4Form::StopToolButtonClick()
{
    // The handle is kept; the next play or FormDestroy frees it.
    Audio.ChannelStop(PlayStream);
}

void TMP4Form::ListViewDblClick()
{
    const int Row = SelectedRow();
    // Stays silent where the play button would show a message. The enabled check is needed because
    // the handler is called directly, not through the button.
    if (Row >= 0 && !ResultOf(Row).isEmpty() && PlayToolButton->isEnabled())
        PlayToolButtonClick();
}

// ---- Messages

void TMP4Form::ShowError(const QString &Text)
{
    UserDialogs.Message(this, ErrorCaption, Text, MessageIcon::Error);
}

void TMP4Form::ShowInformation(const QString &Text)
{
    UserDialogs.Message(this, InformationCaption, Text, MessageIcon::Information);
}
