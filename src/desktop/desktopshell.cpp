/*
 * Speaks to the desktop over D-Bus in two ways that share one desktop id: a broadcast signal
 * carries batch progress, and calls to the notification server show the closing notice. The first
 * notice waits in a queue while the server is asked what it supports, and the answer decides
 * whether a folder button is offered. The id the server returns for such a notice is stored with
 * the folder, so that a later click can be matched to it and passed on as OpenFolderRequested.
 * Calls go out asynchronously, and their answers come back through the event loop.
 */
#include "desktopshell.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString DesktopId = QStringLiteral("org.tunelift.Tunelift");

const QString LauncherPath = QStringLiteral("/org/tunelift/Tunelift/LauncherEntry");
const QString LauncherInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");

const QString NotificationService = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationPath = QStringLiteral("/org/freedesktop/Notifications");
const QString OpenFolderAction = QStringLiteral("open-folder");

QDBusMessage NotificationCall(const QString &Method)
{
    return QDBusMessage::createMethodCall(NotificationService, NotificationPath,
                                          NotificationService, Method);
}

} // namespace

namespace {

// The notice's words, in the user's language.
struct Notice {
    // Gives the free functions below a tr() without a QObject. Inside BatchNotifier the name
    // Notice means its nested struct, which has no tr().
    Q_DECLARE_TR_FUNCTIONS(BatchNotice)
};

} // namespace

BatchNoticeText BatchNotice(int Converted, int Failed, int CutShort, int Skipped)
{
    // One file is "the file"; in some languages the form for 1 also serves 21.
    if (Converted == 0 && CutShort == 0 && Skipped == 0 && Failed == 1)
        return {Notice::tr("Conversion failed"), Notice::tr("The file could not be converted.")};
    if (Converted == 0 && CutShort == 0 && Skipped == 0 && Failed > 1)
        return {Notice::tr("Conversion failed"),
                Notice::tr("None of the %n file(s) could be converted.", nullptr, Failed)};

    QStringList Parts;
    // With 0 converted, 2 failed and 3 skipped the body reads "No files were converted, 3 already
    // there, 2 failed."; a batch with all counts zero gets the first part alone.
    if (Converted == 0 && CutShort == 0)
        Parts << Notice::tr("No files were converted");
    else if (Converted > 0)
        Parts << Notice::tr("%n file(s) converted", nullptr, Converted);
    // The first part has to name the files, as later parts lean on it: 0 converted and 1 cut short
    // leaves Parts empty here, so the longer wording is used.
    if (CutShort > 0 && Parts.isEmpty())
        Parts << Notice::tr("%n file(s) cut short", nullptr, CutShort);
    else if (CutShort > 0)
        Parts << Notice::tr("%n cut short", nullptr, CutShort);
    if (Skipped > 0)
        Parts << Notice::tr("%n already there", nullptr, Skipped);
    if (Failed > 0)
        Parts << Notice::tr("%n failed", nullptr, Failed);
    return {Notice::tr("Conversion finished"),
            Notice::tr("%1.", "the notice's parts, as one sentence")
                .arg(Parts.join(Notice::tr(", ", "between the parts of the notice")))};
}

QVariantList NotifyArguments(const BatchNoticeText &Text, bool OfferOpenFolder)
{
    QStringList Actions;
    // The list is flat, each action's key followed by its label; the key is what ActionInvoked
    // brings back.
    if (OfferOpenFolder)
        Actions << OpenFolderAction << Notice::tr("Open folder");
    const QVariantMap Hints {{QStringLiteral("desktop-entry"), DesktopId}};
    // Typed as the server reads them: replaces_id is uint32, expire_timeout int32.
    const uint ReplacesNone = 0;
    const int TimeoutOfTheUsersChoice = -1;
    // The server reads these by position: program name, replaced id, icon, summary, body, actions,
    // hints, timeout.
    return {QStringLiteral("Tunelift"),
            ReplacesNone,
            DesktopId,
            Text.Summary,
            Text.Body,
            Actions,
            Hints,
            TimeoutOfTheUsersChoice};
}

QVariantMap LauncherProperties(std::optional<double> Fraction)
{
    if (!Fraction)
        return {{QStringLiteral("progress-visible"), false}};
    return {{QStringLiteral("progress"), *Fraction}, {QStringLiteral("progress-visible"), true}};
}

TaskbarProgress::TaskbarProgress(const QDBusConnection &Bus, QObject *Parent)
    : QObject(Parent)
    , Bus(Bus)
{ }

TaskbarProgress::~TaskbarProgress()
{
    // Sends nothing if no progress is on show.
    Hide();
}

void TaskbarProgress::Show(double Fraction)
{
    const double Clamped = qBound(0.0, Fraction, 1.0);
    const int Percent = qRound(Clamped * 100);
    // Rounded percents are compared, so 0.501 followed by 0.504 sends once (both 50) and 0.506
    // sends again (51). The first Show(0) is sent too, since 0 differs from -1.
    if (Percent == ShownPercent)
        return;
    ShownPercent = Percent;
    Send(LauncherProperties(Clamped));
}

void TaskbarProgress::Hide()
{
    if (ShownPercent < 0)
        return;
    // Forgetting the percent makes the next Show send even if it repeats the last value.
    ShownPercent = -1;
    Send(LauncherProperties(std::nullopt));
}

