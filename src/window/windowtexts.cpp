/*
 * Builds the progress line and the open dialog's filters. SourceFileFilters makes one entry for
 * each known video ending, between a combined entry and a catch-all; QtNameFilter then rewrites an
 * entry's ';' list in Qt's form.
 */
#include "windowtexts.h"

#include "names.h"

#include <QCoreApplication>
#include <QStringList>

QString ProgressMessage(const QString &SourceName, const QString &TargetPath)
{
    return Quoted(SourceName) + QStringLiteral(" -> ") + Quoted(FileNameOf(TargetPath));
}

QVector<FileFilter> SourceFileFilters()
{
    QVector<FileFilter> Filters;
    QStringList Every;
    for (const VideoEnding &Video : VideoEndings()) {
        const QString Pattern = QStringLiteral("*.") + QLatin1String(Video.Ending);
        Filters.append({QCoreApplication::translate("FileFilter", Video.Label), Pattern});
        Every << Pattern;
    }
    // Every is complete only after the loop, yet this entry has to come first, hence the prepend.
    Filters.prepend({QCoreApplication::translate("FileFilter", "All MPEG4 Files"),
                     Every.join(QLatin1Char(';'))});
    Filters.append(
        {QCoreApplication::translate("FileFilter", "All Files (*.*)"), QStringLiteral("*.*")});
    return Filters;
}

QString QtNameFilter(const FileFilter &Filter)
{
    QStringList Patterns;
    for (const QString &Pattern : Filter.Patterns.split(QLatin1Char(';'))) {
        Patterns << Pattern;
        // "*.mp4" becomes "*.mp4 *.MP4"; "*.*" has no letters, so it is not listed twice.
        if (Pattern.toUpper() != Pattern)
            Patterns << Pattern.toUpper();
        // Where the label comes from, "*.*" means every file, dot or not.
        if (Pattern == QLatin1String("*.*"))
            Patterns << QStringLiteral("*");
    }
    return Filter.Label + QStringLiteral(" (") + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
