/*
 * Turns clicks, keys, drops and shortcuts into calls on a presenter, and redraws the list, the
 * progress panel and the status bar from the presenter's signals. The table mirrors the
 * presenter's rows index by index: handlers ask the presenter to add or remove, and the table
 * follows through RowAdded and RowRemoved. Prompts go through the Dialogs object and sound through
 * Playback; both are held by reference, as are the settings, so they must outlive the window. Busy
 * mode and open messages share one override cursor, which ShowWaitCursor sets and gives back.
 */
#include "MP4Unit.h"

#include "choicesettings.h"
#include "desktopshell.h"
#include "dialogs.h"
#include "names.h"
#include "playback.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QShortcut>

#include <utility>

namespace {

// Stream handles below this are failures.
constexpr quint32 LowestStream = 45;

// The audio library's file, as its start-up messages name it.
const QString AudioLibraryName = QStringLiteral("libSDL2_mixer-2.0.so.0");

// A tooltip shows a file name as it is, even one that looks like markup.
QString PlainToolTip(const QString &Text)
{
    // The paragraph element makes Qt take the tip for rich text whatever the name contains, and
    // the escaping then turns the name's own angle brackets and ampersands into plain characters.
    // The pre style keeps runs of spaces and stops wrapping.
    return QStringLiteral("<p style='white-space:pre'>") + Text.toHtmlEscaped()
        + QStringLiteral("</p>");
}

// The local files among dropped URLs, in their order; folders and anything
// that is not a local file are left out.
QStringList DroppedFiles(const QMimeData *Data)
{
    QStringList Files;
    for (const QUrl &Url : Data->urls()) {
        const QString File = NameOfLocalUrl(Url);
        // Other results of CheckSource do not drop the file here: it stays in the list and goes on
        // to the presenter.
        if (!File.isEmpty() && CheckSource(File) != SourceProblem::NotRegularFile)
            Files << File;
    }
    return Files;
}

} // namespace

// The images live in this library; a static library's resources must be
// registered by hand before the first use.
static void InitResources()
{
    // The macro declares an external function, so it cannot be expanded inside a namespace. That
    // is why this helper is static instead of sitting in the unnamed namespace above.
    Q_INIT_RESOURCE(tunelift);
}

// The window is designed around Tahoma's narrow metrics; Debian ships a
// compatible face with Wine's fonts, outside fontconfig's search path.
void LoadWindowFont()
{
    // An installed Tahoma wins. Otherwise both faces are tried and a failed load is ignored, which
    // leaves Qt to substitute another font. The font database needs the application object to
    // exist first.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    for (const char *Face : {"tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/")
                                          + QLatin1String(Face));
}

// setupUi has to come before anything that touches a widget, and the row images before the first
// ShowRow. Signals are connected before FormCreate hands the saved choices to the presenter, so
// whatever it emits from then on reaches the window.
TMP4Form::TMP4Form(Dialogs &UserDialogs, Playback &Audio, AbstractBatch &Batch, QSettings &Settings,
                   QWidget *Parent)
    : QWidget(Parent)
    , UserDialogs(UserDialogs)
    , Audio(Audio)
    , Settings(Settings)
    , Presenter(new WindowPresenter(Batch, this))
    , Taskbar(new TaskbarProgress(QDBusConnection::sessionBus(), this))
    , Notifier(new BatchNotifier(QDBusConnection::sessionBus(), this))
{
    InitResources();
    setupUi(this);
    setWindowTitle(QStringLiteral("Tunelift " TUNELIFT_VERSION));
    RowWorking = QIcon(QStringLiteral(":/icons/row-working.svg"));
    RowDone = QIcon(QStringLiteral(":/icons/row-done.svg"));
    RowWarning = QIcon(QStringLiteral(":/icons/row-warning.svg"));
    RowFailed = QIcon(QStringLiteral(":/icons/row-failed.svg"));
    RowSkipped = QIcon(QStringLiteral(":/icons/row-skipped.svg"));
    ListView->setColumnWidth(0, 260);
    WebPanel->setText(QStringLiteral(TUNELIFT_WEB_ADDRESS));

    ConnectControls();
    ConnectPresenter();
    FormCreate();
}

