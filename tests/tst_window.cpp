// The window as built, busy mode and the progress panel, the source list,
// the output folder and target names.

#include "playback.h"
#include "support.h"
#include "windowtexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

// Drives the real main window through Qt Test and compares its widgets, state and recorded dialogs
// with exact expected values. The tests that need a window build their own Fixture, so rows,
// selection and output folder start fresh for each test and each data row. Files go in through the
// fixture's Add, actions through button clicks or direct calls on the form, and results are read
// back from the widgets, State() and UserDialogs. The override cursor belongs to the application
// rather than to a window, so cleanup() checks it between tests.
class WindowTest : public QObject
{
    Q_OBJECT

    struct Fixture : WindowFixture {
        // Waits for the window to be exposed first, because the visibility and geometry checks in
        // the tests need a window that is really on screen.
        Fixture() { QVERIFY(QTest::qWaitForWindowExposed(&Form)); }
    };

private slots:
    void cleanup();
    void windowAsBuilt();
    void initialState();
    void openDialogShowsExactlyTheFilterLabels();
    void webLabelFollowsFirstStatusPanel_data();
    void webLabelFollowsFirstStatusPanel();
    void busyAndIdleMode();
    void showProgress_data();
    void showProgress();
    void addAppendsAndSelectsLast();
    void addFromRootFolderKeepsSeparator();
    void cancelledAddChangesNothing();
    void deleteSelectsNeighbour_data();
    void deleteSelectsNeighbour();
    void deleteWithoutSelection();
    void folderPickerOpensAtOutputFolder();
};

// Qt Test calls this after every test function and every data row. An override cursor outlives the
// form that set it, so a SetIdle(false) without its matching restore is caught here.
void WindowTest::cleanup()
{
    QVERIFY(!QApplication::overrideCursor());
}

