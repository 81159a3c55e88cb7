// The desktop outside the window, on a message bus of the test's own: a
// stand-in notification server and a stand-in dock listen there as the
// desktop's would.

#include "desktopshell.h"
#include "language.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

namespace {

// The service name also serves as the interface name in signals and in Notify calls.
// FakeNotificationServer repeats it as a literal, because Q_CLASSINFO takes nothing else, so a
// change here has to be made there too.
const QString NotificationService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationPath = QStringLiteral("/org/freedesktop/Notifications");

// A session bus for this test alone. Its own configuration lists no service
// folders, so a notification daemon installed on the machine is never
// started on it in place of the stand-in.
class PrivateBus
{
public:
    // Waiting matters as much as asking: members are destroyed in reverse order, so the daemon is
    // gone before Dir removes the folder holding its socket and configuration.
    ~PrivateBus()
    {
        Daemon.terminate();
        Daemon.waitForFinished();
    }

    // Returns true only once the daemon has printed its address, so a Link can connect straight
    // away. On false, Address stays empty.
    bool Start()
    {
        QFile Config(Dir.filePath(QStringLiteral("bus.conf")));
        if (!Dir.isValid() || !Config.open(QIODevice::WriteOnly))
            return false;
        Config.write(QStringLiteral("<busconfig>\n"
                                    "  <type>session</type>\n"
                                    "  <listen>unix:dir=%1</listen>\n"
                                    "  <auth>EXTERNAL</auth>\n"
                                    "  <policy context='default'>\n"
                                    "    <allow send_destination='*' eavesdrop='true'/>\n"
                                    "    <allow eavesdrop='true'/>\n"
                                    "    <allow own='*'/>\n"
                                    "  </policy>\n"
                                    "</busconfig>\n")
                         .arg(Dir.path())
                         .toUtf8());
        // Closing flushes the buffered text to disk, so the daemon reads a whole file.
        Config.close();
        // Even a test that crashes or is killed takes its bus with it.
        Daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // With --nofork the daemon stays our direct child, which terminate() and the death signal
        // above both depend on. The address comes on its standard output.
        Daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + Config.fileName(),
                      QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        // Output may arrive in pieces, so this loops until a whole line is there. The ten seconds
        // apply to each wait, and a daemon that fails to start or exits early also ends in false.
        while (!Daemon.canReadLine())
            if (!Daemon.waitForReadyRead(10000))
                return false;
        Address = QString::fromUtf8(Daemon.readLine()).trimmed();
        return true;
    }

    QString Address;

private:
    QTemporaryDir Dir;
    QProcess Daemon;
};

// One connection to the private bus, closed when it goes out of scope.
class Link
{
public:
    // Qt keeps connections in a table by name and hands back the existing one for a known name, so
    // two links with equal names would share one connection. Function, data row and role keep them
    // apart, as in "openFolderAction/a closed notice/app". Name must stay declared before Bus,
    // whose initialiser reads it.
    Link(const QString &Address, const QString &Role)
        : Name(QStringLiteral("%1/%2/%3")
                   .arg(QTest::currentTestFunction(), QTest::currentDataTag(), Role))
        , Bus(QDBusConnection::connectToBus(Address, Name))
    { }
    // This only takes the name out of Qt's table. The connection itself closes when the last
    // QDBusConnection referring to it is gone, so objects given a copy of Bus should be declared
    // after the link.
    ~Link() { QDBusConnection::disconnectFromBus(Name); }

    const QString Name;
    QDBusConnection Bus;

    // Returns once the bus has passed on everything sent through this link.
    void Flush() { Bus.call(Ping()); }

