#pragma once

// The program's own words, as the tests expect to read them.

#include <QString>

inline const QString Success
    = QStringLiteral("Conversion successfully, output MP3 files save in output folder.");

inline QString CantConvert(const QString &Source)
{
    return QStringLiteral("Can't convert \"") + Source + QStringLiteral("\".");
}

inline QString ChoicesNotKept(const QString &SettingsFile)
{
    return QStringLiteral("These choices apply until Tunelift is closed, but they could not be "
                          "saved in \"")
        + SettingsFile + QStringLiteral("\".");
}
