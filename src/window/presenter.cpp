/*
 * Turns the batch's signals into row marks, panel contents and messages. Start and progress
 * signals act at once; results go through Queue into Pending, and Present drains them later from
 * the event loop, one PresentOne per report. InBatch gates both paths: Start sets it once the
 * batch has accepted, EndBatch clears it. Say is modal, so a Cancel may end the batch while an
 * outer call still waits on a message, and code after a message has to check InBatch again.
 */
#include "presenter.h"

#include "diskpaths.h"
#include "names.h"
#include "reasons.h"
#include "windowtexts.h"

#include <QDir>

#include <utility>

namespace {

QString CantConvert(const QString &Source)
{
    // A free function has no tr of its own; the class's keeps the text in the same translation
    // context.
    return WindowPresenter::tr("Can't convert %1.").arg(Quoted(ShownName(Source)));
}

} // namespace

WindowPresenter::WindowPresenter(AbstractBatch &Batch, QObject *Parent)
    : QObject(Parent)
    , Batch(Batch)
{
    // The panel follows the first row not yet presented.
    connect(&Batch, &AbstractBatch::RowStarted, this, [this](int Row) {
        if (!InBatch || Row >= RowCount())
            return;
        Mark(Row, RowMark::Working);
        if (Row == PanelRow)
            ShowPanelRow(Row);
    });
    connect(&Batch, &AbstractBatch::RowProgress, this, [this](int Row, int Percent) {
        // With several files at once, progress of the other rows is dropped here; ShowPanelRow
        // asks the batch for it when the panel gets there.
        if (InBatch && Row == PanelRow)
            SetPercent(Percent);
    });
    // The batch's own number moves the taskbar; the panel keeps its row.
    connect(&Batch, &AbstractBatch::ProgressChanged, this, [this] {
        if (InBatch && Progress.Shown)
            emit PanelChanged();
    });
    // Results are shown from the event loop, never from inside the batch's
    // own steps, and a message holds back what comes after it.
    connect(&Batch, &AbstractBatch::RowDone, this,
            [this](int Row, const QString &Mp3, const RowNotes &Warning, const HowMade &Made) {
                Queue({Report::Done, Row, Mp3, Warning, Made.Chapters, {}, {}});
            });
    connect(&Batch, &AbstractBatch::RowFailed, this, [this](int Row, const RowFailure &Why) {
        Queue({Report::Failed, Row, {}, {}, {}, Why, {}});
    });
    connect(&Batch, &AbstractBatch::RowSkipped, this, [this](int Row, const QString &Mp3) {
        Queue({Report::Skipped, Row, Mp3, {}, {}, {}, {}});
    });
    connect(&Batch, &AbstractBatch::Finished, this, [this](const BatchSummary &Summary) {
        Queue({Report::End, -1, {}, {}, {}, {}, Summary});
        // A cancelled batch ends at once, whatever message is open.
        if (Summary.How == BatchSummary::Ending::Cancelled)
            PresentRest(Telling::Quietly);
    });
}

void WindowPresenter::AddFiles(const QStringList &Files)
{
    for (const QString &Given : Files) {
        // A file dialog shows names that are not UTF-8 with U+FFFD.
        const QString File = ResolveShownPath(Given);
        Folder = FolderOf(File);
        List.append({File, {}, RowMark::None, {}, {}});
        emit RowAdded(RowCount() - 1);
    }
}

void WindowPresenter::RemoveRow(int Row)
{
    // The batch reports rows by index, so removing one during a batch would put later results on
    // the wrong rows.
    if (InBatch || Row < 0 || Row >= RowCount())
        return;
    List.removeAt(Row);
    emit RowRemoved(Row);
}

void WindowPresenter::SetChoices(const OutputChoices &Choices)
{
    Chosen = Choices;
    Batch.SetChoices(Choices);
}

