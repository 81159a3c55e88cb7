#pragma once

// The program's presence on the desktop outside its window, over D-Bus:
// batch progress on its task bar entry, and a notice when a batch ends.
// Without a bus, or with nobody listening, every call quietly does nothing,
// and nothing here ever waits for an answer.

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;

// What the notice at the end of a batch says.
struct BatchNoticeText {
    QString Summary;
    QString Body;
};

// "Conversion finished" / "3 files converted, 1 cut short, 1 failed.", in
// plain words. Files cut short were kept, but their sound ends early.
// Skipped counts MP3s that were there already and were left as they were.
BatchNoticeText BatchNotice(int Converted, int Failed, int CutShort = 0, int Skipped = 0);

// The arguments of org.freedesktop.Notifications.Notify for Text, with the
// "open-folder" action when OfferOpenFolder.
QVariantList NotifyArguments(const BatchNoticeText &Text, bool OfferOpenFolder);

// The properties of a launcher entry's Update: progress at Fraction (0..1),
// or no progress at all when there is no fraction.
QVariantMap LauncherProperties(std::optional<double> Fraction);

// Batch progress on the program's task bar entry, through the launcher-entry
// signal that Plasma, Dash to Dock and other docks listen for.
class TaskbarProgress : public QObject
{
    Q_OBJECT

public:
    explicit TaskbarProgress(const QDBusConnection &Bus = QDBusConnection::sessionBus(),
                             QObject *Parent = nullptr);
    // A dock would keep showing the progress of a program that is gone.
    ~TaskbarProgress() override;

    // Fraction is clamped to 0..1; a change of less than a whole percent is
    // not sent, so a busy batch does not flood the bus.
    void Show(double Fraction);
    void Hide();

private:
    void Send(const QVariantMap &Properties);

    QDBusConnection Bus;
    int ShownPercent = -1; // -1 while nothing is shown
};

// The desktop notice at the end of a batch. Where the notification server
// takes actions, the notice offers to open the output folder; the window does
// the opening when OpenFolderRequested arrives.
class BatchNotifier : public QObject
{
    Q_OBJECT

public:
    explicit BatchNotifier(const QDBusConnection &Bus = QDBusConnection::sessionBus(),
                           QObject *Parent = nullptr);

    void Notify(int Converted, int Failed, const QString &OutputDir, int CutShort = 0,
                int Skipped = 0);

signals:
    void OpenFolderRequested(const QString &OutputDir);

private slots:
    // The bus delivers its signals to slots named by string only.
    void OnActionInvoked(uint Id, const QString &Action, const QDBusMessage &Message);
    void OnNotificationClosed(uint Id, uint Reason, const QDBusMessage &Message);

private:
    struct Notice {
        int Converted = 0;
        int Failed = 0;
        QString OutputDir;
        int CutShort = 0;
        int Skipped = 0;
    };
    // A notice on screen that offers to open its folder.
    struct Offer {
        QString Server; // unique bus name of the server that showed it
        QString OutputDir;
    };

    void AskCapabilities();
    void OnCapabilities(QDBusPendingCallWatcher *Call);
    void Send(const Notice &What);
    std::optional<Offer> TakeOffer(uint Id, const QDBusMessage &Message);

    QDBusConnection Bus;
    std::optional<QStringList> Capabilities; // asked once, on the first notice
    bool Asking = false;
    QVector<Notice> Waiting; // notices that arrived while the question was out
    QHash<uint, Offer> Offers;
};
