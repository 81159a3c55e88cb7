// A video's chapter MP3s: their names, the hidden folder they are written
// in, and how that folder reaches its name beside what is already there.

#include "chapternames.h"
#include "damaged.h"
#include "diskpaths.h"
#include "names.h"
#include "outputnaming.h"
#include "partfolder.h"
#include "standin.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Creates the file Path itself, failing if anything is there.
bool CreateNew(const QString &Path)
{
    // O_EXCL makes the kernel refuse a name that is already there, a dangling link included. If
    // two names are one to the file system, because it ignores case for instance, the second call
    // fails instead of opening the first file again.
    const int Fd
        = ::open(NameForSystem(Path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // close() is reached only with a valid descriptor. Its result counts too, since a file system
    // may report an error only then.
    return Fd >= 0 && ::close(Fd) == 0;
}

// A real MP3 cut to half its bytes: it holds audio, and is not whole.
QByteArray HalfMp3()
{
    const QByteArray Whole = ReadAll(TinyMp3());
    return Whole.left(Whole.size() / 2);
}

// Writes Bytes as a new file of Part named Name; false when it cannot.
bool AddTo(PartFolder &Part, const QString &Name, const QByteArray &Bytes)
{
    // AddFile gives the new file's index, or nothing when it refuses the name. A short write
    // counts as failure, but the file it made stays listed in Part.
    const auto Index = Part.AddFile(Name);
    return Index
        && ::write(Part.Descriptor(*Index), Bytes.constData(), size_t(Bytes.size()))
        == Bytes.size();
}

// A chapter folder at Path as an earlier batch left it.
bool MakeChapterFolder(const QString &Path, const QByteArray &Sound)
{
    // mkdir comes first and fails if anything has the name, so the two MP3s are never mixed into a
    // folder that was there before.
    return QDir().mkdir(Path) && WriteFile(Path + "/01 - Opening.mp3", Sound)
        && WriteFile(Path + "/02 - Encore.mp3", Sound);
}

// What may be at a chapter folder's name before it is published.
enum class Occupant {
    Nothing,
    ChapterFolder, // one this program made, whole
    DamagedChapterFolder, // one this program made whose copy was cut short
    // Differs from ChapterFolder by a single extra file, notes.txt, so it shows whether one
    // foreign entry is enough to protect a folder.
    UsersFolder, // a chapter MP3 and the user's notes
    EmptyFolder,
    File,
    // Leads to the spare path, where nothing is put. A check that follows links would take this
    // name for free.
    DanglingLink,
    LinkToChapterFolder,
};

// Puts Kind at Path; Spare is a free path a link may lead to.
bool Occupy(const QString &Path, Occupant Kind, const QString &Spare)
{
    // There is no default label, so a compiler can warn when a new Occupant has no case here. The
    // return after the switch serves values outside the enum.
    switch (Kind) {
    case Occupant::Nothing:
        return true;
    case Occupant::ChapterFolder:
        return MakeChapterFolder(Path, ReadAll(TinyMp3()));
    case Occupant::DamagedChapterFolder:
        return MakeChapterFolder(Path, HalfMp3());
    case Occupant::UsersFolder:
        return MakeChapterFolder(Path, ReadAll(TinyMp3()))
            && WriteFile(Path + "/notes.txt", "the user's notes");
    case Occupant::EmptyFolder:
        return QDir().mkdir(Path);
    case Occupant::File:
        return WriteFile(Path, "someone else's file");
    case Occupant::DanglingLink:
        // QFile::link takes the target first and the link's own name second.
        return QFile::link(Spare, Path);
    case Occupant::LinkToChapterFolder:
        // The only kind that also fills Spare. Tests describe Spare before and after, so a change
        // made through the link shows up there.
        return MakeChapterFolder(Spare, ReadAll(TinyMp3())) && QFile::link(Spare, Path);
    }
    return false;
}

// What Path holds, to the bytes of the files in a folder, links not followed.
QString Describe(const QString &Path)
{
    const QFileInfo Info(Path);
    // The link test has to come first: isDir() and exists() follow links, so a link to a folder
    // would read as a folder and a dangling one as nothing.
    if (Info.isSymLink())
        return "link to " + Info.symLinkTarget();
    if (Info.isDir()) {
        QStringList Inside;
        // Each entry is described in turn, so folders within folders and links inside them show in
        // the text as well. Two equal descriptions mean the same names with the same kinds of
        // content.
        for (const QString &Name : EverythingIn(Path))
            Inside << Name + ": " + Describe(Path + "/" + Name);
        return "folder {" + Inside.join("; ") + "}";
    }
    // A file is told by its size and its first eight bytes, which are 16 hex digits. The text
    // "someone else's file" reads as "file of 19 bytes, 736f6d656f6e6520".
    if (Info.exists())
        return "file of " + QString::number(Info.size()) + " bytes, "
            + QString::fromLatin1(ReadAll(Path).toHex().left(16));
    return "nothing";
}

} // namespace

// Qt Test carries table values by meta type, which is how these enums can be columns for addColumn
// and QFETCH. The macro specialises a template of Qt's, so it must stand at global scope, after
// the unnamed namespace is closed.
Q_DECLARE_METATYPE(Occupant)
Q_DECLARE_METATYPE(PublishResult)
Q_DECLARE_METATYPE(OutputNaming::Verdict)
Q_DECLARE_METATYPE(OutputChoices::Existing)

class ChapterFolderTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs every private slot as a test, in this order, except those ending in _data: such
    // a slot fills the table for the test of the same name. Rename one of a pair without the other
    // and QFETCH finds no column.
    void chapterNames_data();
    void chapterNames();
    void numbersAsWideAsTheCount_data();
    void numbersAsWideAsTheCount();
    void hostileNamesHoldOnDisk_data();
    void hostileNamesHoldOnDisk();
    void partFolderIsHiddenHeldAndOurs();
    void addFileMakesOnlyNewFilesInside();
    void discardLeavesNothing();
    void publishNeverReplaces_data();
    void publishNeverReplaces();
    void replaceSwapsOnlyOurFolder_data();
    void replaceSwapsOnlyOurFolder();
    void isChapterFolder_data();
    void isChapterFolder();
    void sweepRemovesOnlyOrphanedFolders();
    void namingFolderRows_data();
    void namingFolderRows();
    void folderAndMp3RowsOfOneStem();
    void refusedFolderNameIsFitted();
};