void TMP4Form::ConnectControls()
{
    connect(AddToolButton, &QToolButton::clicked, this, &TMP4Form::AddToolButtonClick);
    connect(DeleteToolButton, &QToolButton::clicked, this, &TMP4Form::DeleteToolButtonClick);
    connect(ConvertToolButton, &QToolButton::clicked, this, &TMP4Form::ConvertToolButtonClick);
    connect(PlayToolButton, &QToolButton::clicked, this, &TMP4Form::PlayToolButtonClick);
    connect(StopToolButton, &QToolButton::clicked, this, &TMP4Form::StopToolButtonClick);
    // The signal's row and column are dropped: the handler works on the selection, which lets the
    // Enter key share it.
    connect(ListView, &QTableWidget::cellDoubleClicked, this, &TMP4Form::ListViewDblClick);
    connect(OptionsToolButton, &QToolButton::clicked, this, &TMP4Form::OptionsToolButtonClick);
    // The shortcut clicks the button instead of calling the handler. A disabled button ignores
    // click(), so the shortcut is dead during a batch without a check of its own.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, AddToolButton,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TMP4Form::CancelBatch);
    connect(CancelButton, &QPushButton::clicked, this, &TMP4Form::CancelBatch);
    connect(Notifier, &BatchNotifier::OpenFolderRequested, this,
            [](const QString &Folder) { QDesktopServices::openUrl(LocalUrlOf(Folder)); });
    // The table needs two filters: key presses go to the view itself, while drag and drop events
    // are delivered to its viewport.
    WebPanel->installEventFilter(this);
    ListView->installEventFilter(this);
    ListView->viewport()->installEventFilter(this);
}

void TMP4Form::ConnectPresenter()
{
    // Both items must exist before ShowRow runs, as it uses them without a null check. ShowRow
    // also reads the presenter's row, so the presenter has to hold the row before it emits
    // RowAdded.
    connect(Presenter, &WindowPresenter::RowAdded, this, [this](int Row) {
        ListView->insertRow(Row);
        ListView->setItem(Row, 0, new QTableWidgetItem());
        ListView->setItem(Row, 1, new QTableWidgetItem());
        ShowRow(Row);
    });
    connect(Presenter, &WindowPresenter::RowRemoved, ListView, &QTableWidget::removeRow);
    connect(Presenter, &WindowPresenter::RowChanged, this, &TMP4Form::ShowRow);
    // The lambda lets SelectRow's default argument apply, so a followed row is scrolled into view.
    connect(Presenter, &WindowPresenter::FollowRow, this, [this](int Row) { SelectRow(Row); });
    connect(Presenter, &WindowPresenter::PanelChanged, this, &TMP4Form::ShowPanel);
    connect(Presenter, &WindowPresenter::BusyChanged, this, [this](bool Busy) { SetIdle(!Busy); });
    connect(Presenter, &WindowPresenter::Say, this, &TMP4Form::ShowNotice);
    connect(Presenter, &WindowPresenter::BatchEnded, this, &TMP4Form::OnBatchEnded);
}

TMP4Form::~TMP4Form()
{
    FormDestroy();
}

void TMP4Form::FormCreate()
{
    Presenter->SetChoices(ChoicesFrom(Settings));
    Presenter->SetJobs(JobsFrom(Settings, ConversionBatch::DefaultJobs()));
    StatusPanel2->setText(Presenter->IdleStatus());
    SizeStatusPanel1();
    StartPlayback();

    // The web label lives over the first status panel and follows it.
    WebPanel->setParent(StatusBar);
    WebPanel->setFrameShape(QFrame::NoFrame);
    // Changing a widget's parent hides it, so it has to be shown again.
    WebPanel->show();
    // The filter follows later moves and resizes of the panel; the direct call below gives the
    // label its first place without waiting for such an event.
    StatusPanel0->installEventFilter(this);
    StatusBarDrawPanel(0, StatusPanel0->geometry());
}

