#pragma once

// One long video encoded as time pieces at once, a converter run each, each
// into a hidden part file of its own, and joined into the row's part file
// on a worker thread (a film's worth of frames would keep the event loop
// waiting), piece by piece in order as they end, while later ones still
// encode. The first piece reads from the start; once its run has named the
// source's container, the others seek in it where that is exact to the
// sample, else decode from the start too. Anything short of whole pieces
// and a clean join is no MP3: the split ends at the first piece that fails
// or ends short of its cut, and the row converts in one run, which says
// what went wrong in the usual words.

#include "commands.h"
#include "partfile.h"
#include "segments.h"

#include <QFile>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Mp3JoinWriter;
class ToolRun;

// Joins pieces into the file open at Out (a descriptor of its own, closed
// with it), one after another, each as its cut says. Meant for one worker thread
// at a time. The first call empties the file.
class PieceJoiner
{
public:
    explicit PieceJoiner(int Out);
    ~PieceJoiner();
    PieceJoiner(const PieceJoiner &) = delete;
    PieceJoiner &operator=(const PieceJoiner &) = delete;

    // Adds piece Index, read from PieceDescriptor: nothing when it worked,
    // else why not (a piece holds fewer frames than it should: the sound
    // ends before its stated length).
    std::optional<QString> Add(int PieceDescriptor, const SoundPiece &Cut, int Index);
    // Writes the summary frame once the last piece is in.
    std::optional<QString> Finish();

private:
    const int Out;
    QFile Into;
    std::unique_ptr<Mp3JoinWriter> Writer;
};

class SplitRun : public QObject
{
    Q_OBJECT

public:
    // Keeper holds the runs killed when this goes until they have ended.
    SplitRun(QList<SoundPiece> Plan, int Rate, QObject *Keeper, QObject *Parent = nullptr);
    // Kills what still runs and removes the pieces.
    ~SplitRun() override;

    // Starts a run per piece, MakeCommand (called at once, for every piece)
    // giving the command that writes piece I under the name Target, reading
    // from the start; Handed, descriptors every run inherits. The pieces are
    // joined into the file open at Into (the row's part file). False, with
    // nothing started, where the pieces cannot be made (the folder takes no
    // more files, or the system cannot hand them over).
    bool Start(const std::function<ToolCommand(int I, const QString &Target)> &MakeCommand,
               const QList<int> &Handed, const QString &Folder, int Into);

    int RunsInFlight() const;
    QList<qint64> ProcessIds() const;
    // Stops its converter runs until Resume.
    void Suspend();
    void Resume();
    // Seconds of sound encoded so far, over all pieces.
    double Encoded() const;
    // Where the sound reached in the last piece: its end, once it ended.
    std::optional<double> ReachedEnd() const;

signals:
    void Progress();
    // Whole: every piece ended cleanly and was joined into Into; else
    // WhyNot says which piece failed or ended short, or why the join refused
    // them. Said once, and the runs still going are killed by then.
    void Ended(bool Whole, const QString &WhyNot);
    void LaunchFailed(const QString &Reason);

private:
    struct Piece {
        std::optional<PartFile> File;
        ToolCommand Command;
        ToolRun *Run = nullptr;
        qint64 Skipped = 0; // whole seconds its run seeks past
        std::optional<double> Reached; // in the whole sound
        bool Clean = false;
        bool Ended = false;
        bool Troubled = false; // it said it could not write
    };
    void Launch(int Index);
    void ReadLines(int Index, const QStringList &Lines);
    void LaunchTheRest(bool Seek);
    void LaunchWaiting();
    void PieceEnded(int Index, bool Clean);
    std::optional<QString> WhyNotWhole(int Index) const;
    void JoinNext();
    void Stop(const QString &WhyNot);

    const QList<SoundPiece> Plan;
    const int Rate;
    QObject *const Keeper;
    std::vector<Piece> Pieces;
    QList<int> Handed;
    std::shared_ptr<PieceJoiner> Joiner;
    int Joined = 0; // pieces in the MP3
    bool Joining = false; // a worker joins the next one
    bool Decided = false; // whether the pieces after the first seek
    bool Suspended = false;
    bool Over = false; // Ended was said
};