// ---- Names

void ChapterFolderTest::chapterNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");

    // A name may have 255 bytes. "01 - " takes 5 and ".mp3" takes 4, which leaves 246 for the
    // title.
    const QString X246(246, 'x'); // as long as a title of chapter 01 may be
    QTest::newRow("plain") << "Intro"
                           << "01 - Intro.mp3";
    // Each separator becomes one underscore, and the blanks around it stay.
    QTest::newRow("slash and backslash") << "AC/DC \\ live"
                                         << "01 - AC_DC _ live.mp3";
    // Eight refused characters give eight underscores: they are replaced one for one, and runs are
    // not merged.
    QTest::newRow("characters FAT refuses") << "What?: <Live> \"x\" |*"
                                            << "01 - What__ _Live_ _x_ __.mp3";
    // Breaks and tabs turn into blanks, also one for one: \r and U+2028 stand side by side, hence
    // the two blanks before "Four".
    QTest::newRow("line breaks and tabs") << "Line\nTwo\tThree\r\u2028Four"
                                          << "01 - Line Two Three  Four.mp3";
    // Control characters are dropped, not replaced. Only the escape byte itself goes, so the
    // printable rest of the sequence, "[31m", stays in the name.
    QTest::newRow("C0, DEL and C1 controls") << "A\x1b[31mB\x7f\u0090C\u009b"
                                             << "01 - A[31mBC.mp3";
    // U+202E makes the text after it display from right to left, so this title would look as if it
    // ended in "jpg.exe". Without it the name shows in the order in which it is stored.
    QTest::newRow("bidi override") << "abc\u202Eexe.gpj"
                                   << "01 - abcexe.gpj.mp3";
    QTest::newRow("bidi isolates, marks, BOM") << "\uFEFF\u2066Title\u2069\u200E\u200F\u061C"
                                               << "01 - Title.mp3";
    // Blanks and dots are stripped in any mixture, not first one kind and then the other: the end
    // here alternates between them.
    QTest::newRow("blanks and dots at the ends") << "  ...Ends. . "
                                                 << "01 - Ends.mp3";
    // With nothing left of the title the " - " goes too, and the name is the number alone. The
    // next three rows reach the same result after their characters are removed.
    QTest::newRow("empty") << ""
                           << "01.mp3";
    QTest::newRow("only dots") << "..."
                               << "01.mp3";
    QTest::newRow("only format characters") << "\u202E\u200B"
                                            << "01.mp3";
    // The tab has become a blank by the time the ends are stripped, and U+3000, the ideographic
    // space, counts as a blank as well.
    QTest::newRow("only blanks") << " \t\u3000 "
                                 << "01.mp3";
    // Half a surrogate pair is no character and has no valid UTF-8 form, so it is dropped. The
    // next row does the same for the other half.
    QTest::newRow("lone high surrogate") << QString("a") + QChar(0xD800) + "b"
                                         << "01 - ab.mp3";
    QTest::newRow("lone low surrogate (a carried byte)") << QString("x") + QChar(0xDCFF) + "y"
                                                         << "01 - xy.mp3";
    // U+200D is a format character like the U+200B dropped above, but it has to stay: it joins the
    // three people into one family emoji, which would otherwise fall apart into three.
    QTest::newRow("emoji and joiners kept")
        << "Rock \U0001F3B8 \U0001F468\u200D\U0001F469\u200D\U0001F467"
        << "01 - Rock \U0001F3B8 \U0001F468\u200D\U0001F469\u200D\U0001F467.mp3";
    // The letter and its combining accent come out as the single character U+00E9.
    QTest::newRow("composed as stored") << "Cafe\u0301"
                                        << "01 - Caf\u00e9.mp3";
    QTest::newRow("long: cut to 255 bytes") << QString(300, 'x') << "01 - " + X246 + ".mp3";
    // Each letter takes two bytes in UTF-8, so 246 / 2 = 123 of them fit.
    QTest::newRow("long two-byte letters: never half a letter")
        << QString(200, QChar(0xE9)) << "01 - " + QString(123, QChar(0xE9)) + ".mp3";
    // Each guitar takes four bytes and two QChars. 246 / 4 leaves 61 whole ones, 244 bytes, and
    // the last two bytes stay unused.
    QTest::newRow("long emoji: never half a surrogate pair")
        << QString("\U0001F3B8").repeated(100)
        << "01 - " + QString("\U0001F3B8").repeated(61) + ".mp3";
    // 244 letters and a "q" make 245 bytes and would fit, but the accent needs two more, 247 in
    // all. The "q" goes with its accent, because without it it would be another letter. Unicode
    // has no composed form of this pair that could save the byte.
    QTest::newRow("long: a letter keeps its accent or goes with it")
        << QString(244, 'a') + "q\u0301q\u0301"
        << "01 - " + QString(244, 'a') + ".mp3";
    // 240 letters and the six characters " . . ." fill the 246 bytes exactly, so the cut itself
    // leaves blanks and dots at the end. Stripping only before the cut would miss them.
    QTest::newRow("long: no blank or dot left at the cut") << QString(240, 'x') + " . . .yyyyyyyyyy"
                                                           << "01 - " + QString(240, 'x') + ".mp3";
    QTest::newRow("a million characters")
        << QString(1000000, 'z') << "01 - " + QString(246, 'z') + ".mp3";
    // The "?" is the 246th character. Its underscore is one byte as well, so it still fits and
    // only "xyz" is cut off.
    QTest::newRow("a refused character at the cut") << X246.left(245) + "?xyz"
                                                    << "01 - " + X246.left(245) + "_.mp3";
}

