#include "splitrun.h"

#include "consoletext.h"
#include "mp3join.h"
#include "toolrun.h"

#include <QFile>
#include <QThread>

#include <unistd.h>

SplitRun::SplitRun(QList<SoundPiece> Plan, int Rate, QObject *Keeper, QObject *Parent)
    : QObject(Parent)
    , Plan(std::move(Plan))
    , Rate(Rate)
    , Keeper(Keeper)
{ }

SplitRun::~SplitRun()
{
    // Killed runs are reaped by themselves, or with the keeper; their
    // pieces go with this object.
    for (Piece &P : Pieces)
        if (P.Run)
            LetEnd(std::exchange(P.Run, nullptr), Keeper);
}

bool SplitRun::Start(const std::function<ToolCommand(int, const QString &)> &MakeCommand,
                     const QList<int> &Handed, const QString &Folder, int IntoDescriptor)
{
    Into = IntoDescriptor;
    std::vector<Piece> Made(Plan.size());
    for (Piece &P : Made) {
        P.File = PartFile::Create(Folder);
        if (!P.File || !DescriptorPath(P.File->Descriptor()))
            return false;
    }
    Pieces = std::move(Made);
    for (int I = 0; I < int(Pieces.size()); ++I) {
        Piece &P = Pieces[I];
        P.Run = new ToolRun(this);
        connect(P.Run, &ToolRun::Lines, this, [this, I](const QStringList &Lines) {
            Piece &Into = Pieces[I];
            for (const QString &Line : Lines) {
                if (ProblemIn(Line) != OutputProblem::None)
                    Into.Troubled = true;
                if (const auto Time = ParseReachedSeconds(Line))
                    Into.Reached = Time;
            }
            emit Progress();
        });
        connect(P.Run, &ToolRun::Ended, this, [this, I](bool Clean) { PieceEnded(I, Clean); });
        connect(P.Run, &ToolRun::LaunchFailed, this, &SplitRun::LaunchFailed);
        const int Out = P.File->Descriptor();
        P.Run->Start(MakeCommand(I, *DescriptorPath(Out)), Handed + QList<int> {Out});
    }
    return true;
}

int SplitRun::RunsInFlight() const
{
    int Runs = 0;
    for (const Piece &P : Pieces)
        Runs += P.Run && !P.Ended ? 1 : 0;
    return Runs;
}

QList<qint64> SplitRun::ProcessIds() const
{
    QList<qint64> Ids;
    for (const Piece &P : Pieces)
        if (P.Run && P.Run->Alive())
            Ids << P.Run->ProcessId();
    return Ids;
}

void SplitRun::Suspend()
{
    for (const Piece &P : Pieces)
        if (P.Run)
            P.Run->Suspend();
}

void SplitRun::Resume()
{
    for (const Piece &P : Pieces)
        if (P.Run)
            P.Run->Resume();
}

// A piece keeps its samples' times: the converter's "time=" is where it is
// in the whole sound.
double SplitRun::Encoded() const
{
    double Seconds = 0;
    for (int I = 0; I < int(Pieces.size()); ++I) {
        const qint64 Start = Plan[I].From + qint64(Plan[I].WarmUp) * FrameSamples(Rate);
        Seconds += qMax(0.0, Pieces[I].Reached.value_or(0) - double(Start) / Rate);
    }
    return Seconds;
}

std::optional<double> SplitRun::ReachedEnd() const
{
    return Pieces.empty() ? std::nullopt : Pieces.back().Reached;
}

void SplitRun::PieceEnded(int Index, bool Clean)
{
    Piece &P = Pieces[Index];
    P.Ended = true;
    P.Clean = Clean && !P.Troubled;
    P.Run->disconnect(this);
    P.Run->deleteLater();
    P.Run = nullptr;
    for (const Piece &Other : Pieces)
        if (!Other.Ended)
            return;
    for (int I = 0; I < int(Pieces.size()); ++I)
        if (!Pieces[I].Clean) {
            emit Ended(false,
                       QStringLiteral("the run for piece %1 of %2 %3")
                           .arg(I + 1)
                           .arg(Pieces.size())
                           .arg(Pieces[I].Troubled ? QStringLiteral("could not write")
                                                   : QStringLiteral("failed")));
            return;
        }
    Join();
}

void SplitRun::Join()
{
    // The worker reads and writes through descriptors of its own: the
    // pieces may go, and this object with them, while it works.
    QList<int> Reading;
    for (const Piece &P : Pieces)
        Reading << ::dup(P.File->Descriptor());
    const int Writing = ::dup(Into);
    auto Failure = std::make_shared<std::optional<QString>>();
    QThread *Worker = QThread::create([Reading, Writing, Plan = Plan, Failure] {
        *Failure = Reading.contains(-1) || Writing < 0
            ? std::optional<QString>(QStringLiteral("no descriptor"))
            : JoinPieces(Reading, Writing, Plan);
        for (const int Descriptor : Reading + QList<int> {Writing})
            if (Descriptor >= 0)
                ::close(Descriptor);
    });
    connect(Worker, &QThread::finished, Worker, &QObject::deleteLater);
    connect(Worker, &QThread::finished, this, [this, Failure] {
        for (Piece &P : Pieces)
            P.File.reset();
        emit Ended(!Failure->has_value(), Failure->value_or(QString()));
    });
    Worker->start();
}

std::optional<QString> JoinPieces(const QList<int> &PieceDescriptors, int Out,
                                  const QList<SoundPiece> &Plan)
{
    QFile Into;
    if (!Into.open(Out, QIODevice::ReadWrite, QFileDevice::DontCloseHandle) || !Into.resize(0))
        return Into.errorString();
    Mp3JoinWriter Writer(Into);
    for (int I = 0; I < PieceDescriptors.size(); ++I) {
        QFile Piece;
        if (!Piece.open(PieceDescriptors[I], QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
            || !Piece.seek(0))
            return Piece.errorString();
        QString Reason;
        const auto Layout = ReadMp3Layout(Piece, Reason);
        if (!Layout)
            return Reason;
        const SoundPiece &Cut = Plan[I];
        // A piece cut short means the sound ends before its stated length:
        // one run over the whole says so in its own words.
        const qsizetype Wanted = Cut.WarmUp + (Cut.Keep < 0 ? 1 : Cut.Keep);
        if (qsizetype(Layout->Frames.size()) < Wanted)
            return QStringLiteral("piece %1 holds %2 frames of %3")
                .arg(I)
                .arg(Layout->Frames.size())
                .arg(Wanted);
        if (!Piece.seek(0) || !Writer.AddPiece(Piece, *Layout, Cut.WarmUp, Cut.Keep))
            return Writer.ErrorString();
    }
    if (!Writer.Finish() || !Into.flush())
        return Writer.ErrorString();
    return std::nullopt;
}
