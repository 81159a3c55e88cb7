#pragma once

// The window's state as data: the rows and their marks, the progress panel,
// busy mode, and the order in which a batch's reports are shown. It knows
// the batch only as an AbstractBatch and the screen only through its
// signals, so tests drive it with a batch of their own and no processes.

#include "batch.h"

#include <QObject>

#include <optional>

// Warned: done, with something said of the MP3 (its sound ends early, no cover).
enum class RowMark { None, Working, Done, Warned, Failed, Skipped };

struct ListRow {
    QString Source;
    QString Mp3; // empty until converted
    RowMark Mark = RowMark::None;
    QString Note; // why it is marked so: the failure, or what is wrong with the MP3
    // A video cut at its chapters: Mp3 is their folder, holding these MP3s in order.
    QStringList Chapters;
};

// The MP3 that Play plays for a row: its own, or its first chapter's.
QString PlayedMp3(const ListRow &Row);

struct ProgressPanel {
    bool Shown = false;
    QString Message; // whole; the window shortens it to fit
    QString Count; // "2/5"
    int Percent = 0;
};

// A modal message for the user.
struct Notice {
    enum Kind { Error, Information } Icon = Error;
    QString Text;
    QString Details;
};

class WindowPresenter : public QObject
{
    Q_OBJECT

public:
    explicit WindowPresenter(AbstractBatch &Batch, QObject *Parent = nullptr);

    // The list. Adding files makes the last one's folder the output folder
    // offered next.
    void AddFiles(const QStringList &Files);
    void RemoveRow(int Row);
    const QList<ListRow> &Rows() const { return List; }
    int RowCount() const { return int(List.size()); }

    QString OutputDir() const { return Folder; }
    void SetOutputDir(const QString &Dir) { Folder = Dir; }

    // How the MP3s come out; with Beside no folder is asked for.
    const OutputChoices &Choices() const { return Chosen; }
    void SetChoices(const OutputChoices &Choices);
    void SetJobs(int Jobs) { Batch.SetJobs(Jobs); }
    bool AsksForFolder() const { return !Chosen.Beside; }
    // What the idle window's status bar shows: the quality, "128k" or "V2".
    QString IdleStatus() const { return QualityName(Chosen.Sound); }

    // From the start of a batch until its end is shown.
    bool Busy() const { return InBatch; }
    bool CanStart() const { return !InBatch && !List.isEmpty(); }
    // Says why the converter cannot be used, when it cannot.
    bool ConverterReady();
    // Converts every row into OutputDir(), or says why not.
    void Start();
    // Ends the batch now: rows that have their MP3 show it, nothing more is said.
    void Cancel();

    const ProgressPanel &Panel() const { return Progress; }
    // How far the whole batch is, 0 to 1, as the batch says.
    double BatchProgress() const;

signals:
    void RowAdded(int Row);
    void RowRemoved(int Row);
    void RowChanged(int Row);
    // The panel moved on to Row: the window selects it and brings it into view.
    void FollowRow(int Row);
    void PanelChanged();
    void BusyChanged(bool Busy);
    // Shown modally: returns once the user closed it.
    void Say(const Notice &What);
    // The batch's end, before the window goes idle.
    void BatchEnded(const BatchSummary &Summary);

private:
    // What the batch reported and the window has yet to show, in row order.
    struct Report {
        enum Kind { Done, Failed, Skipped, End } What;
        int Row = -1;
        QString Mp3;
        RowNotes Warning;
        QStringList Chapters;
        RowFailure Why;
        BatchSummary Summary;
    };
    enum class Telling { Everything, Quietly };

    void Queue(Report Item);
    void Present();
    void PresentRest(Telling How);
    void PresentOne(const Report &Item, Telling How);
    void TellFailure(int Row, const RowFailure &Why);
    void ShowPanelRow(int Row);
    void SetPercent(int Percent);
    void Mark(int Row, RowMark Look, const QString &Note = {});
    void ShowDone(int Row, const QString &Mp3, const RowNotes &Warning,
                  const QStringList &Chapters);
    void EndBatch(const BatchSummary &Summary, Telling How);
    void SayError(const QString &Text, const QString &Details = {});

    AbstractBatch &Batch;
    QList<ListRow> List;
    QString Folder;
    OutputChoices Chosen;
    bool InBatch = false;
    int PanelRow = -1; // the first row not yet presented: what the panel shows
    ProgressPanel Progress;
    QList<Report> Pending;
    bool Presenting = false; // a message of Present() is open
    // Why the converter was lost: said once the window is idle again.
    std::optional<QString> ConverterLostReason;
};