void ChapterFolderTest::chapterNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    // One title is enough to get "01", since numbers have at least two digits.
    const QStringList Names = ChapterFileNames({title});
    QCOMPARE(Names.size(), 1);
    QCOMPARE(Names.first(), name);
    // The limit is on the bytes the system gets, not on QChars: 123 accented letters are 123
    // QChars but 246 bytes.
    QVERIFY(NameForSystem(Names.first()).size() <= 255);
}

void ChapterFolderTest::numbersAsWideAsTheCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("two") << 2 << "01 - T.mp3"
                         << "02 - T.mp3";
    QTest::newRow("twelve") << 12 << "01 - T.mp3"
                            << "12 - T.mp3";
    QTest::newRow("ninety-nine") << 99 << "01 - T.mp3"
                                 << "99 - T.mp3";
    // The count sets the width for all names at once: with 100 chapters the first is already
    // "001", not "01".
    QTest::newRow("a hundred") << 100 << "001 - T.mp3"
                               << "100 - T.mp3";
    QTest::newRow("three hundred") << 300 << "001 - T.mp3"
                                   << "300 - T.mp3";
}

void ChapterFolderTest::numbersAsWideAsTheCount()
{
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // All titles are equal, so only the number can tell the names apart or put them in order.
    const QStringList Names = ChapterFileNames(QStringList(count, "T"));
    QCOMPARE(Names.size(), count);
    QCOMPARE(Names.first(), first);
    QCOMPARE(Names.last(), last);
    // Sorted by name is sorted by number.
    QStringList Sorted = Names;
    // Without leading zeros "10 - T.mp3" would sort before "2 - T.mp3", and players that go by
    // name would play the chapters out of order.
    Sorted.sort();
    QCOMPARE(Sorted, Names);
}

void ChapterFolderTest::hostileNamesHoldOnDisk_data()
{
    QTest::addColumn<bool>("fat");
    QTest::newRow("plain folder") << false;
    QTest::newRow("FAT through FUSE") << true;
}

// Every title of one hostile video at once: each name must be one the
// folder takes and gives back as it is, within the limits, and no two may
// meet, as the folder compares names.
void ChapterFolderTest::hostileNamesHoldOnDisk()
{
    QFETCH(bool, fat);
    const TestFolder Folder(fat);
    if (!Folder.Ready())
        QSKIP(qPrintable("no FAT file system here: " + Folder.Stick->MountError()));
    // The titles are chosen to meet one another: three differ only in case, two shrink to nothing,
    // and the two of 400 letters are cut to the same length and differ only in case. The number in
    // front has to keep them apart.
    const QStringList Titles = {
        "Intro",
        "INTRO",
        "intro",
        "",
        "...",
        "AC/DC\\live",
        "a?b*c:d<e>f|g\"h",
        "\u202Eevil\u2066x",
        "tab\there\nnewline\x01\x7f\u0085",
        QString("lone") + QChar(0xD800) + "surrogates" + QChar(0xDC80),
        "trailing dot.",
        "trailing blank ",
        " CON",
        "nul",
        QString(400, 'x'),
        QString(400, 'X'),
        QString(200, QChar(0xE9)),
        QString("\U0001F3B8").repeated(100),
        QString(300, QChar(0x4E2D)), // three bytes each
        QString(250, 'a') + "q\u0301",
    };
    const QStringList Names = ChapterFileNames(Titles);
    QCOMPARE(Names.size(), Titles.size());
    // Names are compared without case, as FAT does. A set drops duplicates, so it ends up smaller
    // than the list if two names meet.
    QSet<QString> Folded;
    for (const QString &Name : Names) {
        QVERIFY2(NameForSystem(Name).size() <= 255, qPrintable(Name));
        // FAT counts a long name in UTF-16 units, which is what QString::size() gives, so this
        // limit is checked besides the one in bytes.
        QVERIFY2(Name.size() <= 255, qPrintable(Name));
        QVERIFY2(!CarriesRawBytes(Name), qPrintable(Name));
        // The code that makes names and the code that recognises them must agree on every title,
        // also where the name is only a number.
        QVERIFY2(IsChapterFileName(Name), qPrintable(Name));
        Folded.insert(Name.toCaseFolded());
    }
    QCOMPARE(Folded.size(), Names.size());

    // fusefat takes no name beyond ASCII at all (FAT itself stores names in
    // UTF-16): there the names of the titles in ASCII are tried.
    QStringList Expected;
    // The UTF-8 and Latin-1 forms are equal only for pure ASCII: an accented letter is two bytes
    // in the one and a single byte in the other.
    for (const QString &Name : Names)
        if (!fat || NameForSystem(Name) == Name.toLatin1())
            Expected << Name;
    // The files all stay until the end, so each new name is tried against those before it by the
    // file system's own rules.
    for (const QString &Name : Expected)
        QVERIFY2(CreateNew(Folder.Path() + "/" + Name), qPrintable(Name));
    // Listing order need not be creation order, so both lists are sorted. The comparison is exact
    // and also catches a name the file system took but stored differently.
    QStringList Listed = EntriesOf(Folder.Path());
    Listed.sort();
    Expected.sort();
    QCOMPARE(Listed, Expected);
}

