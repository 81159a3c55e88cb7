#include "windowtexts.h"

#include "names.h"

#include <QStringList>

double BatchFraction(int Presented, int Percent, int Rows)
{
    if (Rows <= 0)
        return 0;
    const double Done
        = qBound(0, Presented, Rows) + (Presented < Rows ? qBound(0, Percent, 100) / 100.0 : 0);
    return Done / Rows;
}

QString ProgressMessage(const QString &SourceName, const QString &TargetPath)
{
    return Quoted(SourceName) + QStringLiteral(" -> ") + Quoted(FileNameOf(TargetPath));
}

QVector<FileFilter> SourceFileFilters()
{
    return {
        {QStringLiteral("All MPEG4 Files"),
         QStringLiteral("*.mp4;*.avi;*.mpeg;*.mpg;*.mov;*.divx;*.vob;*.flv")},
        {QStringLiteral("MP4 Files (*.mp4)"), QStringLiteral("*.mp4")},
        {QStringLiteral("AVI Files (*.avi)"), QStringLiteral("*.avi")},
        {QStringLiteral("MPG  Files (*.mpg)"), QStringLiteral("*.mpg")},
        {QStringLiteral("MPEG  Files (*.mpeg)"), QStringLiteral("*.mpeg")},
        {QStringLiteral("DivX Files (*.divx)"), QStringLiteral("*.divx")},
        {QStringLiteral("MOVl Files (*.mov)"), QStringLiteral("*.mov")},
        {QStringLiteral("VOB Files (*.vob)"), QStringLiteral("*.vob")},
        {QStringLiteral("FLV Files (*.flv)"), QStringLiteral("*.flv")},
        {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")},
    };
}

QString QtNameFilter(const FileFilter &Filter)
{
    QStringList Patterns;
    for (const QString &Pattern : Filter.Patterns.split(QLatin1Char(';'))) {
        Patterns << Pattern;
        if (Pattern.toUpper() != Pattern)
            Patterns << Pattern.toUpper();
        // Where the label comes from, "*.*" means every file, dot or not.
        if (Pattern == QLatin1String("*.*"))
            Patterns << QStringLiteral("*");
    }
    return Filter.Label + QStringLiteral(" (") + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
