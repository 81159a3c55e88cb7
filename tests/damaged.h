#pragma once

// Media the way users really have it: made with the converter, then damaged
// the way cameras, phones and interrupted copies leave them.

#include <QList>
#include <QMetaType>
#include <QString>

enum class Fixture {
    // Half a second of test picture and tone in MP4: converts well.
    GoodClip,
    // A DivX-style AVI whose copy stopped right after its headers: the audio
    // stream is declared, no packet follows.
    AviCutAfterHeaders,
    // A camera-style MOV with a cover picture, its index first, cut where the
    // samples begin: the index claims samples the file no longer holds.
    CameraMovPastEnd,
    // A streaming MP4's start-up segment: fragmented MP4 cut after its
    // header, declaring an audio track and holding no sample.
    StreamInitSegment,
};
Q_DECLARE_METATYPE(Fixture)

// Every damaged kind: the converter exits cleanly on each and writes an MP3
// of a few hundred bytes without one audio frame.
QList<Fixture> DamagedFixtures();

// A file name with the extension users see on that kind, e.g. "cut.avi".
QString FixtureFileName(Fixture Kind);

// Makes Kind at Path; false when the converter failed or the damage could not
// be done.
bool MakeFixture(Fixture Kind, const QString &Path);
