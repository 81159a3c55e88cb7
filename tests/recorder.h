#pragma once

// A batch with everything it says recorded, in the order it said it, for
// tests that need no window.

#include "batch.h"
#include "standin.h"

#include <QFileInfo>

#include <QtTest>
#include <optional>

// "converting", "settled warned", "reported kept": short, for comparing.
inline QString StatusText(const RowStatus &Status)
{
    static const char *const Stages[]
        = {"waiting", "converting", "converted", "settled", "reported"};
    static const char *const Ends[] = {"", " done", " warned", " kept", " failed", " cancelled"};
    return QLatin1String(Stages[int(Status.Now)]) + QLatin1String(Ends[int(Status.Ending)]);
}

struct Recorder {
    std::optional<ConversionBatch> Batch; // made by Run, for the converter it names
    QStringList Said; // "done 0 <mp3>", "failed 1", "finished 2/1"
    QList<RowFailure> Failures;
    QStringList Warnings; // of each row done, as said, in order; most are empty
    QList<HowMade> Made; // of each row done, in order
    QList<QPair<int, int>> Progress;
    QStringList Targets; // as each row started
    QStringList Published; // "2 quick.mp3", as each MP3 got its name
    QStringList Statuses; // "0 converting", "0 settled done", as each row's status moved on
    QList<int> Overall; // the batch's progress, per mille, as it changed
    QList<BatchSummary> Summaries;
    int MostRuns = 0; // converter runs seen at once, as rows moved on
    bool Ended = false;
    const int Jobs;
    OutputChoices Choices; // for the batch Run starts

    explicit Recorder(int Jobs)
        : Jobs(Jobs)
    { }

    std::optional<StartRefusal> Run(const QString &Tool, const QStringList &Sources,
                                    const QString &Out)
    {
        Batch.emplace(SetupFor(Tool));
        Batch->SetJobs(Jobs);
        Batch->SetChoices(Choices);
        Listen();
        return Batch->Start(Sources, Out);
    }
    bool Finish(int Milliseconds = 60000)
    {
        return QTest::qWaitFor([this] { return Ended; }, Milliseconds);
    }

private:
    void Listen()
    {
        ConversionBatch *B = &*Batch;
        QObject::connect(
            B, &ConversionBatch::RowDone,
            [this](int Row, const QString &Mp3, const RowNotes &Warning, const HowMade &How) {
                Said << QStringLiteral("done %1 %2").arg(Row).arg(QFileInfo(Mp3).fileName());
                Warnings << NotesText(Warning);
                Made << How;
            });
        QObject::connect(B, &ConversionBatch::RowFailed, [this](int Row, const RowFailure &Why) {
            Said << QStringLiteral("failed %1").arg(Row);
            Failures << Why;
        });
        QObject::connect(B, &ConversionBatch::RowSkipped, [this](int Row, const QString &Mp3) {
            Said << QStringLiteral("there %1 %2").arg(Row).arg(QFileInfo(Mp3).fileName());
        });
        QObject::connect(B, &ConversionBatch::RowProgress, [this](int Row, int Percent) {
            Progress.append({Row, Percent});
            MostRuns = qMax(MostRuns, int(Batch->RunningProcessIds().size()));
        });
        QObject::connect(B, &ConversionBatch::RowPublished, [this](int Row, const QString &Mp3) {
            Published << QStringLiteral("%1 %2").arg(Row).arg(QFileInfo(Mp3).fileName());
        });
        QObject::connect(B, &ConversionBatch::RowStatusChanged,
                         [this](int Row, const RowStatus &Status) {
                             Statuses << QStringLiteral("%1 %2").arg(Row).arg(StatusText(Status));
                         });
        QObject::connect(B, &ConversionBatch::ProgressChanged,
                         [this](int PerMille) { Overall << PerMille; });
        QObject::connect(B, &ConversionBatch::RowStarted,
                         [this](int, const QString &Target) { Targets << Target; });
        QObject::connect(B, &ConversionBatch::Finished, [this](const BatchSummary &S) {
            Said << QStringLiteral("finished %1/%2%3%4%5")
                        .arg(S.Converted)
                        .arg(S.Failed)
                        .arg(S.CutShort ? QStringLiteral(" %1 cut short").arg(S.CutShort)
                                        : QString())
                        .arg(S.Cancelled ? QStringLiteral(" %1 cancelled").arg(S.Cancelled)
                                         : QString())
                        .arg(S.LastRowKept ? " last kept" : "");
            Summaries << S;
            Ended = true;
        });
    }
};