// ---- The part folder

void ChapterFolderTest::partFolderIsHiddenHeldAndOurs()
{
    QTemporaryDir Dir;
    QString Path;
    {
        // Both live at once in the same folder, so the second has to find a name of its own. The
        // inner braces end their lives before the checks further down.
        const auto First = PartFolder::Create(Dir.path());
        const auto Second = PartFolder::Create(Dir.path());
        QVERIFY(First && Second);
        Path = First->Path();
        QCOMPARE_NE(Path, Second->Path());
        const QFileInfo Info(Path);
        // The part folder is made directly in the folder asked for, not in a temporary place, so
        // that it can get its final name by a rename, which works only within one file system.
        QCOMPARE(Info.absolutePath(), QDir(Dir.path()).absolutePath());
        QVERIFY(Info.fileName().startsWith('.'));
        QVERIFY(IsPartFolderName(Info.fileName()));
        // The names of part files and part folders have to be told apart, since each kind is
        // removed in its own way.
        QVERIFY(!IsPartFileName(Info.fileName()));
        QVERIFY(Info.isDir() && !Info.isSymLink());
        // The lock lasts as long as the object. It is how a sweep tells a folder in use from one
        // left behind.
        QVERIFY(!LockIsFree(Path));
        // The mark is an extended attribute, which not every file system keeps, so it is looked
        // for only where it can be. Its length is 4, that of the "part" which the sweep test
        // writes.
        if (KeepsMarks(Dir.path())) {
            char Value[8] = {};
            QCOMPARE(::getxattr(QFile::encodeName(Path).constData(), "user.tunelift", Value,
                                sizeof Value),
                     ssize_t(4));
        }
    }
    // Going out of scope removed both folders without a call to Discard.
    QVERIFY(!NameTaken(Path));
    QCOMPARE(EverythingIn(Dir.path()), QStringList());

    // A failure tells which folder was asked for and the system's own text for the error, here
    // that of a folder that does not exist.
    PartFileFailure Why;
    QVERIFY(!PartFolder::Create(Dir.filePath("gone"), &Why));
    QCOMPARE(Why.Folder, Dir.filePath("gone"));
    QCOMPARE(Why.Reason, qt_error_string(ENOENT));
}

void ChapterFolderTest::addFileMakesOnlyNewFilesInside()
{
    QTemporaryDir Dir, Outside;
    auto Part = PartFolder::Create(Dir.path());
    QVERIFY(Part);
    const QByteArray Sound = ReadAll(TinyMp3());
    QVERIFY(!Sound.isEmpty());
    QVERIFY(AddTo(*Part, "01 - Opening.mp3", Sound));
    const auto Second = Part->AddFile("02 - Encore.mp3");
    // Indexes count from 0 in the order of adding. This second file is left empty on purpose, for
    // the checks of size and content below.
    QCOMPARE(Second, std::optional<int>(1));
    QCOMPARE(Part->FileNames(), QStringList({"01 - Opening.mp3", "02 - Encore.mp3"}));
    QCOMPARE(Part->FilePath(0), Part->Path() + "/01 - Opening.mp3");
    QCOMPARE(ReadAll(Part->FilePath(0)), Sound);
    QCOMPARE(Part->Size(0), std::optional<qint64>(Sound.size()));
    QCOMPARE(Part->Size(1), std::optional<qint64>(0));
    // Check hands the start of the file to this test and passes on its answer: file 0 has enough
    // bytes, while the empty file 1 has none.
    const auto HoldsSound = [](const QByteArray &Head) { return Head.size() > 100; };
    QVERIFY(Part->Check(0, HoldsSound));
    QVERIFY(!Part->Check(1, HoldsSound));
    // An index past the last file gives -1, which system calls refuse as a descriptor.
    QCOMPARE(Part->Descriptor(2), -1);

    // Never a name that is there, never through a link, never outside.
    const QString Elsewhere = Outside.filePath("theirs.mp3");
    QVERIFY(WriteFile(Elsewhere, "theirs"));
    QVERIFY(QFile::link(Elsewhere, Part->Path() + "/03.mp3"));
    QString Why;
    for (const char *Name : {"01 - Opening.mp3", "03.mp3", "../escaped.mp3", "..", ""}) {
        // Cleared each time, so that a reason left from the name before cannot pass for this
        // one's.
        Why.clear();
        QVERIFY2(!Part->AddFile(Name, &Why), qPrintable(Name));
        QVERIFY2(!Why.isEmpty(), qPrintable(Name));
    }
    QCOMPARE(ReadAll(Elsewhere), QByteArray("theirs"));
    QCOMPARE(ReadAll(Part->FilePath(0)), Sound);
    QVERIFY(!NameTaken(Dir.filePath("escaped.mp3")));
    // The refused names left no entries behind, so the indexes given out earlier still mean the
    // same files.
    QCOMPARE(Part->FileNames().size(), 2);

    // Written through its descriptor, a file lands in our folder even once
    // the folder's name is somebody else's.
    const QString Moved = Dir.filePath("moved away");
    // The folder is renamed behind the object's back. Path() goes on giving the old name, and that
    // is where the next step puts a stranger's folder.
    QVERIFY(
        ::rename(QFile::encodeName(Part->Path()).constData(), QFile::encodeName(Moved).constData())
        == 0);
    QVERIFY(QDir().mkdir(Part->Path()));
    // The new file turns up in the moved folder, so AddFile works from the folder it holds open
    // and does not look the path up again.
    QVERIFY(Part->AddFile("04.mp3"));
    QVERIFY(QFileInfo::exists(Moved + "/04.mp3"));
    QCOMPARE(EverythingIn(Part->Path()), QStringList());
}

