#pragma once

// Where a batch's MP3s, and its folders of chapter MP3s, get their names.
// Names are those that converting one file at a time would give: a row's
// name depends on the rows above it that still aim at a name (in the same
// folder, compared as that folder compares names) and on what is on disk.
// Files are known by what they are (see fileid.h): only an MP3 (or chapter
// folder) that was there before the batch is skipped for or replaced, never
// a video of the batch nor anything the batch made or left.

#include "choices.h"
#include "fileid.h"
#include "partfile.h"
#include "partfolder.h"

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

    // Row makes a folder of chapter MP3s, named as its MP3 would be without
    // the extension ("concert", "concert(1)" ...), where it aimed at an MP3
    // until now. The same rules hold for it: an earlier chapter folder of
    // ours (see IsChapterFolder) is what is skipped for or replaced.
    void SetMakesFolder(int Row);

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
        Published, // the MP3 (or folder) has its name (Mp3)
        LeftAsItWas, // an MP3 (or folder) there before keeps the name (Mp3); this one goes
        NoFreeName,
        Failed, // it could not be given its name
    };
    struct Result {
        Verdict What = Verdict::Failed;
        QString Mp3; // a folder's path for a row that makes one
    };
    // Gives Part, a judged MP3, its name, now that the rows above have
    // theirs: under the rule, an earlier MP3 is skipped for or replaced in
    // one step; a name taken meanwhile, or one the folder refuses, makes it
    // try the next. Part owns nothing afterwards unless Failed.
    Result Publish(int Row, PartFile &Part, const QList<Aim> &Above);
    // The same for a row that makes a folder (SetMakesFolder): Part holds
    // its chapters' MP3s, judged.
    Result Publish(int Row, PartFolder &Part, const QList<Aim> &Above);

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
        bool MakesFolder = false;
    };

    // Either kind of part, given its name the one way.
    template<class Part> Result PublishPart(int Row, Part &Made, const QList<Aim> &Above);

    bool SameTarget(int A, const QString &PathA, int B, const QString &PathB) const;
    // Path is what Row may skip for or replace: an earlier MP3, or an
    // earlier chapter folder for a row that makes one.
    bool EarlierResult(int Row, const QString &Path) const;
    std::optional<int> FolderFor(const QString &Path) const;

    OutputChoices::Existing Rule = OutputChoices::Existing::Number;
    std::vector<Folder> Folders;
    std::vector<RowName> Rows;
    FileSet SourceFiles; // the videos, never skipped for nor replaced
    FileSet Claimed; // MP3s this batch made or left as they were
};