void WindowTest::windowAsBuilt()
{
    Fixture F;
    TMP4Form &W = F.Form;
    // The version is joined to the title by literal concatenation, so TUNELIFT_VERSION has to be a
    // string literal.
    QCOMPARE(W.windowTitle(), "Tunelift " TUNELIFT_VERSION);
    QCOMPARE(W.size(), QSize(572, 376));
    QCOMPARE(W.font().family(), "Tahoma");
    QVERIFY(!W.windowIcon().isNull());
    QCOMPARE(W.CoolBar->height(), 61);

    const QList<QPair<QToolButton *, QString>> Buttons = {{W.AddToolButton, "Add MP4"},
                                                          {W.DeleteToolButton, "Delete MP4"},
                                                          {W.ConvertToolButton, "Convert to MP3"},
                                                          {W.PlayToolButton, "Play MP3"},
                                                          {W.StopToolButton, "Stop Play"}};
    // Starts at -1 so that a first button at x = 0 still passes. After that each button must lie
    // strictly to the right of the one before, which ties the list order to the order on screen.
    int Left = -1;
    for (const auto &[Button, Caption] : Buttons) {
        QCOMPARE(Button->text(), Caption);
        QCOMPARE(Button->size(), QSize(82, 52));
        QCOMPARE(Button->iconSize(), QSize(32, 32));
        QCOMPARE(Button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!Button->icon().isNull());
        QVERIFY(Button->x() > Left);
        Left = Button->x();
    }
    for (QFrame *Separator : {W.ToolButton3, W.ToolButton5})
        QCOMPARE(Separator->width(), 8);
    QVERIFY(W.DeleteToolButton->x() < W.ToolButton3->x());
    QVERIFY(W.ToolButton3->x() < W.ConvertToolButton->x());
    QVERIFY(W.ConvertToolButton->x() < W.ToolButton5->x());
    QVERIFY(W.ToolButton5->x() < W.PlayToolButton->x());

    QCOMPARE(W.ListView->columnCount(), 2);
    QCOMPARE(W.ListView->horizontalHeaderItem(0)->text(), "MP4 Video");
    QCOMPARE(W.ListView->horizontalHeaderItem(1)->text(), "Output MP3 Audio");
    QCOMPARE(W.ListView->columnWidth(0), 260);
    QCOMPARE(W.ListView->columnWidth(1), 250);
    QVERIFY(W.ListView->showGrid());
    QCOMPARE(W.ListView->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(W.ListView->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(W.ListView->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(W.ListView->verticalHeader()->defaultSectionSize(), 18);
    QVERIFY(W.ListView->y() >= W.CoolBar->geometry().bottom());
    // bottom() is the last pixel row inside the widget, so strictly less means no overlap: with
    // the status bar starting at 376 - 19 = 357, the list may reach row 356 at most.
    QVERIFY(W.ListView->geometry().bottom() < W.StatusBar->y());

    QCOMPARE(W.StatusBar->height(), 19);
    // A status bar flush with the window's lower edge ends at height - 1, which is 375 for a
    // height of 376.
    QCOMPARE(W.StatusBar->geometry().bottom(), W.height() - 1);
    QCOMPARE(W.StatusPanel0->width(), 180);
    QCOMPARE(W.StatusPanel1->width(), 80);
    QCOMPARE(W.StatusPanel2->width(), 50);
    QCOMPARE(W.StatusPanel1->text(), "Freeware");
    QVERIFY(W.StatusPanel1->alignment() & Qt::AlignHCenter);

    QCOMPARE(W.WebPanel->parentWidget(), W.StatusBar);
    QCOMPARE(W.WebPanel->text(), TUNELIFT_WEB_ADDRESS);
    QVERIFY(W.WebPanel->font().underline());
    QCOMPARE(W.WebPanel->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(W.WebPanel->frameShape(), QFrame::NoFrame);

    QVERIFY(W.LogPanel->isHidden());
    QCOMPARE(W.LogPanel->size(), QSize(260, 104)); // grown by the Cancel button's height
    QCOMPARE(W.CancelButton->text(), "Cancel");
    QCOMPARE(W.GroupBox->title(), "Convert");
    QCOMPARE(W.GroupBox->geometry(), QRect(10, 4, 242, 62));
    QCOMPARE(W.MsgPanel->geometry(), QRect(10, 14, 220, 18));
    QCOMPARE(W.ProgressBar->geometry(), QRect(10, 36, 220, 16));
    QCOMPARE(W.ProgressBar->minimum(), 0);
    QCOMPARE(W.ProgressBar->maximum(), 100);
}

// The output folder is empty until files are added, and merely opening the window must not raise a
// message.
void WindowTest::initialState()
{
    Fixture F;
    const TMP4Form &W = F.Form;
    QVERIFY(W.State().OutputDir().isEmpty());
    QVERIFY(!W.State().Busy());
    QCOMPARE(W.ListView->rowCount(), 0);
    QVERIFY(F.UserDialogs.Messages.isEmpty());
}

void WindowTest::openDialogShowsExactlyTheFilterLabels()
{
    QFileDialog Dialog;
    // Has to come before the combo box lookup below: a native dialog has no Qt child widgets to
    // search.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureOpenDialog(Dialog);
    QCOMPARE(Dialog.fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(Dialog.defaultSuffix(), "mp4");

    // "fileTypeCombo" is the object name Qt gives the filter box inside its own dialog. The lookup
    // returns null if no such child exists, hence the check before it is used.
    const auto *Types = Dialog.findChild<QComboBox *>("fileTypeCombo");
    QVERIFY(Types);
    QStringList Shown, Labels;
    for (int I = 0; I < Types->count(); ++I)
        Shown << Types->itemText(I);
    // Qt's file dialog folds repeated blanks ("MPG  Files" shows as "MPG Files");
    // everything else, the upper-case patterns above all, must stay out of sight.
    for (const FileFilter &Filter : SourceFileFilters())
        Labels << Filter.Label.simplified();
    // Comparing whole lists checks the number and order of the filters as well as their wording.
    QCOMPARE(Shown, Labels);
    QCOMPARE(Shown.first(), "All MPEG4 Files");
}

void WindowTest::webLabelFollowsFirstStatusPanel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("as built") << QSize(572, 376);
    QTest::newRow("wide and tall") << QSize(1000, 700);
    // Narrower than the status panels as built, which add up to 180 + 80 + 50 = 310.
    QTest::newRow("narrow") << QSize(300, 200);
}

void WindowTest::webLabelFollowsFirstStatusPanel()
{
    QFETCH(QSize, size);
    Fixture F;
    F.Form.resize(size);
    const QRect Panel = F.Form.StatusPanel0->geometry();
    // The label sits 2 pixels above the panel and is 15 narrower, so a panel 180 wide gives a
    // label 165 wide. The check is retried because the label may be moved only once resize events
    // have been processed.
    QTRY_COMPARE(F.Form.WebPanel->geometry(),
                 QRect(Panel.left(), Panel.top() - 2, Panel.width() - 15, Panel.height()));
    QVERIFY(F.Form.WebPanel->isVisible());
}

void WindowTest::busyAndIdleMode()
{
    Fixture F;
    TMP4Form &W = F.Form;
    const QList<QToolButton *> Buttons = {W.AddToolButton, W.DeleteToolButton, W.ConvertToolButton,
                                          W.PlayToolButton, W.StopToolButton};
    W.MsgPanel->setText("\"a.mp4\" -> \"a.mp3\"");

    W.SetIdle(false);
    for (QToolButton *Button : Buttons)
        QVERIFY(!Button->isEnabled());
    QVERIFY(W.LogPanel->isVisible());
    // The whole program waits, wherever the pointer is over it.
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Entering busy mode must leave the message alone; going idle is what clears it, as checked at
    // the end.
    QCOMPARE(W.MsgPanel->text(), "\"a.mp4\" -> \"a.mp3\"");

    // Qt keeps override cursors on a stack, so pushing one per call would leave a wait cursor
    // behind after the single SetIdle(true).
    W.SetIdle(false); // twice must not need two restores
    W.SetIdle(true);
    for (QToolButton *Button : Buttons)
        QVERIFY(Button->isEnabled());
    QVERIFY(W.LogPanel->isHidden());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(W.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(W.MsgPanel->text().isEmpty());
}

// The panel is 260 x 104 and is centred with integer division: (572 - 260) / 2 = 156 and (376 -
// 104) / 2 = 136. For 601 x 401 the halves 170.5 and 148.5 drop to 170 and 148. A window smaller
// than the panel gives negative offsets, (200 - 260) / 2 = -30 and (60 - 104) / 2 = -22, which are
// not clamped to zero.
void WindowTest::showProgress_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("bar");
    QTest::newRow("as built") << QSize(572, 376) << 40 << QPoint(156, 136) << 40;
    QTest::newRow("odd sizes truncate") << QSize(601, 401) << 0 << QPoint(170, 148) << 0;
    QTest::newRow("maximum") << QSize(572, 376) << 100 << QPoint(156, 136) << 100;
    QTest::newRow("above range keeps bar") << QSize(572, 376) << 101 << QPoint(156, 136) << 25;
    QTest::newRow("below range keeps bar") << QSize(572, 376) << -1 << QPoint(156, 136) << 25;
    QTest::newRow("smaller than the panel") << QSize(200, 60) << 30 << QPoint(-30, -22) << 30;
}

void WindowTest::showProgress()
{
    QFETCH(QSize, size);
    QFETCH(int, value);
    QFETCH(QPoint, position);
    QFETCH(int, bar);
    Fixture F;
    TMP4Form &W = F.Form;
    // A known starting value that no row passes in, so the out-of-range rows can show that 101 and
    // -1 leave the bar untouched instead of being clamped to 100 or 0.
    W.ProgressBar->setValue(25);
    // Below the platform's minimum size the window manager would refuse.
    W.setMinimumSize(1, 1);
    W.resize(size);
    // Resizing may finish asynchronously, and ShowProgress centres on the current size, so the new
    // size must be in place before the call.
    QTRY_COMPARE(W.size(), size);

    W.ShowProgress(value);
    QVERIFY(W.LogPanel->isVisible());
    QCOMPARE(W.LogPanel->pos(), position);
    QCOMPARE(W.ProgressBar->value(), bar);
    // Showing the panel is not busy mode.
    QVERIFY(W.AddToolButton->isEnabled());
    // Going idle is called here without a busy call before it; cleanup() then confirms that the
    // cursor is still in order.
    W.SetIdle(true);
}

void WindowTest::addAppendsAndSelectsLast()
{
    Fixture F;
    // Three different folders, so that the output folder reveals which file it was taken from: the
    // last one.
    F.Add({"/a/one.mp4", "/b/two.avi", "/c/d/three.mov"});
    QCOMPARE(CaptionsOf(F.Form), QStringList({"/a/one.mp4", "/b/two.avi", "/c/d/three.mov"}));
    QCOMPARE(F.Form.SelectedRow(), 2);
    QCOMPARE(F.Form.State().OutputDir(), "/c/d");
    for (int Row = 0; Row < 3; ++Row)
        QVERIFY(F.Form.ResultOf(Row).isEmpty());

    // A path already in the list is appended again as a row of its own, and the output folder
    // moves back to that file's folder.
    F.Add({"/a/one.mp4"});
    QCOMPARE(CaptionsOf(F.Form),
             QStringList({"/a/one.mp4", "/b/two.avi", "/c/d/three.mov", "/a/one.mp4"}));
    QCOMPARE(F.Form.SelectedRow(), 3);
    QCOMPARE(F.Form.State().OutputDir(), "/a");

    // More rows than the list shows: the last is selected where it is, not
    // scrolled into view, and the focus stays where it was.
    QStringList Many;
    for (int Each = 0; Each < 60; ++Each)
        Many << QStringLiteral("/many/%1.mp4").arg(Each);
    F.Add(Many);
    // 4 earlier rows plus 60 new ones make 64, so the last index is 63.
    QCOMPARE(F.Form.SelectedRow(), 63);
    // Proves that the list really overflows; otherwise a scroll position of 0 would say nothing.
    QVERIFY(F.Form.ListView->verticalScrollBar()->maximum() > 0);
    QCOMPARE(F.Form.ListView->verticalScrollBar()->value(), 0);
    QVERIFY(!F.Form.ListView->hasFocus());
}

// For a file directly under the root, cutting the path before its last separator would leave an
// empty string, the same value as having no output folder yet.
void WindowTest::addFromRootFolderKeepsSeparator()
{
    Fixture F;
    F.Add({"/clip.mp4"});
    QCOMPARE(F.Form.State().OutputDir(), "/");
}

void WindowTest::cancelledAddChangesNothing()
{
    Fixture F;
    F.Add({"/a/one.mp4"});
    // An empty list plays the part of a dialog closed without a choice.
    F.Add({});
    QCOMPARE(CaptionsOf(F.Form), QStringList({"/a/one.mp4"}));
    QCOMPARE(F.Form.State().OutputDir(), "/a");
    QCOMPARE(F.Form.SelectedRow(), 0);
}

// The selection moves to the row above the deleted one, but not below 0: deleting row 2 selects 1,
// row 1 selects 0, and row 0 stays at 0, now holding the next file. An emptied list reports -1.
void WindowTest::deleteSelectsNeighbour_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("nowSelected");
    QTest::newRow("first of three") << 3 << 0 << QStringList {"/1.mp4", "/2.mp4"} << 0;
    QTest::newRow("middle of three") << 3 << 1 << QStringList {"/0.mp4", "/2.mp4"} << 0;
    QTest::newRow("last of three") << 3 << 2 << QStringList {"/0.mp4", "/1.mp4"} << 1;
    QTest::newRow("only row") << 1 << 0 << QStringList() << -1;
}

void WindowTest::deleteSelectsNeighbour()
{
    QFETCH(int, rows);
    QFETCH(int, selected);
    QFETCH(QStringList, remaining);
    QFETCH(int, nowSelected);
    Fixture F;
    QStringList Files;
    for (int I = 0; I < rows; ++I)
        Files << QStringLiteral("/%1.mp4").arg(I);
    F.Add(Files);
    // Adding leaves the last row selected, so the row under test has to be chosen explicitly.
    F.Form.ListView->selectRow(selected);

    F.Form.DeleteToolButton->click();
    QCOMPARE(CaptionsOf(F.Form), remaining);
    QCOMPARE(F.Form.SelectedRow(), nowSelected);
    QVERIFY(F.UserDialogs.Messages.isEmpty());
}

void WindowTest::deleteWithoutSelection()
{
    Fixture F;
    F.Add({"/a.mp4", "/b.mp4"});
    // Needed because Add has just selected the last row. Clearing the selection keeps Qt's current
    // cell, so this also checks that deletion goes by the selection.
    F.Form.ListView->clearSelection();

    F.Form.DeleteToolButton->click();
    QCOMPARE(CaptionsOf(F.Form), QStringList({"/a.mp4", "/b.mp4"}));
    QCOMPARE(F.UserDialogs.Messages.size(), 1);
    const auto &Shown = F.UserDialogs.Messages.first();
    QCOMPARE(Shown.Owner, &F.Form);
    QCOMPARE(Shown.Caption, "INFORMATION");
    QCOMPARE(Shown.Text, "Please select one MP4 file.");
    QCOMPARE(Shown.Icon, MessageIcon::Information);
}

void WindowTest::folderPickerOpensAtOutputFolder()
{
    Fixture F;
    F.Add({"/videos/a.mp4"});
    QString Folder = F.Form.State().OutputDir();

    // An answer of nullopt is a cancelled picker: the call returns false and Folder keeps its
    // value.
    F.UserDialogs.FolderAnswers << std::nullopt;
    QVERIFY(!F.Form.BrowseForFolder("Please select a output folder", Folder));
    QCOMPARE(Folder, "/videos");

    F.UserDialogs.FolderAnswers << QString("/music");
    QVERIFY(F.Form.BrowseForFolder("Please select a output folder", Folder));
    QCOMPARE(Folder, "/music");
    // Folder is both the starting point and the result. The second picker also opens at "/videos",
    // since the cancelled call changed nothing and "/music" was stored only after it had been
    // answered.
    QCOMPARE(F.UserDialogs.FolderStarts, QStringList({"/videos", "/videos"}));
}

// Supplies main(), which runs the private slots as tests. The moc include after it is required
// because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