void ChapterFolderTest::discardLeavesNothing()
{
    QTemporaryDir Dir;
    // A finished MP3 beside the part folders, to show that removing them touches nothing else.
    QVERIFY(WriteFile(Dir.filePath("concert.mp3"), "kept"));
    {
        auto Dropped = PartFolder::Create(Dir.path());
        QVERIFY(Dropped);
        QVERIFY(AddTo(*Dropped, "01 - A.mp3", "sound"));
        QVERIFY(AddTo(*Dropped, "02 - B.mp3", "sound"));
    }
    auto Part = PartFolder::Create(Dir.path());
    QVERIFY(Part);
    QVERIFY(AddTo(*Part, "01 - A.mp3", "sound"));
    // A second call has to do nothing, because a discarded object still runs its destructor later.
    Part->Discard();
    Part->Discard();
    QCOMPARE(Part->Path(), QString());
    QCOMPARE(Part->PublishAs(Dir.filePath("late")), PublishResult::Failed);
    QVERIFY(!NameTaken(Dir.filePath("late")));

    // A slot given a new part folder lets go of the old one.
    std::optional<PartFolder> Slot = PartFolder::Create(Dir.path());
    // Assigning over a part folder must remove the old one from disk. Otherwise it would lie
    // there, hidden, with no object left to clean it up.
    QVERIFY(Slot);
    QVERIFY(AddTo(*Slot, "01.mp3", "sound"));
    Slot = PartFolder::Create(Dir.path());
    QVERIFY(Slot);
    // Hidden entries are listed too, and the part folder's leading dot sorts before "concert.mp3".
    QCOMPARE(EverythingIn(Dir.path()),
             QStringList({QFileInfo(Slot->Path()).fileName(), "concert.mp3"}));
    Slot.reset();
    QCOMPARE(EverythingIn(Dir.path()), QStringList({"concert.mp3"}));
    QCOMPARE(ReadAll(Dir.filePath("concert.mp3")), QByteArray("kept"));
}

void ChapterFolderTest::publishNeverReplaces_data()
{
    // fusefat has no RENAME_NOREPLACE (and loses a folder's files when it
    // renames it): there the folder is made anew and filled.
    QTest::addColumn<bool>("fat");
    QTest::addColumn<Occupant>("occupant");
    QTest::addColumn<PublishResult>("expected");
    // The empty folder matters most: a plain rename() silently replaces an empty directory, so
    // only a move that refuses to replace gives Taken there.
    const std::tuple<const char *, Occupant, PublishResult> Cases[] = {
        {"free name", Occupant::Nothing, PublishResult::Moved},
        {"empty folder there", Occupant::EmptyFolder, PublishResult::Taken},
        {"chapter folder there", Occupant::ChapterFolder, PublishResult::Taken},
        {"user's folder there", Occupant::UsersFolder, PublishResult::Taken},
        {"file there", Occupant::File, PublishResult::Taken},
        {"dangling link there", Occupant::DanglingLink, PublishResult::Taken},
        {"link to a folder there", Occupant::LinkToChapterFolder, PublishResult::Taken},
    };
    // Seven cases on two file systems make 14 rows. FAT has no symbolic links, so its link rows
    // are skipped once Occupy fails.
    for (const bool Fat : {false, true})
        for (const auto &[Name, Kind, Expected] : Cases)
            QTest::addRow("%s: %s", Fat ? "FAT through FUSE" : "plain", Name)
                << Fat << Kind << Expected;
}

void ChapterFolderTest::publishNeverReplaces()
{
    QFETCH(bool, fat);
    QFETCH(Occupant, occupant);
    QFETCH(PublishResult, expected);
    const TestFolder Folder(fat);
    if (!Folder.Ready())
        QSKIP(qPrintable("no FAT file system here: " + Folder.Stick->MountError()));
    const QString Dir = Folder.Path();
    const QString Target = Dir + "/concert";
    const QString Spare = Dir + "/elsewhere";
    auto Part = PartFolder::Create(Dir);
    QVERIFY(Part);
    QVERIFY(AddTo(*Part, "01 - Ours.mp3", "our sound"));
    QVERIFY(AddTo(*Part, "02 - Also.mp3", "more sound"));
    // Copied now, because Path() is empty once the folder is published.
    const QString PartPath = Part->Path();
    // It appeared after the name was chosen, just before the move.
    if (!Occupy(Target, occupant, Spare))
        QSKIP("no such thing on this file system");
    const QString Before = Describe(Target);
    // The spare path is described as well, since a publish that followed the link would do its
    // damage there and leave Target looking the same.
    const QString SpareBefore = Describe(Spare);

    QCOMPARE(Part->PublishAs(Target), expected);
    QCOMPARE(Describe(Spare), SpareBefore);
    if (expected == PublishResult::Moved) {
        QCOMPARE(ReadAll(Target + "/01 - Ours.mp3"), QByteArray("our sound"));
        QCOMPARE(ReadAll(Target + "/02 - Also.mp3"), QByteArray("more sound"));
        QCOMPARE(Part->Path(), QString());
        // Published means let go: a lock kept on the finished folder would make it look as if it
        // were still being written.
        QVERIFY(LockIsFree(Target));
        // The destructor runs after the move and must find nothing to remove. If it still held the
        // old state, it could take the published files away.
        Part.reset();
        QCOMPARE(EverythingIn(Target), QStringList({"01 - Ours.mp3", "02 - Also.mp3"}));
        QStringList Around = {"concert"};
        if (NameTaken(Spare))
            Around << "elsewhere";
        QCOMPARE(EverythingIn(Dir), Around);
    } else {
        // After Taken the part folder is whole and still locked, so the caller can try the next
        // name with the same object.
        QCOMPARE(Describe(Target), Before);
        QCOMPARE(ReadAll(PartPath + "/01 - Ours.mp3"), QByteArray("our sound"));
        QVERIFY(!LockIsFree(PartPath));
    }
}