    // Returns once this side has handled everything the bus has passed to it
    // so far: the answer to a question asked now comes in behind all of it.
    void Settle()
    {
        // Asked asynchronously so that the event loop runs while waiting: signals and replies
        // already received are delivered to their objects there. The blocking call in Flush()
        // would leave them queued.
        QDBusPendingCallWatcher Answer(Bus.asyncCall(Ping()));
        QSignalSpy Answered(&Answer, &QDBusPendingCallWatcher::finished);
        QVERIFY(Answered.wait());
    }

private:
    // The bus daemon answers GetId itself, so the question works with no service registered and
    // changes nothing.
    static QDBusMessage Ping()
    {
        return QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    }
};

// The signal names no destination, so the bus passes it to whoever subscribed, marked with the
// unique name of the sending link. The flush keeps events in order even when consecutive ones
// leave through different links. A failed QVERIFY returns from this helper only, not from the
// calling test.
void EmitNotificationSignal(Link &From, const QString &Member, const QVariantList &Arguments)
{
    QDBusMessage Signal = QDBusMessage::createSignal(NotificationPath, NotificationService, Member);
    Signal.setArguments(Arguments);
    QVERIFY(From.Bus.send(Signal));
    From.Flush();
}

// Something that happens on the notification server's side of the bus.
struct ServerEvent {
    // Server is the link that owns the notification service's name; Stranger is on the same bus
    // without owning it.
    enum Sender { Server, Stranger };
    Sender From = Server;
    QString Member;
    // An index into FakeNotificationServer::Notices, not an id: the data rows are built before any
    // id exists, and openFolderAction() translates it.
    int Notice = 0; // which of the notices shown, -1 for an id nobody gave out
    QString Action;
};

ServerEvent Invoked(int Notice, const QString &Action = QStringLiteral("open-folder"),
                    ServerEvent::Sender From = ServerEvent::Server)
{
    return {From, QStringLiteral("ActionInvoked"), Notice, Action};
}

ServerEvent Closed(int Notice)
{
    return {ServerEvent::Server, QStringLiteral("NotificationClosed"), Notice, {}};
}

// The second argument of an update arrives still packed as a QDBusArgument, so a plain toMap()
// would not do. If the argument is missing, the result is an empty map.
QVariantMap PropertiesOf(const QDBusMessage &Update)
{
    return qdbus_cast<QVariantMap>(Update.arguments().value(1));
}

} // namespace

// Lets QTest carry the list in a data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<ServerEvent>)

// Stands in for the desktop's notification server and keeps what it was sent.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The fields follow the order of Notify()'s parameters, with the id handed out at the end;
    // Notify() fills them by position.
    struct Shown {
        QString AppName;
        uint ReplacesId;
        QString Icon;
        QString Summary;
        QString Body;
        QStringList Actions;
        QVariantMap Hints;
        int Timeout;
        uint Id;
    };

    explicit FakeNotificationServer(const QStringList &Capabilities)
        : Capabilities(Capabilities)
    { }

    // The object goes up before the name, so a client that finds the service also finds something
    // to call. Taking the name fails while another link holds it, which is why each test drops its
    // server link at its end.
    bool Register(QDBusConnection &Bus)
    {
        return Bus.registerObject(NotificationPath, this, QDBusConnection::ExportAllSlots)
            && Bus.registerService(NotificationService);
    }

    QStringList Capabilities;
    int CapabilityQuestions = 0;
    QList<Shown> Notices;

public slots:
    // Runs in the test's own thread, and therefore only while the test spins the event loop, as
    // QTRY_COMPARE and Settle() do. A client blocking in that thread for the answer would not get
    // it.
    QStringList GetCapabilities()
    {
        ++CapabilityQuestions;
        return Capabilities;
    }

    // Qt derives the D-Bus signature from these parameter types and finds the slot by it, so
    // changing a type makes calls miss it. The id is taken before the notice is stored: the first
    // gets 41, the second 42.
    uint Notify(const QString &AppName, uint ReplacesId, const QString &Icon,
                const QString &Summary, const QString &Body, const QStringList &Actions,
                const QVariantMap &Hints, int Timeout)
    {
        // Not 1, 2, ...: an id mixed up with a count shows.
        const uint Id = 41 + Notices.size();
        Notices << Shown {AppName, ReplacesId, Icon, Summary, Body, Actions, Hints, Timeout, Id};
        return Id;
    }
};

