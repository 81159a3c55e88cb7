#pragma once

// Where a batch's MP3s get their names. Names are those that converting one
// file at a time would give: a row's name depends on the rows above it that
// still aim at a name (in the same folder, compared as that folder compares
// names) and on what is on disk. Files are known by what they are (see
// fileid.h): only an MP3 that was there before the batch is skipped for
// or replaced, never a video of the batch nor an MP3 the batch made or left.

#include "choices.h"
#include "fileid.h"
#include "partfile.h"

#include <QList>
#include <QString>

#include <vector>

// One source and the folder its MP3 goes to.
struct BatchItem {
    QString Source;
    QString OutputDir;
};

class OutputNaming
{
public:
    // A name a row above aims at, while it still wants one.
    struct Aim {
        int Row = -1;
        QString Path;
    };

    // Learns the items' folders (each asked once how it compares names) and
    // their sources, and sweeps what killed runs left in those folders, a
    // listed source excepted.
    void Begin(const QList<BatchItem> &Items, OutputChoices::Existing Rule);

    // The name Row would get now, the names Above aims at counted as taken;
    // empty when every candidate is taken. Numbered: a free name, whatever
    // the rule for MP3s already there. FitToFolder: made a name the folder
    // holds (characters FAT refuses replaced, shortened).
    QString FreeTarget(int Row, const QList<Aim> &Above, bool FitToFolder = false,
                       bool Numbered = false) const;

    // A row above, of which only those still wanting a name are given, may
    // yet take the name Row gets: it has the same plain name in the same
    // folder.
    bool AboveMayTakePlainName(int Row, const QList<int> &Above) const;
    // Or any name Row may get: a numbered name or one cut to fit the folder.
    // Where none can, Row's name is sure and it is published at once.
    bool AboveMayTakeAnyName(int Row, const QList<int> &Above) const;

    // Target (a free target of Row) names an MP3 there before the batch, to
    // be left as it is under the rule "skip".
    bool LeavesAsItIs(const QString &Target) const;

    enum class Verdict {
        Published, // the MP3 has its name (Mp3)
        LeftAsItWas, // an MP3 there before keeps the name (Mp3); this one goes
        NoFreeName,
        Failed, // it could not be given its name
    };
    struct Result {
        Verdict What = Verdict::Failed;
        QString Mp3;
    };
    // Gives Part, a judged MP3, its name, now that the rows above have
    // theirs: under the rule, an earlier MP3 is skipped for or replaced in
    // one step; a name taken meanwhile, or one the folder refuses, makes it
    // try the next. Part owns nothing afterwards unless Failed.
    Result Publish(int Row, PartFile &Part, const QList<Aim> &Above);

    // The name an MP3 there before keeps, claimed for the batch.
    void Claim(int Row, const QString &Mp3);

private:
    struct Folder {
        QString Path;
        FileId Id;
        FolderNaming Naming;
    };
    struct RowName {
        QString Source;
        QString OutputDir;
        int Folder = 0;
        QString PlainName; // of its MP3, before any "(n)"
        QString Stem; // of PlainName
        QString FittedStem; // what any of its names begins with, fitted to a folder
    };

    bool SameTarget(int A, const QString &PathA, int B, const QString &PathB) const;
    bool EarlierMp3(int Row, const QString &Path) const;
    std::optional<int> FolderFor(const QString &Path) const;

    OutputChoices::Existing Rule = OutputChoices::Existing::Number;
    std::vector<Folder> Folders;
    std::vector<RowName> Rows;
    FileSet SourceFiles; // the videos, never skipped for nor replaced
    FileSet Claimed; // MP3s this batch made or left as they were
};
