#pragma once

// One long video encoded as time pieces at once, a converter run each, each
// into a hidden part file of its own, and then joined into the row's part
// file on a worker thread (a film's worth of frames would keep the event
// loop waiting). Anything short of whole pieces and a clean join is no
// MP3: the row then converts in one run, which says what went wrong in the
// usual words.

#include "commands.h"
#include "partfile.h"
#include "segments.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ToolRun;

class SplitRun : public QObject
{
    Q_OBJECT

public:
    // Keeper holds the runs killed when this goes until they have ended.
    SplitRun(QList<SoundPiece> Plan, int Rate, QObject *Keeper, QObject *Parent = nullptr);
    // Kills what still runs and removes the pieces.
    ~SplitRun() override;

    // Starts a run per piece, MakeCommand giving the command that writes
    // piece I under the name Target; Handed, descriptors every run inherits.
    // Once all ended whole, the pieces are joined into the file open at
    // Into (the row's part file). False, with nothing started, where the
    // pieces cannot be made (the folder takes no more files, or the system
    // cannot hand them over).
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
    // WhyNot says which piece failed or why the join refused them.
    void Ended(bool Whole, const QString &WhyNot);
    void LaunchFailed(const QString &Reason);

private:
    struct Piece {
        std::optional<PartFile> File;
        ToolRun *Run = nullptr;
        std::optional<double> Reached;
        bool Clean = false;
        bool Ended = false;
        bool Troubled = false; // it said it could not write
    };
    void PieceEnded(int Index, bool Clean);
    void Join();

    const QList<SoundPiece> Plan;
    const int Rate;
    QObject *const Keeper;
    std::vector<Piece> Pieces;
    int Into = -1;
};

// Joins the pieces read from PieceDescriptors into the file open at Out, as
// Plan cuts them. Nothing when it worked, else why not (a piece holds fewer
// frames than it should: the sound ends before its stated length).
std::optional<QString> JoinPieces(const QList<int> &PieceDescriptors, int Out,
                                  const QList<SoundPiece> &Plan);