bool WindowPresenter::ConverterReady()
{
    const auto Refused = Batch.ConverterRefusal();
    if (Refused)
        SayError(RefusalMessage(*Refused));
    return !Refused;
}

void WindowPresenter::Start()
{
    if (!CanStart())
        return;
    QStringList Sources;
    for (const ListRow &Row : std::as_const(List))
        Sources << Row.Source;
    if (const auto Refused = Batch.Start(ItemsFor(Sources, Folder, Chosen.Beside))) {
        if (const QString Text = RefusalMessage(*Refused); !Text.isEmpty())
            SayError(Text);
        return;
    }
    // Old results go only once the batch has accepted, so a refused start leaves them on show.
    for (int Row = 0; Row < RowCount(); ++Row) {
        List[Row].Mp3.clear();
        List[Row].Chapters.clear();
        Mark(Row, RowMark::None);
    }
    // Reports signalled before this point, even from within Batch.Start, are dropped by Queue.
    InBatch = true;
    Pending.clear();
    ConverterLostReason.reset();
    emit BusyChanged(true);
    ShowPanelRow(0);
}

void WindowPresenter::Cancel()
{
    if (!InBatch)
        return;
    // The batch reports what it kept and ends; one that has ended already
    // left its reports waiting here.
    if (Batch.Now() != AbstractBatch::State::Idle)
        Batch.Cancel();
    else
        PresentRest(Telling::Quietly);
}

double WindowPresenter::BatchProgress() const
{
    // Dividing by 1000.0 keeps the fraction: 250 becomes 0.25.
    return Batch.Progress() / 1000.0;
}

void WindowPresenter::Queue(Report Item)
{
    if (!InBatch)
        return;
    Pending << std::move(Item);
    // Each report posts a call; the first to run drains the whole list, and later ones may find it
    // empty.
    QMetaObject::invokeMethod(this, &WindowPresenter::Present, Qt::QueuedConnection);
}

void WindowPresenter::Present()
{
    // A message box is open further up: what came after it waits its turn.
    if (Presenting)
        return;
    Presenting = true;
    PresentRest(Telling::Everything);
    Presenting = false;
}

void WindowPresenter::PresentRest(Telling How)
{
    // A report leaves the list before it is shown, so a cancel from inside a message goes on with
    // the next one instead of repeating it. InBatch is read again on each turn because EndBatch
    // clears it.
    while (InBatch && !Pending.isEmpty())
        PresentOne(Pending.takeFirst(), How);
}

void WindowPresenter::PresentOne(const Report &Item, Telling How)
{
    switch (Item.What) {
    case Report::Done:
        SetPercent(100);
        ShowDone(Item.Row, Item.Mp3, Item.Warning, Item.Chapters);
        // After the last of 5 rows this sets PanelRow to 5, past the list, so the panel stays on
        // that row at 100.
        ShowPanelRow(Item.Row + 1);
        break;
    case Report::Skipped:
        // The MP3 that was there is the row's: it shows, and it plays.
        if (Item.Row >= 0 && Item.Row < RowCount())
            List[Item.Row].Mp3 = Item.Mp3;
        Mark(Item.Row, RowMark::Skipped,
             tr("Skipped: %1 was there already.").arg(Quoted(ShownName(Item.Mp3))));
        ShowPanelRow(Item.Row + 1);
        break;
    case Report::Failed:
        Mark(Item.Row, RowMark::Failed, ReasonText(Item.Why.Reason));
        if (How == Telling::Everything)
            TellFailure(Item.Row, Item.Why);
        // The batch may have been cancelled while the message was open; the panel has then been
        // reset and must not come back.
        if (InBatch)
            ShowPanelRow(Item.Row + 1);
        break;
    case Report::End:
        EndBatch(Item.Summary, How);
        break;
    }
}

