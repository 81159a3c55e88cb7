#include "MP4Unit.h"

#include "desktopshell.h"
#include "dialogs.h"
#include "outputfile.h"
#include "playback.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>

namespace {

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

// A tooltip shows a file name as it is, even one that looks like markup.
QString PlainToolTip(const QString &Text)
{
    return QStringLiteral("<p style='white-space:pre'>") + Text.toHtmlEscaped()
        + QStringLiteral("</p>");
}

QString CantConvert(const QString &Source)
{
    return QStringLiteral("Can't convert ") + Quoted(Source) + QLatin1Char('.');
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
    Q_INIT_RESOURCE(tunelift);
}

ToolSetup ShippedTool()
{
    return {QCoreApplication::applicationDirPath() + QLatin1Char('/'), {TUNELIFT_TOOL_SIGNATURE}};
}

TMP4Form::TMP4Form(Dialogs &UserDialogs, Playback &Audio, const ToolSetup &Setup, QWidget *Parent)
    : QWidget(Parent)
    , Batch(new ConversionBatch(this))
    , UserDialogs(UserDialogs)
    , Audio(Audio)
    , Signature(Setup.Signature)
    , Taskbar(new TaskbarProgress(QDBusConnection::sessionBus(), this))
    , Notifier(new BatchNotifier(QDBusConnection::sessionBus(), this))
{
    InitResources();
    setupUi(this);
    RowWorking = QIcon(QStringLiteral(":/icons/row-working.svg"));
    RowDone = QIcon(QStringLiteral(":/icons/row-done.svg"));
    RowWarning = QIcon(QStringLiteral(":/icons/row-warning.svg"));
    RowFailed = QIcon(QStringLiteral(":/icons/row-failed.svg"));
    ListView->setColumnWidth(0, 260);
    WebPanel->setText(QStringLiteral(TUNELIFT_WEB_ADDRESS));

    ConnectControls();
    ConnectBatch();
    FormCreate(Setup);
}

void TMP4Form::ConnectControls()
{
    connect(AddToolButton, &QToolButton::clicked, this, &TMP4Form::AddToolButtonClick);
    connect(DeleteToolButton, &QToolButton::clicked, this, &TMP4Form::DeleteToolButtonClick);
    connect(ConvertToolButton, &QToolButton::clicked, this, &TMP4Form::ConvertToolButtonClick);
    connect(PlayToolButton, &QToolButton::clicked, this, &TMP4Form::PlayToolButtonClick);
    connect(StopToolButton, &QToolButton::clicked, this, &TMP4Form::StopToolButtonClick);
    connect(ListView, &QTableWidget::cellDoubleClicked, this, &TMP4Form::ListViewDblClick);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, AddToolButton,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TMP4Form::CancelBatch);
    connect(CancelButton, &QPushButton::clicked, this, &TMP4Form::CancelBatch);
    connect(Notifier, &BatchNotifier::OpenFolderRequested, this,
            [](const QString &Folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(Folder)); });
    WebPanel->installEventFilter(this);
    ListView->installEventFilter(this);
    ListView->viewport()->installEventFilter(this);
}

void TMP4Form::ConnectBatch()
{
    // The panel follows the first row not yet presented.
    connect(Batch, &ConversionBatch::RowStarted, this, [this](int Row) {
        MarkRow(Row, RowWorking);
        if (Row == PanelRow)
            ShowPanelRow(Row);
    });
    connect(Batch, &ConversionBatch::RowProgress, this, [this](int Row, int Percent) {
        if (Row != PanelRow)
            return;
        ShowProgress(Percent);
        ShowDesktopProgress();
    });
    // Results are shown from the event loop, never from inside the batch's
    // own steps, and a message holds back what comes after it.
    connect(Batch, &ConversionBatch::RowDone, this,
            [this](int Row, const QString &Mp3, const QString &Warning) {
                Queue({Report::Done, Row, Mp3, Warning, {}, {}});
            });
    connect(Batch, &ConversionBatch::RowFailed, this, [this](int Row, const RowFailure &Why) {
        Queue({Report::Failed, Row, {}, {}, Why, {}});
    });
    connect(Batch, &ConversionBatch::Finished, this, [this](const BatchSummary &Summary) {
        Queue({Report::End, -1, {}, {}, {}, Summary});
    });
}

TMP4Form::~TMP4Form()
{
    FormDestroy();
}

void TMP4Form::FormCreate(const ToolSetup &Setup)
{
    OutputDir.clear();
    AppDir = Setup.AppDir;
    StartPlayback();

    // The web label lives over the first status panel and follows it.
    WebPanel->setParent(StatusBar);
    WebPanel->setFrameShape(QFrame::NoFrame);
    WebPanel->show();
    StatusPanel0->installEventFilter(this);
    StatusBarDrawPanel(0, StatusPanel0->geometry());
}