// Stands in for a dock and keeps every launcher-entry update it hears.
class LauncherListener : public QObject
{
    Q_OBJECT

public:
    // The empty service and path match any sender and any object, since a dock doesn't know in
    // advance which programs will report progress.
    bool Listen(Link &On)
    {
        const bool Listening = On.Bus.connect(
            QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
            QStringLiteral("Update"), this, SLOT(Received(QDBusMessage)));
        On.Flush(); // the bus knows to pass updates on before any is sent
        return Listening;
    }

    QList<QDBusMessage> Updates;

public slots:
    // Taking the whole message, not its unpacked arguments, keeps the signature for the tests to
    // check.
    void Received(const QDBusMessage &Update) { Updates << Update; }
};

class ShellTest : public QObject
{
    Q_OBJECT

    PrivateBus Session;
    // The English plural forms ("1 file", "2 files") are the English translation's.
    const Translations English {QString()};

private slots:
    void initTestCase();
    void batchNotice_data();
    void batchNotice();
    void batchNoticeCountsMp3sAlreadyThere();
    void notifies_data();
    void notifies();
    void asksCapabilitiesOnce();
    void noServerNoNotice();
    void openFolderAction_data();
    void openFolderAction();
    void taskbarProgress_data();
    void taskbarProgress();
    void taskbarHidesOnceAndShowsAgain();
    void withoutBus();
};

// QTest runs this first and skips the tests if it fails, so they may rely on Session.Address.
void ShellTest::initTestCase()
{
    QVERIFY2(Session.Start(), "dbus-daemon did not start");
}

// "Conversion failed" needs failures and nothing else to show: 0 converted, 1 failed gives it, but
// 0 converted, 2 failed, 2 cut short counts as finished, and so does an empty batch.
void ShellTest::batchNotice_data()
{
    QTest::addColumn<int>("converted");
    QTest::addColumn<int>("failed");
    QTest::addColumn<int>("cutShort");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");
    const QString Finished = QStringLiteral("Conversion finished");
    const QString Failed = QStringLiteral("Conversion failed");
    QTest::newRow("one converted") << 1 << 0 << 0 << Finished << "1 file converted.";
    QTest::newRow("several converted") << 3 << 0 << 0 << Finished << "3 files converted.";
    QTest::newRow("some failed") << 3 << 1 << 0 << Finished << "3 files converted, 1 failed.";
    QTest::newRow("more failed than converted")
        << 1 << 2 << 0 << Finished << "1 file converted, 2 failed.";
    QTest::newRow("the only file failed")
        << 0 << 1 << 0 << Failed << "The file could not be converted.";
    QTest::newRow("every file failed")
        << 0 << 4 << 0 << Failed << "None of the 4 files could be converted.";
    QTest::newRow("nothing at all") << 0 << 0 << 0 << Finished << "No files were converted.";
    QTest::newRow("cut short counted apart")
        << 3 << 1 << 2 << Finished << "3 files converted, 2 cut short, 1 failed.";
    QTest::newRow("only cut short") << 0 << 0 << 1 << Finished << "1 file cut short.";
    QTest::newRow("cut short and failed")
        << 0 << 2 << 2 << Finished << "2 files cut short, 2 failed.";
}

// MP3s that were there already and were left as they were are counted apart.
void ShellTest::batchNoticeCountsMp3sAlreadyThere()
{
    QCOMPARE(BatchNotice(2, 1, 0, 3).Body, "2 files converted, 3 already there, 1 failed.");
    // The same failure without the two files already there would be "Conversion failed", as in the
    // row "the only file failed".
    QCOMPARE(BatchNotice(0, 1, 0, 2).Summary, "Conversion finished");
    QCOMPARE(BatchNotice(0, 1, 0, 2).Body, "No files were converted, 2 already there, 1 failed.");
}