void WindowPresenter::TellFailure(int Row, const RowFailure &Why)
{
    // The rows finished below it are still shown and the window goes idle
    // first: the converter is gone, nothing is left to wait for.
    if (Why.EndsBatch)
        ConverterLostReason = ReasonText(Why.Reason);
    else if (Why.What == RowFailure::LaunchFailed)
        SayError(tr("Can't convert audio."), ReasonText(Why.Reason));
    else
        SayError(CantConvert(List.value(Row).Source), ReasonText(Why.Reason));
}

void WindowPresenter::ShowPanelRow(int Row)
{
    PanelRow = Row;
    if (Row >= RowCount())
        return;
    emit FollowRow(Row);
    const QString Source = ShownName(FileNameOf(List[Row].Source));
    const QString Target = Batch.TargetOf(Row);
    Progress.Shown = true;
    Progress.Message
        = Target.isEmpty() ? Quoted(Source) : ProgressMessage(Source, ShownName(Target));
    Progress.Count = QStringLiteral("%1/%2").arg(Row + 1).arg(RowCount());
    Progress.Percent = Batch.PercentOf(Row);
    emit PanelChanged();
}

void WindowPresenter::SetPercent(int Percent)
{
    Progress.Shown = true;
    Progress.Percent = qBound(0, Percent, 100);
    emit PanelChanged();
}

void WindowPresenter::Mark(int Row, RowMark Look, const QString &Note)
{
    if (Row < 0 || Row >= RowCount())
        return;
    List[Row].Mark = Look;
    // Replaced even when empty, so marking a row anew also drops its old reason.
    List[Row].Note = Note;
    emit RowChanged(Row);
}

void WindowPresenter::ShowDone(int Row, const QString &Mp3, const RowNotes &Warning,
                               const QStringList &Chapters)
{
    if (Row < 0 || Row >= RowCount())
        return;
    List[Row].Mp3 = Mp3;
    List[Row].Chapters = Chapters;
    // Comes last because Mark emits RowChanged, and listeners should find Mp3 and Chapters already
    // in place.
    Mark(Row, Warning.isEmpty() ? RowMark::Done : RowMark::Warned, NotesText(Warning));
}

void WindowPresenter::EndBatch(const BatchSummary &Summary, Telling How)
{
    emit BatchEnded(Summary);
    if (Summary.LastRowKept && How == Telling::Everything) {
        SetPercent(100);
        // Hidden before the modal message, which also keeps the ProgressChanged handler silent
        // while it is open.
        Progress.Shown = false;
        emit PanelChanged();
        emit Say({Notice::Information,
                  tr("Conversion successfully, output MP3 files save in output folder."),
                  {}});
    }
    // Reached only once the message above is closed, so the window counts as busy until then. From
    // here on Queue drops reports and PresentRest's loop stops.
    InBatch = false;
    PanelRow = -1;
    Pending.clear();
    // Rows cut off half-way show nothing.
    for (int Row = 0; Row < RowCount(); ++Row)
        if (List[Row].Mark == RowMark::Working)
            Mark(Row, RowMark::None);
    Progress = ProgressPanel();
    emit PanelChanged();
    emit BusyChanged(false);
    // Moved into a local before the modal message: the window is idle by now, so a new Start could
    // reset the member meanwhile. A quiet end drops the reason unsaid.
    const auto Lost = std::exchange(ConverterLostReason, std::nullopt);
    if (Lost && How == Telling::Everything)
        SayError(tr("Can't convert audio."), *Lost);
}

void WindowPresenter::SayError(const QString &Text, const QString &Details)
{
    emit Say({Notice::Error, Text, Details});
}

QString PlayedMp3(const ListRow &Row)
{
    // With Mp3 "/out/clip" and Chapters "1.mp3", "2.mp3" this gives "/out/clip/1.mp3". An empty
    // Mp3 is returned as it is, because QDir would take an empty path for the current directory.
    return Row.Chapters.isEmpty() || Row.Mp3.isEmpty() ? Row.Mp3
                                                       : QDir(Row.Mp3).filePath(Row.Chapters.first());
}
