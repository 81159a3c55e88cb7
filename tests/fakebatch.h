#pragma once

// A batch that runs nothing: tests say what it reports and when, to drive
// what presents a batch without processes.

#include "batch.h"

#include <QMap>

class FakeBatch : public AbstractBatch
{
public:
    std::optional<StartRefusal> ConverterRefused; // what ConverterRefusal() answers
    std::optional<StartRefusal> StartRefused; // what Start() answers
    QList<BatchItem> Items; // of the last batch started
    QMap<int, QString> Targets;
    QMap<int, int> Percents;
    int PerMille = 0; // what Progress() answers
    BatchSummary Summary; // what Finished will carry
    int Cancels = 0;
    int Jobs = 0;
    OutputChoices Choices;

    std::optional<StartRefusal> ConverterRefusal() const override { return ConverterRefused; }
    std::optional<StartRefusal> Start(const QList<BatchItem> &Started) override
    {
        if (StartRefused)
            return StartRefused;
        Items = Started;
        Targets.clear();
        Percents.clear();
        Summary = BatchSummary();
        Summary.OutputDir = Started.value(0).OutputDir;
        Set(State::Running);
        return std::nullopt;
    }
    // As the real one: what is kept was reported before, the end comes now.
    void Cancel() override
    {
        if (Phase == State::Idle)
            return;
        ++Cancels;
        Summary.How = BatchSummary::Ending::Cancelled;
        Summary.LastRowKept = false;
        End();
    }
    State Now() const override { return Phase; }
    void SetJobs(int Given) override { Jobs = Given; }
    void SetChoices(const OutputChoices &Given) override { Choices = Given; }
    QString TargetOf(int Row) const override { return Targets.value(Row); }
    int PercentOf(int Row) const override { return Percents.value(Row); }
    int Progress() const override { return PerMille; }

    // What a real batch would say.
    void Begin(int Row, const QString &Target)
    {
        Targets[Row] = Target;
        emit RowStarted(Row, Target);
    }
    void Progress(int Row, int Percent)
    {
        Percents[Row] = Percent;
        emit RowProgress(Row, Percent);
    }
    void Overall(int Given)
    {
        PerMille = Given;
        emit ProgressChanged(PerMille);
    }
    void Done(int Row, const QString &Mp3, const RowNotes &Warning = {}, const HowMade &Made = {})
    {
        ++(Warning.isEmpty() ? Summary.Converted : Summary.CutShort);
        Summary.LastRowKept = Row == int(Items.size()) - 1;
        emit RowDone(Row, Mp3, Warning, Made);
    }
    // Reason given as text is the converter's own words.
    void Fail(int Row, const QString &Reason, RowFailure::Kind What = RowFailure::NotConverted,
              bool EndsBatch = false)
    {
        Fail(Row, RowReason {RowReason::ConverterSaid, {Reason}}, What, EndsBatch);
    }
    void Fail(int Row, const RowReason &Reason, RowFailure::Kind What = RowFailure::NotConverted,
              bool EndsBatch = false)
    {
        ++Summary.Failed;
        Summary.LastRowKept = false;
        if (EndsBatch)
            Summary.How = BatchSummary::Ending::ConverterLost;
        emit RowFailed(Row, {What, Reason, EndsBatch});
    }
    void Skip(int Row, const QString &Mp3)
    {
        ++Summary.Skipped;
        Summary.LastRowKept = Row == int(Items.size()) - 1;
        emit RowSkipped(Row, Mp3);
    }
    void End()
    {
        Set(State::Idle);
        emit Finished(Summary);
    }

private:
    void Set(State Next)
    {
        Phase = Next;
        emit StateChanged(Phase);
    }

    State Phase = State::Idle;
};