void TaskbarProgress::Send(const QVariantMap &Properties)
{
    if (!Bus.isConnected())
        return;
    // A signal has no addressee and gets no reply, so it costs nothing when no dock listens.
    QDBusMessage Update
        = QDBusMessage::createSignal(LauncherPath, LauncherInterface, QStringLiteral("Update"));
    Update << QStringLiteral("application://%1.desktop").arg(DesktopId) << Properties;
    Bus.send(Update);
}

BatchNotifier::BatchNotifier(const QDBusConnection &Bus, QObject *Parent)
    : QObject(Parent)
    , Bus(Bus)
{
    // The parameter Bus hides the member of the same name, hence this->.
    if (!this->Bus.isConnected())
        return;
    // No service name: with one, QtDBus would look up its owner with a
    // blocking call. The sender is checked against the server that showed
    // the notice instead.
    this->Bus.connect(QString(), NotificationPath, NotificationService,
                      QStringLiteral("ActionInvoked"), this,
                      SLOT(OnActionInvoked(uint, QString, QDBusMessage)));
    this->Bus.connect(QString(), NotificationPath, NotificationService,
                      QStringLiteral("NotificationClosed"), this,
                      SLOT(OnNotificationClosed(uint, uint, QDBusMessage)));
}

void BatchNotifier::Notify(int Converted, int Failed, const QString &OutputDir, int CutShort,
                           int Skipped)
{
    if (!Bus.isConnected())
        return;
    const Notice What {Converted, Failed, OutputDir, CutShort, Skipped};
    // An empty list still counts as an answer: a server that supports nothing extra is not asked
    // again.
    if (Capabilities) {
        Send(What);
        return;
    }
    Waiting << What;
    // One question serves every notice that arrives before its answer.
    if (!Asking)
        AskCapabilities();
}

void BatchNotifier::AskCapabilities()
{
    Asking = true;
    // As a child of this object the watcher goes with it, so an answer cannot reach a notifier
    // that is gone.
    auto *Call = new QDBusPendingCallWatcher(
        Bus.asyncCall(NotificationCall(QStringLiteral("GetCapabilities"))), this);
    connect(Call, &QDBusPendingCallWatcher::finished, this, &BatchNotifier::OnCapabilities);
}

void BatchNotifier::OnCapabilities(QDBusPendingCallWatcher *Call)
{
    Call->deleteLater();
    Asking = false;
    // Emptied before the error check, so that a failed question leaves no old notices to appear
    // with a later one.
    const QVector<Notice> Ready = std::exchange(Waiting, {});
    const QDBusPendingReply<QStringList> Reply = *Call;
    // Nobody to show them: these notices are dropped, and the next one asks again.
    if (Reply.isError())
        return;
    Capabilities = Reply.value();
    for (const Notice &What : Ready)
        Send(What);
}

void BatchNotifier::Send(const Notice &What)
{
    // Capabilities must be set by now; both callers see to that. Files cut short were kept, so 0
    // converted and 1 cut short still offers the folder, while a batch that only skipped files
    // does not.
    const bool Offering = Capabilities->contains(QStringLiteral("actions"))
        && What.Converted + What.CutShort > 0 && !What.OutputDir.isEmpty();
    QDBusMessage Call = NotificationCall(QStringLiteral("Notify"));
    Call.setArguments(NotifyArguments(
        BatchNotice(What.Converted, What.Failed, What.CutShort, What.Skipped), Offering));
    // Without a button no click has to be matched, so the id in the reply is not needed.
    if (!Offering) {
        Bus.send(Call);
        return;
    }
    auto *Shown = new QDBusPendingCallWatcher(Bus.asyncCall(Call), this);
    // The folder is captured by value because What may be gone when the reply arrives. The reply's
    // sender is stored beside the id for TakeOffer to compare.
    connect(Shown, &QDBusPendingCallWatcher::finished, this,
            [this, Folder = What.OutputDir](QDBusPendingCallWatcher *Shown) {
                Shown->deleteLater();
                const QDBusPendingReply<uint> Reply = *Shown;
                if (!Reply.isError())
                    Offers.insert(Reply.value(), {Reply.reply().service(), Folder});
            });
}

// Removes and returns the offer for Id if Message comes from the server that showed it; a message
// from another sender leaves the offer in place.
std::optional<BatchNotifier::Offer> BatchNotifier::TakeOffer(uint Id, const QDBusMessage &Message)
{
    const auto Found = Offers.constFind(Id);
    // Any program on the bus can send the server's signals; a restarted
    // server counts its ids afresh.
    if (Found == Offers.constEnd() || Found->Server != Message.service())
        return std::nullopt;
    // Copied first, since erasing invalidates Found.
    const Offer Taken = *Found;
    Offers.erase(Found);
    return Taken;
}

void BatchNotifier::OnActionInvoked(uint Id, const QString &Action, const QDBusMessage &Message)
{
    // Checked before the offer is taken, so another action on the same notice does not use it up.
    if (Action != OpenFolderAction)
        return;
    // Taking the offer means one notice opens its folder at most once.
    if (const auto Taken = TakeOffer(Id, Message))
        emit OpenFolderRequested(Taken->OutputDir);
}

void BatchNotifier::OnNotificationClosed(uint Id, uint, const QDBusMessage &Message)
{
    // Drops the offer of a notice closed without a click, so that Offers does not grow; after a
    // click there is nothing left to take.
    TakeOffer(Id, Message);
}