void ChapterFolderTest::replaceSwapsOnlyOurFolder_data()
{
    QTest::addColumn<Occupant>("occupant");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("nothing there") << Occupant::Nothing << true;
    QTest::newRow("an earlier chapter folder") << Occupant::ChapterFolder << true;
    // Damage does not make it a stranger's: its names and kinds of file still show it as ours, so
    // it may be replaced.
    QTest::newRow("a damaged earlier one") << Occupant::DamagedChapterFolder << true;
    QTest::newRow("a user's folder") << Occupant::UsersFolder << false;
    QTest::newRow("an empty folder") << Occupant::EmptyFolder << false;
    QTest::newRow("a file") << Occupant::File << false;
    QTest::newRow("a dangling link") << Occupant::DanglingLink << false;
    QTest::newRow("a link to a chapter folder") << Occupant::LinkToChapterFolder << false;
}

// The old folder goes only as the new one takes its place, and only one of
// ours: a user's notes, a link and the folder behind it stay as they were.
void ChapterFolderTest::replaceSwapsOnlyOurFolder()
{
    QFETCH(Occupant, occupant);
    QFETCH(bool, replaced);
    QTemporaryDir Dir;
    const QString Target = Dir.filePath("concert");
    const QString Spare = Dir.filePath("elsewhere");
    QVERIFY(Occupy(Target, occupant, Spare));
    const QString Before = Describe(Target);
    const QString SpareBefore = Describe(Spare);
    // Listed before the part folder is made, so its hidden name is not in the list and has to be
    // gone again at the end.
    const QStringList Around = EverythingIn(Dir.path());
    auto Part = PartFolder::Create(Dir.path());
    QVERIFY(Part);
    QVERIFY(AddTo(*Part, "01 - New.mp3", "new sound"));
    const QString PartPath = Part->Path();

    const PublishResult Result = Part->ReplaceAs(Target);
    QCOMPARE(Describe(Spare), SpareBefore);
    if (replaced) {
        QCOMPARE(Result, PublishResult::Moved);
        // The folder is swapped as a whole, not merged: "01 - Opening.mp3" and "02 - Encore.mp3"
        // of the old one must not turn up among the new chapters.
        QCOMPARE(EverythingIn(Target), QStringList({"01 - New.mp3"}));
        QCOMPARE(ReadAll(Target + "/01 - New.mp3"), QByteArray("new sound"));
        QCOMPARE(Part->Path(), QString());
        // Nothing of the old one is left, hidden or not.
        QStringList Now = Around;
        // "concert" is missing from the earlier list only in the row where nothing was there. It
        // is appended at the end, hence the sort.
        if (!Now.contains("concert"))
            Now << "concert";
        Now.sort();
        QCOMPARE(EverythingIn(Dir.path()), Now);
    } else {
        // Any result but Moved will do here. What counts is that the occupant is unchanged and the
        // new chapters are still held.
        QCOMPARE_NE(Result, PublishResult::Moved);
        QCOMPARE(Describe(Target), Before);
        QCOMPARE(ReadAll(PartPath + "/01 - New.mp3"), QByteArray("new sound"));
        QVERIFY(!LockIsFree(PartPath));
    }
}

void ChapterFolderTest::isChapterFolder_data()
{
    // "ours" is the answer without a look at whether the files are whole, "whole" the answer with
    // it. The second is never true without the first.
    QTest::addColumn<Occupant>("occupant");
    QTest::addColumn<bool>("ours");
    QTest::addColumn<bool>("whole");
    QTest::newRow("whole chapter folder") << Occupant::ChapterFolder << true << true;
    QTest::newRow("damaged chapter folder") << Occupant::DamagedChapterFolder << true << false;
    QTest::newRow("user's folder") << Occupant::UsersFolder << false << false;
    // A folder with no chapter in it has nothing to show that it is ours, so it is left to its
    // owner.
    QTest::newRow("empty folder") << Occupant::EmptyFolder << false << false;
    QTest::newRow("file") << Occupant::File << false << false;
    QTest::newRow("link to a chapter folder") << Occupant::LinkToChapterFolder << false << false;
    QTest::newRow("nothing") << Occupant::Nothing << false << false;
}

void ChapterFolderTest::isChapterFolder()
{
    QFETCH(Occupant, occupant);
    QFETCH(bool, ours);
    QFETCH(bool, whole);
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("concert");
    QVERIFY(Occupy(Path, occupant, Dir.filePath("elsewhere")));
    // The two calls differ only for the damaged folder: its files have the right names but half
    // their bytes, so it passes the first and fails the second.
    QCOMPARE(IsChapterFolder(Path, false), ours);
    QCOMPARE(IsChapterFolder(Path, true), whole);
}

// ---- The sweep