void TMP4Form::FormDestroy()
{
    CancelBatch();
    Audio.StreamFree(PlayStream);
    PlayStream = 0;
    Audio.Free();
}

void TMP4Form::StartPlayback()
{
    if ((Audio.GetVersion() >> 16) != Playback::ExpectedVersion)
        UserDialogs.Message(nullptr, QString(),
                            Quoted(AudioLibraryName) + QStringLiteral(" file is error!"),
                            MessageIcon::Error, {});
    if (!Audio.Init(-1, 44100))
        UserDialogs.Message(nullptr, QString(),
                            Quoted(AudioLibraryName) + QStringLiteral(" can't init."),
                            MessageIcon::Error, {});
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
    // The label's hand cursor promises a link.
    if (Watched == WebPanel && Event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) {
        OpenWebAddress();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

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
    const QStringList Files = InBatch ? QStringList() : DroppedFiles(Drop->mimeData());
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
    // The wait cursor covers this window only: a message box keeps the arrow.
    if (Enabled) {
        unsetCursor();
        MsgPanel->clear();
        MsgPanel->setToolTip(QString());
        StatusPanel2->clear();
    } else {
        setCursor(Qt::WaitCursor);
    }
}

void TMP4Form::ShowProgress(int Value)
{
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

void TMP4Form::SelectRow(int Row, Scroll How)
{
    // The view scrolls to its current row by itself unless told not to.
    const bool AutoScroll = ListView->hasAutoScroll();
    ListView->setAutoScroll(How == Scroll::IntoView);
    ListView->selectionModel()->setCurrentIndex(ListView->model()->index(Row, 0),
                                                QItemSelectionModel::ClearAndSelect
                                                    | QItemSelectionModel::Rows);
    ListView->setAutoScroll(AutoScroll);
}

void TMP4Form::AppendRow(const QString &SourceFile)
{
    const int Row = ListView->rowCount();
    ListView->insertRow(Row);
    ListView->setItem(Row, 0, new QTableWidgetItem(SourceFile));
    ListView->setItem(Row, 1, new QTableWidgetItem());
}

void TMP4Form::AddToolButtonClick()
{
    AddFiles(UserDialogs.OpenFiles(this));
}

void TMP4Form::AddFiles(const QStringList &Files)
{
    // Each new row is selected where it is, not scrolled into view.
    for (const QString &File : Files) {
        OutputDir = FolderOf(File);
        AppendRow(File);
        SelectRow(ListView->rowCount() - 1, Scroll::Not);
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
    if (ListView->rowCount() > 0)
        SelectRow(qMax(Row - 1, 0));
    else
        ListView->clearSelection();
}

// ---- Output folder

bool TMP4Form::BrowseForFolder(const QString &Title, QString &Folder)
{
    const auto Picked = UserDialogs.PickFolder(this, Title, Folder);
    if (!Picked)
        return false;
    Folder = *Picked;
    return true;
}

// ---- The converter tool

bool TMP4Form::CheckCodecTool() const
{
    const QString Path = AppDir + ToolFileName;
    return FileExists(Path) && CheckToolSignature(Path, Signature);
}

// ---- The batch

QStringList TMP4Form::Sources() const
{
    QStringList Paths;
    for (int Row = 0; Row < ListView->rowCount(); ++Row)
        Paths << ListView->item(Row, 0)->text();
    return Paths;
}

void TMP4Form::ConvertToolButtonClick()
{
    if (ListView->rowCount() == 0 || InBatch)
        return;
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
    // Once for the batch, rather than once for every row.
    if (!FolderTakesFiles(OutputDir)) {
        ShowError(QStringLiteral("Directory ") + Quoted(OutputDir)
                  + QStringLiteral(" can't be written."));
        return;
    }
    for (int Row = 0; Row < ListView->rowCount(); ++Row) {
        ListView->item(Row, 1)->setText(QString());
        MarkRow(Row, QIcon());
    }
    InBatch = true;
    Pending.clear();
    ConverterLostReason.reset();
    PanelRow = 0;
    SetIdle(false);
    Batch->Start(AppDir + ToolFileName, Sources(), OutputDir);
    ShowPanelRow(0);
}

void TMP4Form::ShowPanelRow(int Row)
{
    PanelRow = Row;
    if (Row >= ListView->rowCount())
        return;
    SelectRow(Row);
    const QString Source = FileNameOf(ListView->item(Row, 0)->text());
    const QString Target = Batch->TargetOf(Row);
    SetPanelMessage(Target.isEmpty() ? Quoted(Source) : ProgressMessage(Source, Target));
    StatusPanel2->setText(QStringLiteral("%1/%2").arg(Row + 1).arg(ListView->rowCount()));
    ShowProgress(Batch->PercentOf(Row));
    ShowDesktopProgress();
}

void TMP4Form::SetPanelMessage(const QString &Line)
{
    // Long names lose their middle, not their ends; the whole line is a hover away.
    MsgPanel->setText(MsgPanel->fontMetrics().elidedText(Line, Qt::ElideMiddle,
                                                         MsgPanel->contentsRect().width()));
    MsgPanel->setToolTip(PlainToolTip(Line));
}

void TMP4Form::ShowDesktopProgress()
{
    Taskbar->Show(BatchFraction(PanelRow, Batch->PercentOf(PanelRow), ListView->rowCount()));
}

void TMP4Form::MarkRow(int Row, const QIcon &Image, const QString &Why)
{
    QTableWidgetItem *Item = ListView->item(Row, 0);
    if (!Item)
        return;
    Item->setIcon(Image);
    Item->setToolTip(Why.isEmpty() ? QString() : PlainToolTip(Why));
}

void TMP4Form::ShowDone(int Row, const QString &Mp3, const QString &Warning)
{
    ListView->item(Row, 1)->setText(Mp3);
    MarkRow(Row, Warning.isEmpty() ? RowDone : RowWarning, Warning);
}

void TMP4Form::ClearWorkingMarks()
{
    // Rows cut off half-way show nothing; rows that kept their MP3 were
    // marked as they were shown.
    for (int Row = 0; Row < ListView->rowCount(); ++Row)
        if (ListView->item(Row, 0)->icon().cacheKey() == RowWorking.cacheKey())
            MarkRow(Row, QIcon());
}

void TMP4Form::Queue(Report Item)
{
    Pending << std::move(Item);
    QMetaObject::invokeMethod(this, &TMP4Form::Present, Qt::QueuedConnection);
}

void TMP4Form::Present()
{
    // A message box is open further up: what came after it waits its turn.
    if (Presenting)
        return;
    Presenting = true;
    while (InBatch && !Pending.isEmpty())
        PresentOne(Pending.takeFirst());
    Presenting = false;
}

void TMP4Form::PresentOne(const Report &Item)
{
    switch (Item.What) {
    case Report::Done:
        ShowProgress(ProgressBar->maximum());
        ShowDone(Item.Row, Item.Mp3, Item.Warning);
        ShowPanelRow(Item.Row + 1);
        break;
    case Report::Failed:
        MarkRow(Item.Row, RowFailed, Item.Why.Reason);
        // The rows finished below it are still shown and the window goes
        // idle first: the converter is gone, nothing is left to wait for.
        if (Item.Why.EndsBatch)
            ConverterLostReason = Item.Why.Reason;
        else if (Item.Why.What == RowFailure::LaunchFailed)
            ShowError(QStringLiteral("Can't convert audio."), Item.Why.Reason);
        else
            ShowError(CantConvert(ListView->item(Item.Row, 0)->text()), Item.Why.Reason);
        if (InBatch)
            ShowPanelRow(Item.Row + 1);
        break;
    case Report::End:
        EndBatch(Item.Summary);
        break;
    }
}

void TMP4Form::EndBatch(const BatchSummary &Summary)
{
    Taskbar->Hide();
    // Someone who went elsewhere while it worked hears that it is done.
    if (!isActiveWindow())
        Notifier->Notify(Summary.Converted, Summary.Failed, Summary.OutputDir, Summary.CutShort);
    if (Summary.LastRowKept) {
        ShowProgress(ProgressBar->maximum());
        LogPanel->hide();
        ShowInformation(
            QStringLiteral("Conversion successfully, output MP3 files save in output folder."));
    }
    InBatch = false;
    PanelRow = -1;
    ClearWorkingMarks();
    SetIdle(true);
    if (const auto Lost = std::exchange(ConverterLostReason, std::nullopt))
        ShowError(QStringLiteral("Can't convert audio."), *Lost);
}

void TMP4Form::CancelBatch()
{
    if (!InBatch)
        return;
    // Whatever got its MP3 keeps it and shows it; nothing else is said.
    for (const auto &Kept : Batch->Cancel())
        ShowDone(Kept.Row, Kept.Mp3, Kept.Warning);
    for (const Report &Item : std::as_const(Pending))
        if (Item.What == Report::Done)
            ShowDone(Item.Row, Item.Mp3, Item.Warning);
    Pending.clear();
    ConverterLostReason.reset();
    ClearWorkingMarks();
    Taskbar->Hide();
    InBatch = false;
    PanelRow = -1;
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
    Audio.ChannelStop(PlayStream);
}

void TMP4Form::ListViewDblClick()
{
    const int Row = SelectedRow();
    if (Row >= 0 && !ResultOf(Row).isEmpty() && PlayToolButton->isEnabled())
        PlayToolButtonClick();
}

// ---- Messages

void TMP4Form::ShowError(const QString &Text, const QString &Details)
{
    UserDialogs.Message(this, ErrorCaption, Text, MessageIcon::Error, Details);
}

void TMP4Form::ShowInformation(const QString &Text)
{
    UserDialogs.Message(this, InformationCaption, Text, MessageIcon::Information, {});
}