void ShellTest::batchNotice()
{
    QFETCH(int, converted);
    QFETCH(int, failed);
    QFETCH(int, cutShort);
    const BatchNoticeText Text = BatchNotice(converted, failed, cutShort);
    QTEST(Text.Summary, "summary");
    QTEST(Text.Body, "body");
}

void ShellTest::notifies_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<int>("converted");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QStringList>("actions");
    // Actions travel as a flat list of pairs, a key followed by its label. The key is what
    // ActionInvoked later sends back.
    const QStringList OpenFolder {"open-folder", "Open folder"};
    QTest::newRow("server takes actions")
        << QStringList {"body", "actions"} << 3 << 1 << OpenFolder;
    QTest::newRow("server without actions") << QStringList {"body"} << 3 << 1 << QStringList {};
    QTest::newRow("nothing converted to open")
        << QStringList {"actions"} << 0 << 2 << QStringList {};
}

void ShellTest::notifies()
{
    QFETCH(QStringList, capabilities);
    QFETCH(int, converted);
    QFETCH(int, failed);
    Link App(Session.Address, QStringLiteral("app"));
    Link Server(Session.Address, QStringLiteral("server"));
    FakeNotificationServer Fake(capabilities);
    QVERIFY(Fake.Register(Server.Bus));

    BatchNotifier Notifier(App.Bus);
    Notifier.Notify(converted, failed, QStringLiteral("/music/out"));

    // Notify() does not wait for the server, and both sides need the event loop to exchange
    // question, answer and notice, so the test spins it here.
    QTRY_COMPARE(Fake.Notices.size(), 1);
    const FakeNotificationServer::Shown &Shown = Fake.Notices.first();
    const BatchNoticeText Text = BatchNotice(converted, failed);
    QCOMPARE(Shown.AppName, QStringLiteral("Tunelift"));
    QCOMPARE(Shown.Icon, QStringLiteral("org.tunelift.Tunelift"));
    QCOMPARE(Shown.Summary, Text.Summary);
    QCOMPARE(Shown.Body, Text.Body);
    QTEST(Shown.Actions, "actions");
    QCOMPARE(Shown.Hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.tunelift.Tunelift"));
    // In the notification protocol 0 asks for a new notice instead of replacing one.
    QCOMPARE(Shown.ReplacesId, 0u);
}

void ShellTest::asksCapabilitiesOnce()
{
    Link App(Session.Address, QStringLiteral("app"));
    Link Server(Session.Address, QStringLiteral("server"));
    FakeNotificationServer Fake({QStringLiteral("actions")});
    QVERIFY(Fake.Register(Server.Bus));
    BatchNotifier Notifier(App.Bus);

    // The second comes while the question is still out.
    Notifier.Notify(1, 0, QStringLiteral("/a"));
    Notifier.Notify(2, 0, QStringLiteral("/b"));
    QTRY_COMPARE(Fake.Notices.size(), 2);
    Notifier.Notify(3, 0, QStringLiteral("/c"));
    QTRY_COMPARE(Fake.Notices.size(), 3);

    // Counted after the third notice, so it covers both a question still unanswered and one
    // answered before.
    QCOMPARE(Fake.CapabilityQuestions, 1);
    QCOMPARE(Fake.Notices[0].Body, BatchNotice(1, 0).Body);
    QCOMPARE(Fake.Notices[1].Body, BatchNotice(2, 0).Body);
    QCOMPARE(Fake.Notices[2].Body, BatchNotice(3, 0).Body);
}

void ShellTest::noServerNoNotice()
{
    // Any warning with text fails the test: a desktop without a notification server is to be met
    // in silence.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    Link App(Session.Address, QStringLiteral("app"));
    Link Server(Session.Address, QStringLiteral("server"));
    BatchNotifier Notifier(App.Bus);

    Notifier.Notify(1, 0, QStringLiteral("/lost"));
    App.Settle(); // the bus has answered that nobody is there

    // A server that comes later shows later notices, never the lost one.
    FakeNotificationServer Fake({QStringLiteral("actions")});
    QVERIFY(Fake.Register(Server.Bus));
    Notifier.Notify(2, 0, QStringLiteral("/shown"));
    QTRY_COMPARE(Fake.Notices.size(), 1);
    // The count alone could be met by the lost notice; the body tells which one came.
    QCOMPARE(Fake.Notices.first().Body, BatchNotice(2, 0).Body);
}

void ShellTest::openFolderAction_data()
{
    QTest::addColumn<QList<ServerEvent>>("events");
    QTest::addColumn<QStringList>("opened");
    const QString First = QStringLiteral("/music/first");
    const QString Second = QStringLiteral("/music/second");
    // Pressed in reverse order, so a notifier that remembered only the latest folder, or opened
    // them in order of showing, would be caught.
    QTest::newRow("each notice opens its own folder")
        << QList<ServerEvent> {Invoked(1), Invoked(0)} << QStringList {Second, First};
    QTest::newRow("an id nobody gave out") << QList<ServerEvent> {Invoked(-1)} << QStringList {};
    // Here and in the rows below, a valid press on the second notice follows the one to be
    // ignored. It proves that the notifier was still listening, which an empty list could not.
    QTest::newRow("another action")
        << QList<ServerEvent> {Invoked(0, QStringLiteral("default")), Invoked(1)}
        << QStringList {Second};
    QTest::newRow("another sender")
        << QList<ServerEvent> {Invoked(0, QStringLiteral("open-folder"), ServerEvent::Stranger),
                               Invoked(1)}
        << QStringList {Second};
    QTest::newRow("a closed notice")
        << QList<ServerEvent> {Closed(0), Invoked(0), Invoked(1)} << QStringList {Second};
}

void ShellTest::openFolderAction()
{
    QFETCH(QList<ServerEvent>, events);
    Link App(Session.Address, QStringLiteral("app"));
    Link Server(Session.Address, QStringLiteral("server"));
    Link Stranger(Session.Address, QStringLiteral("stranger"));
    FakeNotificationServer Fake({QStringLiteral("body"), QStringLiteral("actions")});
    QVERIFY(Fake.Register(Server.Bus));
    BatchNotifier Notifier(App.Bus);
    QSignalSpy Opened(&Notifier, &BatchNotifier::OpenFolderRequested);

    Notifier.Notify(2, 0, QStringLiteral("/music/first"));
    Notifier.Notify(1, 1, QStringLiteral("/music/second"));
    QTRY_COMPARE(Fake.Notices.size(), 2);
    // The notifier has heard both ids before anything happens to them.
    Server.Flush();
    // Two stored notices show only that the calls arrived; the replies carrying their ids may
    // still be under way. An event sent now could name an id the notifier doesn't know yet.
    App.Settle();

    for (const ServerEvent &Event : events) {
        // 999 lies outside the ids given out here, 41 and 42.
        const uint Id = Event.Notice < 0 ? 999u : Fake.Notices.at(Event.Notice).Id;
        Link &From = Event.From == ServerEvent::Server ? Server : Stranger;
        // The two signals differ in their second argument: ActionInvoked carries the action key as
        // text, NotificationClosed an unsigned reason. The types must fit, because receivers are
        // matched by signature.
        const QVariant Detail = Event.Member == QLatin1String("ActionInvoked")
            ? QVariant(Event.Action)
            : QVariant(2u);
        EmitNotificationSignal(From, Event.Member, {Id, Detail});
    }
    // Makes an empty result meaningful: whatever the events caused has been handled by now.
    App.Settle();

    QStringList Folders;
    for (const QList<QVariant> &Emitted : Opened)
        Folders << Emitted.first().toString();
    QTEST(Folders, "opened");
}

void ShellTest::taskbarProgress_data()
{
    QTest::addColumn<QList<double>>("shown");
    QTest::addColumn<QList<double>>("sent");
    QTest::newRow("first value") << QList<double> {0.0} << QList<double> {0.0};
    QTest::newRow("less than a percent")
        << QList<double> {0.10, 0.102, 0.104} << QList<double> {0.10};
    QTest::newRow("each whole percent")
        << QList<double> {0.10, 0.11, 0.12} << QList<double> {0.10, 0.11, 0.12};
    QTest::newRow("back down for the next batch")
        << QList<double> {0.9, 0.2} << QList<double> {0.9, 0.2};
    // -0.5 is sent as 0.0 and 1.7 as 1.0; the final 1.0 then equals what the dock already shows,
    // so three calls make two updates.
    QTest::newRow("clamped") << QList<double> {-0.5, 1.7, 1.0} << QList<double> {0.0, 1.0};
}

void ShellTest::taskbarProgress()
{
    QFETCH(QList<double>, shown);
    QFETCH(QList<double>, sent);
    Link App(Session.Address, QStringLiteral("app"));
    Link Dock(Session.Address, QStringLiteral("dock"));
    LauncherListener Listener;
    QVERIFY(Listener.Listen(Dock));

    TaskbarProgress Progress(App.Bus);
    for (double Fraction : shown)
        Progress.Show(Fraction);
    // First the bus takes in every update, then the dock handles all that was passed on. With both
    // steps done the exact count can be compared at once, including updates that should not have
    // been sent.
    App.Flush();
    Dock.Settle();

    // A mismatch ends the test here, which keeps at(I) below within range.
    QCOMPARE(Listener.Updates.size(), sent.size());
    for (int I = 0; I < sent.size(); ++I) {
        const QDBusMessage &Update = Listener.Updates.at(I);
        QCOMPARE(Update.signature(), QStringLiteral("sa{sv}"));
        QCOMPARE(Update.arguments().first().toString(),
                 QStringLiteral("application://org.tunelift.Tunelift.desktop"));
        const QVariantMap Properties = PropertiesOf(Update);
        QCOMPARE(Properties.value(QStringLiteral("progress")).toDouble(), sent.at(I));
        QCOMPARE(Properties.value(QStringLiteral("progress-visible")), QVariant(true));
    }
}

void ShellTest::taskbarHidesOnceAndShowsAgain()
{
    Link App(Session.Address, QStringLiteral("app"));
    Link Dock(Session.Address, QStringLiteral("dock"));
    LauncherListener Listener;
    QVERIFY(Listener.Listen(Dock));

    {
        // The inner scope destroys Progress while App is still connected, so its last update can
        // go out before the flush.
        TaskbarProgress Progress(App.Bus);
        Progress.Show(0.3);
        Progress.Hide();
        Progress.Hide();
        Progress.Show(0.3); // the same value, but it was gone from the dock
    } // and goes again with the program
    App.Flush();
    Dock.Settle();

    QList<QVariant> Visible;
    for (const QDBusMessage &Update : qAsConst(Listener.Updates))
        Visible << PropertiesOf(Update).value(QStringLiteral("progress-visible"));
    // Five steps, four updates: shown, hidden, nothing for the second Hide(), shown again, and
    // hidden by the destructor. The extra parentheses keep the macro from splitting the list at
    // its commas.
    QCOMPARE(Visible, (QList<QVariant> {true, false, true, false}));
    QCOMPARE(PropertiesOf(Listener.Updates.at(2)).value(QStringLiteral("progress")).toDouble(),
             0.3);
}

void ShellTest::withoutBus()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Asking Qt for a connection name it doesn't know gives a disconnected connection, which
    // stands for a session without a bus.
    const QDBusConnection None(QStringLiteral("no such connection"));
    QVERIFY(!None.isConnected());

    TaskbarProgress Progress(None);
    Progress.Show(0.5);
    Progress.Hide();
    BatchNotifier Notifier(None);
    QSignalSpy Opened(&Notifier, &BatchNotifier::OpenFolderRequested);
    Notifier.Notify(1, 0, QStringLiteral("/music"));
    QCOMPARE(Opened.count(), 0);
}

// Without a GUI application the tests need no display, yet still have the event loop that D-Bus
// delivery depends on.
QTEST_GUILESS_MAIN(ShellTest)
#include "tst_shell.moc"