// A killed run's folder is marked and held by nobody; a living run's is
// held; a user's folder named like one carries no mark.
void ChapterFolderTest::sweepRemovesOnlyOrphanedFolders()
{
    QTemporaryDir Dir, Outside;
    if (!KeepsMarks(Dir.path()))
        QSKIP("no extended attributes here: part folders cannot be marked, nor swept");
    // Built by hand, since a PartFolder would hold the lock and clean up after itself. The mark is
    // four bytes without a closing zero, and an empty result means a step failed.
    const auto MakeOrphan = [&] {
        const QString Path = Dir.filePath(NewPartFolderName());
        const bool Made = QDir().mkdir(Path)
            && ::setxattr(QFile::encodeName(Path).constData(), "user.tunelift", "part", 4, 0) == 0
            && WriteFile(Path + "/01 - A.mp3", "half a chapter");
        return Made ? Path : QString();
    };
    const QString Orphan = MakeOrphan();
    QVERIFY(!Orphan.isEmpty());

    // Stays alive across the sweep. It has the name and the mark of an orphan, and its lock alone
    // spares it.
    auto Held = PartFolder::Create(Dir.path());
    QVERIFY(Held);
    QVERIFY(AddTo(*Held, "01 - Held.mp3", "being written"));

    // The name fits and nobody holds a lock, so only the missing mark protects this folder.
    const QString Users = Dir.filePath(NewPartFolderName());
    QVERIFY(WriteFile(Users + "/01 - Mine.mp3", "user's"));

    // An orphan with a link inside to a file elsewhere: the link is not
    // followed, and the folder stays for what is left in it.
    const QString Theirs = Outside.filePath("theirs.mp3");
    QVERIFY(WriteFile(Theirs, "theirs"));
    const QString WithLink = MakeOrphan();
    QVERIFY(!WithLink.isEmpty());
    QVERIFY(QFile::link(Theirs, WithLink + "/02.mp3"));

    // A link named like a part folder, to an orphan elsewhere.
    const QString OutsideOrphan = Outside.filePath(NewPartFolderName());
    // Marked and unlocked like a real orphan, so if the sweep went through the link it would have
    // every reason to empty this folder.
    QVERIFY(QDir().mkdir(OutsideOrphan));
    QVERIFY(::setxattr(QFile::encodeName(OutsideOrphan).constData(), "user.tunelift", "part", 4, 0)
            == 0);
    QVERIFY(WriteFile(OutsideOrphan + "/01.mp3", "elsewhere"));
    const QString Link = Dir.filePath(NewPartFolderName());
    QVERIFY(QFile::link(OutsideOrphan, Link));

    // Only the first orphan counts. The one with the link loses its chapter file but is still
    // there, so it is not among the removed.
    QCOMPARE(SweepOrphanedParts(Dir.path()), 1);
    QVERIFY(!NameTaken(Orphan));
    QCOMPARE(ReadAll(Held->FilePath(0)), QByteArray("being written"));
    QCOMPARE(ReadAll(Users + "/01 - Mine.mp3"), QByteArray("user's"));
    QCOMPARE(EverythingIn(WithLink), QStringList({"02.mp3"}));
    QCOMPARE(ReadAll(Theirs), QByteArray("theirs"));
    QVERIFY(QFileInfo(Link).isSymLink());
    QCOMPARE(ReadAll(OutsideOrphan + "/01.mp3"), QByteArray("elsewhere"));
}

// ---- Names in row order

void ChapterFolderTest::namingFolderRows_data()
{
    // "name" is where the row ends up, and "oldKept" tells whether what was at "concert" must be
    // unchanged. It is false for a free name too, since the new folder then appears there.
    QTest::addColumn<OutputChoices::Existing>("rule");
    QTest::addColumn<Occupant>("occupant");
    QTest::addColumn<OutputNaming::Verdict>("verdict");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("oldKept");

    using E = OutputChoices::Existing;
    using V = OutputNaming::Verdict;
    QTest::newRow("number: free") << E::Number << Occupant::Nothing << V::Published << "concert"
                                  << false;
    QTest::newRow("number: beside an earlier folder")
        << E::Number << Occupant::ChapterFolder << V::Published << "concert(1)" << true;
    QTest::newRow("number: beside a file")
        << E::Number << Occupant::File << V::Published << "concert(1)" << true;
    // Nothing is written in this case: the row's result is the earlier folder itself, and the new
    // part folder is dropped.
    QTest::newRow("skip: a whole earlier folder stays")
        << E::Skip << Occupant::ChapterFolder << V::LeftAsItWas << "concert" << true;
    // A damaged folder is not good enough to skip for, yet this rule may not replace it either, so
    // the new one gets a number.
    QTest::newRow("skip: past a damaged one")
        << E::Skip << Occupant::DamagedChapterFolder << V::Published << "concert(1)" << true;
    QTest::newRow("skip: past a user's folder")
        << E::Skip << Occupant::UsersFolder << V::Published << "concert(1)" << true;
    QTest::newRow("replace: an earlier folder")
        << E::Replace << Occupant::ChapterFolder << V::Published << "concert" << false;
    QTest::newRow("replace: a damaged earlier folder")
        << E::Replace << Occupant::DamagedChapterFolder << V::Published << "concert" << false;
    // The rule to replace covers only folders of ours. For anything else it falls back to
    // numbering, as in the rows after this one.
    QTest::newRow("replace: past a user's folder")
        << E::Replace << Occupant::UsersFolder << V::Published << "concert(1)" << true;
    QTest::newRow("replace: past a link to an earlier folder")
        << E::Replace << Occupant::LinkToChapterFolder << V::Published << "concert(1)" << true;
    QTest::newRow("replace: past a file")
        << E::Replace << Occupant::File << V::Published << "concert(1)" << true;
}