void TMP4Form::FormDestroy()
{
    CancelBatch();
    // The program's cursor outlives this window: give it back even if the
    // batch's end has not been heard yet.
    BusyShown = false;
    ShowWaitCursor();
    // The stream is released before the library that owns it is shut down.
    Audio.StreamFree(PlayStream);
    PlayStream = 0;
    Audio.Free();
}

// Both failures are reported and neither stops the window from opening. A version mismatch does
// not skip Init either, so two messages can follow each other.
void TMP4Form::StartPlayback()
{
    // Only the upper 16 bits are compared: 0x02040003 and 0x02040000 both give 0x0204, so the
    // lower half may differ freely.
    if ((Audio.GetVersion() >> 16) != Playback::ExpectedVersion)
        UserDialogs.Message(nullptr, QString(),
                            tr("%1 file is error!").arg(Quoted(AudioLibraryName)),
                            MessageIcon::Error, {});
    if (!Audio.Init(-1, 44100))
        UserDialogs.Message(nullptr, QString(), tr("%1 can't init.").arg(Quoted(AudioLibraryName)),
                            MessageIcon::Error, {});
}

// Returning true swallows the event before the watched widget sees it. Moves and resizes of the
// status panel are only observed and fall through to the base class, whereas the key and drop
// helpers decide for themselves what to swallow.
bool TMP4Form::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == StatusPanel0
        && (Event->type() == QEvent::Resize || Event->type() == QEvent::Move))
        StatusBarDrawPanel(0, StatusPanel0->geometry());
    if (Watched == ListView && Event->type() == QEvent::KeyPress)
        return ListViewKey(static_cast<QKeyEvent *>(Event)->key());
    if (Watched == ListView->viewport())
        return ListViewDrop(Event);
    // The label's hand cursor promises a link.
    if (Watched == WebPanel && Event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) {
        OpenWebAddress();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// Keys not handled here return false, so the table still gets them and moves its selection on the
// arrow keys.
bool TMP4Form::ListViewKey(int Key)
{
    switch (Key) {
    case Qt::Key_Delete:
        // Going through the button keeps Delete without effect in busy mode, when the button is
        // disabled. The key is swallowed either way.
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

// Answers drag enter, drag move and drop alike, since a drop arrives only after the drag has been
// accepted. Other viewport events return false and reach the table untouched.
bool TMP4Form::ListViewDrop(QEvent *Event)
{
    const auto Type = Event->type();
    if (Type != QEvent::DragEnter && Type != QEvent::DragMove && Type != QEvent::Drop)
        return false;
    // Enter and move events derive from QDropEvent, so this one cast fits all three types.
    auto *Drop = static_cast<QDropEvent *>(Event);
    // Dropping adds files as "Add MP4" does, and only when it could.
    const QStringList Files = Presenter->Busy() ? QStringList() : DroppedFiles(Drop->mimeData());
    // The list is empty in busy mode or when nothing dragged is usable. The event is refused but
    // still swallowed, which keeps the table's own drop handling out of it.
    if (Files.isEmpty()) {
        Drop->ignore();
        return true;
    }
    Drop->acceptProposedAction();
    if (Type == QEvent::Drop)
        AddFiles(Files);
    return true;
}

void TMP4Form::OpenWebAddress()
{
    QDesktopServices::openUrl(QUrl(WebPanel->text()));
}

void TMP4Form::StatusBarDrawPanel(int Panel, const QRect &Rect)
{
    if (Panel != 0)
        return;
    // A panel at (0, 2) sized 200 by 20 gives a label at (0, 0) sized 185 by 20.
    const QRect Wanted(Rect.left(), Rect.top() - 2, Rect.width() - 15, Rect.height());
    if (WebPanel->geometry() != Wanted)
        WebPanel->setGeometry(Wanted);
}

// ---- Busy mode and the progress panel

void TMP4Form::SetIdle(bool Enabled)
{
    // Disabling the buttons also disables what goes through their click(): the open shortcut and
    // the Delete key. CancelButton is not among them, so a batch can still be stopped.
    for (QToolButton *Button : {AddToolButton, DeleteToolButton, ConvertToolButton, PlayToolButton,
                                StopToolButton, OptionsToolButton})
        Button->setEnabled(Enabled);
    LogPanel->setHidden(Enabled);
    BusyShown = !Enabled;
    ShowWaitCursor();
    // Leaving busy mode clears the last file's message and its tooltip, and replaces the batch's
    // count with the idle text.
    if (Enabled) {
        MsgPanel->clear();
        MsgPanel->setToolTip(QString());
        StatusPanel2->setText(Presenter->IdleStatus());
    }
}

void TMP4Form::ShowWaitCursor()
{
    // Over every window of the program, but a message box keeps the arrow.
    const bool Wanted = BusyShown && MessagesOpen == 0;
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Returning when
    // nothing changes keeps the pair matched: a message during a batch restores the arrow once,
    // and closing it sets the wait cursor once more.
    if (Wanted == WaitCursorSet)
        return;
    if (Wanted)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    WaitCursorSet = Wanted;
}

void TMP4Form::SizeStatusPanel1()
{
    // A longer word than the English one widens its panel rather than lose its ends.
    const int Frame = 2 * StatusPanel1->frameWidth() + 8;
    // With a frame width of 1, Frame is 2 * 1 + 8 = 10. A text 60 pixels wide then needs 70 and
    // gets the minimum of 80, while one 90 pixels wide gets 100.
    StatusPanel1->setFixedWidth(
        qMax(80, StatusPanel1->fontMetrics().horizontalAdvance(StatusPanel1->text()) + Frame));
}

// The place is worked out anew on each call, so the panel returns to the middle after the window
// was resized. In a window 400 high, a panel 100 high goes to (400 - 100) / 2 = 150.
void TMP4Form::ShowProgress(int Value)
{
    const int Top = (height() - LogPanel->height()) / 2;
    const int Left = (width() - LogPanel->width()) / 2;
    if (LogPanel->y() != Top || LogPanel->x() != Left)
        LogPanel->move(Left, Top);
    if (LogPanel->isHidden())
        LogPanel->show();
    LogPanel->raise();
    // A value outside the bar's range still brings up the panel but leaves the bar at its last
    // value.
    if (ProgressBar->minimum() <= Value && Value <= ProgressBar->maximum())
        ProgressBar->setValue(Value);
}

// ---- The source list

int TMP4Form::SelectedRow() const
{
    // selectedRows counts a row only when all its cells are selected, which is how SelectRow
    // selects.
    const auto Rows = ListView->selectionModel()->selectedRows();
    return Rows.isEmpty() ? -1 : Rows.first().row();
}

QString TMP4Form::ResultOf(int Row) const
{
    // The range check lets callers pass the -1 of SelectedRow. Callers take an empty result as
    // nothing to play.
    return Row >= 0 && Row < Presenter->RowCount() ? PlayedMp3(Presenter->Rows().at(Row))
                                                   : QString();
}

void TMP4Form::SelectRow(int Row, Scroll How)
{
    // The view scrolls to its current row by itself unless told not to.
    const bool AutoScroll = ListView->hasAutoScroll();
    // The view's own setting is changed for this one selection and put back afterwards, so later
    // moves by keyboard scroll as before.
    ListView->setAutoScroll(How == Scroll::IntoView);
    // One call moves the current cell, drops the earlier selection and selects the whole row, so
    // the current row and the selected row cannot drift apart here.
    ListView->selectionModel()->setCurrentIndex(ListView->model()->index(Row, 0),
                                                QItemSelectionModel::ClearAndSelect
                                                    | QItemSelectionModel::Rows);
    ListView->setAutoScroll(AutoScroll);
}

void TMP4Form::AddToolButtonClick()
{
    // A cancelled dialog gives an empty list, for which AddFiles does nothing.
    AddFiles(UserDialogs.OpenFiles(this));
}

void TMP4Form::AddFiles(const QStringList &Files)
{
    // Each new row is selected where it is, not scrolled into view.
    for (const QString &File : Files) {
        // Files go in one at a time, so the last row after each call is the one to select, and the
        // last file ends up selected. This relies on the presenter emitting RowAdded before
        // AddFiles returns, as the table's row count is read right after it.
        Presenter->AddFiles({File});
        SelectRow(ListView->rowCount() - 1, Scroll::Not);
    }
}

void TMP4Form::DeleteToolButtonClick()
{
    const int Row = SelectedRow();
    if (Row < 0) {
        ShowInformation(tr("Please select one MP4 file."));
        return;
    }
    Presenter->RemoveRow(Row);
    // The table must already have lost the row here, through RowRemoved. The row above is selected
    // next: after deleting row 3 that is row 2, and after deleting row 0 it is qMax(-1, 0) = 0,
    // the new first row.
    if (ListView->rowCount() > 0)
        SelectRow(qMax(Row - 1, 0));
    else
        ListView->clearSelection();
}

// ---- Output folder

bool TMP4Form::BrowseForFolder(const QString &Title, QString &Folder)
{
    // Folder serves both ways: it is the picker's starting point and receives the choice. On
    // cancel it keeps its value.
    const auto Picked = UserDialogs.PickFolder(this, Title, Folder);
    if (!Picked)
        return false;
    Folder = *Picked;
    return true;
}

// ---- The batch

void TMP4Form::ConvertToolButtonClick()
{
    // The order matters: the converter is asked about only when there is something to start.
    if (!Presenter->CanStart() || !Presenter->ConverterReady())
        return;
    // Beside their videos, the MP3s need no folder.
    QString Folder = Presenter->OutputDir();
    // When no folder is asked for, the picker is skipped and the presenter's present folder is
    // handed back to it. Cancelling the picker leaves before anything has changed.
    if (Presenter->AsksForFolder() && !BrowseForFolder(tr("Please select a output folder"), Folder))
        return;
    Presenter->SetOutputDir(Folder);
    Presenter->Start();
}

void TMP4Form::CancelBatch()
{
    // Escape and the closing window get here whether or not a batch is running, so the presenter
    // must take Cancel at any time.
    Presenter->Cancel();
}

void TMP4Form::ShowRow(int Row)
{
    const ListRow &Shown = Presenter->Rows().at(Row);
    QTableWidgetItem *Source = ListView->item(Row, 0);
    Source->setText(ShownName(Shown.Source));
    // Indexed by the numeric value of Mark, so the entries must stay in the order of its
    // enumerators, and a new mark needs an entry here. The null entry stands for a row without an
    // image.
    const QIcon *Images[] = {nullptr, &RowWorking, &RowDone, &RowWarning, &RowFailed, &RowSkipped};
    const QIcon *Image = Images[int(Shown.Mark)];
    Source->setIcon(Image ? *Image : QIcon());
    Source->setToolTip(Shown.Note.isEmpty() ? QString() : PlainToolTip(Shown.Note));
    QTableWidgetItem *Result = ListView->item(Row, 1);
    // A folder of chapters is written as folders are, and says how many it holds.
    Result->setText(Shown.Chapters.isEmpty() ? ShownName(Shown.Mp3)
                                             : ShownName(Shown.Mp3) + QDir::separator());
    Result->setToolTip(Shown.Chapters.isEmpty()
                           ? QString()
                           : tr("%n chapters, one MP3 each", nullptr, int(Shown.Chapters.size())));
}

void TMP4Form::ShowPanel()
{
    const ProgressPanel &Panel = Presenter->Panel();
    // Hiding leaves the texts alone; SetIdle clears them when the batch ends.
    if (!Panel.Shown) {
        LogPanel->hide();
        return;
    }
    SetPanelMessage(Panel.Message);
    StatusPanel2->setText(Panel.Count);
    ShowProgress(Panel.Percent);
    // Outside a batch the panel may be shown without touching the taskbar, whose progress
    // OnBatchEnded takes away.
    if (Presenter->Busy())
        Taskbar->Show(Presenter->BatchProgress());
}

void TMP4Form::SetPanelMessage(const QString &Line)
{
    // Long names lose their middle, not their ends; the whole line is a hover away.
    MsgPanel->setText(MsgPanel->fontMetrics().elidedText(Line, Qt::ElideMiddle,
                                                         MsgPanel->contentsRect().width()));
    MsgPanel->setToolTip(PlainToolTip(Line));
}

// The taskbar progress goes away however the batch ended. A cancelled batch sends no notification,
// since the user ended it and knows.
void TMP4Form::OnBatchEnded(const BatchSummary &Summary)
{
    Taskbar->Hide();
    // Someone who went elsewhere while it worked hears that it is done.
    if (!isActiveWindow() && Summary.How != BatchSummary::Ending::Cancelled)
        Notifier->Notify(Summary.Converted, Summary.Failed, Summary.OutputDir, Summary.CutShort,
                         Summary.Skipped);
}

// ---- Playback

void TMP4Form::PlayToolButtonClick()
{
    const int Row = SelectedRow();
    if (Row < 0) {
        ShowInformation(tr("Please select one MP4 file."));
        return;
    }
    const QString Mp3 = ResultOf(Row);
    if (Mp3.isEmpty()) {
        ShowInformation(tr("Please convert to MP3 files."));
        return;
    }
    // The earlier stream is freed before the next is opened, so at most one is held. PlayStream is
    // cleared in between so that it does not name a freed stream.
    Audio.StreamFree(PlayStream);
    PlayStream = 0;
    PlayStream = Audio.StreamCreateFile(NameForSystem(Mp3));
    if (PlayStream >= LowestStream)
        Audio.ChannelPlay(PlayStream, false);
    else
        ShowError(tr("Can't play %1.").arg(Quoted(ShownName(Mp3))));
}

void TMP4Form::StopToolButtonClick()
{
    // Stopping does not free the stream; that happens at the next play or when the window closes.
    Audio.ChannelStop(PlayStream);
}

void TMP4Form::ListViewDblClick()
{
    const int Row = SelectedRow();
    // This path does not go through the Play button, so it checks for busy mode itself. A row
    // without a result is passed over silently, where the button would show a message.
    if (Row >= 0 && !ResultOf(Row).isEmpty() && !Presenter->Busy())
        PlayToolButtonClick();
}

// ---- Options

void TMP4Form::OptionsToolButtonClick()
{
    // The dialog edits these local copies, so cancelling leaves the presenter and the settings as
    // they were. In busy mode the dialog is not opened at all.
    OutputChoices Choices = Presenter->Choices();
    int Jobs = JobsFrom(Settings, ConversionBatch::DefaultJobs());
    if (Presenter->Busy() || !UserDialogs.EditOptions(this, Choices, Jobs))
        return;
    // The choices are applied even when saving failed, so they hold for this run. The failure is
    // told last, when the new state is in place.
    const bool Kept = KeepChoices(Settings, Choices, Jobs);
    Presenter->SetChoices(Choices);
    Presenter->SetJobs(Jobs);
    StatusPanel2->setText(Presenter->IdleStatus());
    if (!Kept)
        TellChoicesNotKept();
}

void TMP4Form::TellChoicesNotKept()
{
    // The settings keep refusing until the file is mended; saying so on
    // every OK would only nag.
    if (std::exchange(ChoicesNotKeptTold, true))
        return;
    ShowError(tr("These choices apply until Tunelift is closed, but they could not be saved "
                 "in %1.")
                  .arg(Quoted(Settings.fileName())));
}

// ---- Messages

void TMP4Form::ShowNotice(const Notice &What)
{
    // Details are passed on for errors only; other notices show just their text.
    if (What.Icon == Notice::Error)
        ShowError(What.Text, What.Details);
    else
        ShowInformation(What.Text);
}

void TMP4Form::ShowError(const QString &Text, const QString &Details)
{
    ShowMessage(tr("ERROR"), Text, MessageIcon::Error, Details);
}

void TMP4Form::ShowInformation(const QString &Text)
{
    ShowMessage(tr("INFORMATION"), Text, MessageIcon::Information, {});
}

void TMP4Form::ShowMessage(const QString &Caption, const QString &Text, MessageIcon Icon,
                           const QString &Details)
{
    // A count is used because a modal box runs its own event loop, in which a running batch can
    // raise a second message. Closing one of two takes the count from 2 to 1, and the arrow stays
    // until the last is closed.
    ++MessagesOpen;
    ShowWaitCursor();
    UserDialogs.Message(this, Caption, Text, Icon, Details);
    --MessagesOpen;
    ShowWaitCursor();
}
