#pragma once

// A batch with everything it says recorded, in the order it said it, for
// tests that need no window.

#include "batch.h"

#include <QFileInfo>
#include <QtTest>

struct Recorder {
    ConversionBatch Batch;
    QStringList Said; // "done 0 <mp3>", "failed 1", "finished 2/1"
    QList<RowFailure> Failures;
    QStringList Warnings; // of each row done, in order; most are empty
    QList<QPair<int, int>> Progress;
    QStringList Targets; // as each row started
    bool Ended = false;

    explicit Recorder(int Jobs)
    {
        Batch.SetJobs(Jobs);
        QObject::connect(
            &Batch, &ConversionBatch::RowDone,
            [this](int Row, const QString &Mp3, const QString &Warning) {
                Said << QStringLiteral("done %1 %2").arg(Row).arg(QFileInfo(Mp3).fileName());
                Warnings << Warning;
            });
        QObject::connect(&Batch, &ConversionBatch::RowFailed,
                         [this](int Row, const RowFailure &Why) {
                             Said << QStringLiteral("failed %1").arg(Row);
                             Failures << Why;
                         });
        QObject::connect(&Batch, &ConversionBatch::RowProgress, [this](int Row, int Percent) {
            Progress.append({Row, Percent});
        });
        QObject::connect(&Batch, &ConversionBatch::RowStarted,
                         [this](int, const QString &Target) { Targets << Target; });
        QObject::connect(&Batch, &ConversionBatch::Finished, [this](const BatchSummary &S) {
            Said << QStringLiteral("finished %1/%2%3%4")
                        .arg(S.Converted)
                        .arg(S.Failed)
                        .arg(S.CutShort ? QStringLiteral(" %1 cut short").arg(S.CutShort)
                                        : QString())
                        .arg(S.LastRowKept ? " last kept" : "");
            Ended = true;
        });
    }

    void Run(const QString &Tool, const QStringList &Sources, const QString &Out)
    {
        Batch.Start(Tool, Sources, Out);
    }
    bool Finish()
    {
        return QTest::qWaitFor([this] { return Ended; }, 60000);
    }
};