void ChapterFolderTest::namingFolderRows()
{
    QFETCH(OutputChoices::Existing, rule);
    QFETCH(Occupant, occupant);
    QFETCH(OutputNaming::Verdict, verdict);
    QFETCH(QString, name);
    QFETCH(bool, oldKept);
    QTemporaryDir In, Out;
    const QString Source = Touch(In.filePath("concert.mp4"));
    const QString Old = Out.filePath("concert");
    const QString Spare = Out.filePath("elsewhere");
    QVERIFY(Occupy(Old, occupant, Spare));
    const QString Before = Describe(Old);
    const QString SpareBefore = Describe(Spare);

    OutputNaming Naming;
    // Begin sets up the rows and comes first. SetMakesFolder then marks row 0, whose name would
    // otherwise be "concert.mp3" and not "concert".
    Naming.Begin({{Source, Out.path()}}, rule);
    Naming.SetMakesFolder(0);
    auto Part = PartFolder::Create(Out.path());
    QVERIFY(Part);
    QVERIFY(AddTo(*Part, "01 - New.mp3", "new sound"));
    const OutputNaming::Result Named = Naming.Publish(0, *Part, {});

    QCOMPARE(Named.What, verdict);
    // For a row that makes a folder, Mp3 holds the folder's path.
    QCOMPARE(Named.Mp3, Out.filePath(name));
    QCOMPARE(Describe(Spare), SpareBefore);
    if (oldKept)
        QCOMPARE(Describe(Old), Before);
    if (verdict == OutputNaming::Verdict::Published)
        QCOMPARE(ReadAll(Named.Mp3 + "/01 - New.mp3"), QByteArray("new sound"));
    // No part folder is left behind, whatever became of it.
    for (const QString &Entry : EverythingIn(Out.path()))
        QVERIFY2(!IsPartFolderName(Entry), qPrintable(Entry));
    // What this batch made or left is never skipped for nor replaced again.
    QCOMPARE_NE(Naming.FreeTarget(0, {}), Named.Mp3);
}

// A folder row and an MP3 row of one stem meet only where the names are
// equal: "concert/" and "concert.mp3" both get their plain names, while a
// video "a.mp3.mp4" making a folder aims at the very name "a.mp3".
void ChapterFolderTest::folderAndMp3RowsOfOneStem()
{
    QTemporaryDir In, Out;
    // Rows 0 and 1 share the stem "concert". Row 2 loses only its last suffix and has the stem
    // "a.mp3", which is the very file name row 3 wants.
    const QList<BatchItem> Items = {{Touch(In.filePath("concert.mp4")), Out.path()},
                                    {Touch(In.filePath("concert.avi")), Out.path()},
                                    {Touch(In.filePath("a.mp3.mp4")), Out.path()},
                                    {Touch(In.filePath("a.mp4")), Out.path()}};
    OutputNaming Naming;
    Naming.Begin(Items, OutputChoices::Existing::Number);
    // Until it is told otherwise, a row makes an MP3.
    QCOMPARE(Naming.FreeTarget(0, {}), Out.filePath("concert.mp3"));
    Naming.SetMakesFolder(0);
    Naming.SetMakesFolder(2);
    const QString Folder = Naming.FreeTarget(0, {});
    QCOMPARE(Folder, Out.filePath("concert"));
    // The second argument gives the names other rows are to get, by row number. Row 0 has
    // "concert", which is not "concert.mp3", so row 1 needs no number.
    QCOMPARE(Naming.FreeTarget(1, {{0, Folder}}), Out.filePath("concert.mp3"));
    QVERIFY(!Naming.AboveMayTakePlainName(1, {0}));
    // Nothing is on disk yet, so the number comes only from the name planned for row 2: its folder
    // takes "a.mp3" and row 3 moves on to "a(1).mp3".
    QCOMPARE(Naming.FreeTarget(3, {{2, Naming.FreeTarget(2, {})}}), Out.filePath("a(1).mp3"));
    QVERIFY(Naming.AboveMayTakePlainName(3, {2}));

    auto Chapters = PartFolder::Create(Out.path());
    QVERIFY(Chapters);
    QVERIFY(AddTo(*Chapters, "01 - A.mp3", "sound"));
    QCOMPARE(Naming.Publish(0, *Chapters, {}).Mp3, Out.filePath("concert"));
    // The MP3 row publishes a single part file through the same Publish, and finds "concert"
    // already there as a folder without being pushed aside by it.
    auto Mp3 = PartFile::Create(Out.path());
    QVERIFY(Mp3);
    QCOMPARE(Naming.Publish(1, *Mp3, {}).Mp3, Out.filePath("concert.mp3"));
    QCOMPARE(EverythingIn(Out.path()), QStringList({"concert", "concert.mp3"}));
}

// fusefat refuses a '?' in a name: the folder gets the name it takes, as
// an MP3 would.
void ChapterFolderTest::refusedFolderNameIsFitted()
{
    FatFolder Stick(FatFolder::Driver::Fuse);
    if (!Stick.IsMounted())
        QSKIP(qPrintable("no FAT file system through FUSE here: " + Stick.MountError()));
    QTemporaryDir In;
    // The source lies in an ordinary temporary folder, because the stick could not hold a file
    // with this name.
    const QString Source = Touch(In.filePath("live?.mp4"));
    OutputNaming Naming;
    Naming.Begin({{Source, Stick.Path()}}, OutputChoices::Existing::Number);
    Naming.SetMakesFolder(0);
    auto Part = PartFolder::Create(Stick.Path());
    QVERIFY(Part);
    QVERIFY(AddTo(*Part, "01 - A.mp3", "sound"));
    // Row 0 aims at "live?", which the driver refuses, and ends up at "live_", with the underscore
    // in place of the question mark.
    const OutputNaming::Result Named = Naming.Publish(0, *Part, {});
    QCOMPARE(Named.What, OutputNaming::Verdict::Published);
    QCOMPARE(Named.Mp3, Stick.FilePath("live_"));
    QCOMPARE(ReadAll(Named.Mp3 + "/01 - A.mp3"), QByteArray("sound"));
    // The refused attempt leaves nothing beside the finished folder, neither a half-made one nor
    // the hidden part folder.
    QCOMPARE(EverythingIn(Stick.Path()), QStringList({"live_"}));
}

// Runs without a GUI, so no display is needed. The .moc file is included after it because a class
// with Q_OBJECT in a .cpp file has no header for moc's output to go with, and would not link
// without it.
QTEST_GUILESS_MAIN(ChapterFolderTest)

#include "tst_chapterfolder.moc"
