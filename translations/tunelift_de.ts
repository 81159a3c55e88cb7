<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>Konvertierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Die Datei konnte nicht konvertiert werden.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>%n Datei konnte nicht konvertiert werden.</numerusform>
            <numerusform>Keine der %n Dateien konnte konvertiert werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>Keine Dateien konvertiert</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n Datei konvertiert</numerusform>
            <numerusform>%n Dateien konvertiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n Datei unvollständig</numerusform>
            <numerusform>%n Dateien unvollständig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n unvollständig</numerusform>
            <numerusform>%n unvollständig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n bereits vorhanden</numerusform>
            <numerusform>%n bereits vorhanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n fehlgeschlagen</numerusform>
            <numerusform>%n fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the notice&apos;s parts, as one sentence</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of the notice</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>Kapitel %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>
Without a window:
  tunelift --convert --output ~/Music --recursive ~/Videos
converts every video under ~/Videos, with one converter per processor core, into
~/Music, rebuilding the subfolders there. Exit status: 0 when every file was
converted, 1 when some failed, 2 when there was nothing to do or the run was
refused, 130 when stopped by Ctrl+C or SIGTERM.
</source>
        <translation>
Ohne Fenster:
  tunelift --convert --output ~/Music --recursive ~/Videos
konvertiert jedes Video unter ~/Videos mit einem Konverter je Prozessorkern nach
~/Music und baut dort die Unterordner nach. Rückgabewert: 0, wenn jede Datei
konvertiert wurde, 1, wenn einige fehlschlugen, 2, wenn es nichts zu tun gab oder
der Lauf abgelehnt wurde, 130 nach einem Abbruch mit Strg+C oder SIGTERM.
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>Konverter: ffmpeg, für Tunelift aus Debians Quellpaket ffmpeg %1 gebaut
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>Konverter: eine Kopie von Debians Programm ffmpeg, Version %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>Mit --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable Bitrate, von der besten zur kleinsten), 192k, 256k, 320k oder copy (der MP3-Ton eines Videos, wie er ist, sonst standard).</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>Mit --convert: 48000, oder keep: die Abtastrate des Videos behalten, wo MP3 sie fassen kann.</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>Mit --convert: stereo, oder keep: den Ton eines Mono-Videos mono lassen.</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>Mit --convert: die Tonspur in der ersten dieser Sprachen, wie das Video sie angibt (eng,deu); sonst die Wahl des Konverters.</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>Mit --convert: Tags als ID3v2.4, oder 2.3 für ältere Player.</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>Mit --convert: der Dateiname als Titel, wenn das Video keinen hat.</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>Mit --convert: keep (wie der Konverter es tut), none oder frame (ein Standbild des Videos, wenn es kein eigenes Cover hat).</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>Mit --convert, wenn eine MP3 dieses Namens schon da ist: number (ein neuer Name mit &quot;(n)&quot;), skip: das Video überspringen, oder replace: die MP3 ersetzen, sobald die neue vollständig ist.</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>Mit --convert: off (wie aufgenommen), replaygain (Tags, der Ton bleibt unverändert) oder even (auf -16 LUFS angeglichen).</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>Mit --convert statt --output: jede MP3 neben ihr Video.</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 erwartet %2, nicht &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard, v0, v2, v4, v6, 192k, 256k, 320k oder copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>Sprachcodes wie eng,deu</translation>
    </message>
    <message>
        <source>48000 or keep</source>
        <translation>48000 oder keep</translation>
    </message>
    <message>
        <source>stereo or keep</source>
        <translation>stereo oder keep</translation>
    </message>
    <message>
        <source>2.4 or 2.3</source>
        <translation>2.4 oder 2.3</translation>
    </message>
    <message>
        <source>keep, none or frame</source>
        <translation>keep, none oder frame</translation>
    </message>
    <message>
        <source>number, skip or replace</source>
        <translation>number, skip oder replace</translation>
    </message>
    <message>
        <source>off, replaygain or even</source>
        <translation>off, replaygain oder even</translation>
    </message>
    <message>
        <source>Extracts the sound track of videos and saves it as MP3.</source>
        <translation>Extrahiert die Tonspur von Videos und speichert sie als MP3.</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>Im Terminal konvertieren, ohne Fenster: FILE- und FOLDER-Argumente werden nach --output konvertiert. Aus Ordnern kommen die Videos darin hinzu.</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>Mit --convert: der Ordner für die MP3s; er muss existieren.</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>Mit --convert: auch in Unterordner gehen und sie unter DIR nachbauen.</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>Mit --convert: für andere Programme je Ereignis ein JSON-Objekt pro Zeile ausgeben.</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>Mit --convert: nur Fehler ausgeben.</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>Hinzuzufügende Videos; mit --convert zu konvertierende Videos und Ordner.</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs erwartet eine ganze Zahl ab 1, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert erwartet --output DIR oder --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert erwartet zu konvertierende Videos oder Ordner</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output, --beside, --recursive, --json, --quiet und die MP3-Optionen gehören zu --convert</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>keine solche Datei, nicht hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>N Dateien gleichzeitig konvertieren, nur für diesen Lauf (Standard: im Fenster wie in den Optionen gewählt, sonst eine je Prozessorkern; mit --convert eine je Prozessorkern).</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>Mit --convert: die Kapitel eines Videos in seiner MP3 behalten (keep), weglassen (none) oder eine MP3 je Kapitel in einem eigenen Ordner (split).</translation>
    </message>
    <message>
        <source>keep, none or split</source>
        <translation>keep, none oder split</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>MP4 Files (*.mp4)</source>
        <translation>MP4-Dateien (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>AVI-Dateien (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>MPG-Dateien (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>MPEG-Dateien (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>DivX-Dateien (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>MOV-Dateien (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>VOB-Dateien (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>FLV-Dateien (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>Alle MPEG4-Dateien</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>Standard ist 128 kbit/s; V0 bis V6 passen die Bitrate dem Ton an, V0 am besten.</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>Beibehalten lässt Ton mit 32, 44,1 und 48 kHz, wie er ist; anderer wird zu 48 kHz.</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>Beibehalten lässt den Ton eines Mono-Videos mono.</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Tonspur</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>Wahl des Konverters</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>Sprachen in der gewünschten Reihenfolge, wie Videos sie angeben: eng,deu.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 für ältere Player und Autoradios.</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>Dateiname als Titel</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>Hat ein Video keinen Titel, wird sein Dateiname zum Titel der MP3.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>Ob die MP3 ein Bild enthalten darf.</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>Ablage der MP3s</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>Neben jedes Video: Es wird nach keinem Ordner gefragt.</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 schon vorhanden</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>Ein neuer Name mit (n), die alte lassen und das Video überspringen, oder sie ersetzen, sobald die neue MP3 vollständig ist.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>Wie aufgenommen; ReplayGain-Tags für Player, die sie lesen; oder auf -16 LUFS angeglichen.</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Dateien gleichzeitig</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>Wie viele Videos gleichzeitig konvertiert werden.</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>Standard (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>Wie im Video</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>Die des Videos beibehalten</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>Mono beibehalten</translation>
    </message>
    <message>
        <source>ID3v2.4</source>
        <translation>ID3v2.4</translation>
    </message>
    <message>
        <source>ID3v2.3</source>
        <translation>ID3v2.3</translation>
    </message>
    <message>
        <source>As the converter carries it</source>
        <translation>Wie der Konverter es übernimmt</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>Ein Standbild des Videos</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>Neuer Name mit (n)</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>Video überspringen</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>Wie aufgenommen</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>ReplayGain-Tags</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>Angeglichen</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>In einen erfragten Ordner</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>Neben jedes Video</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 ist kein Sprachcode: je zwei oder drei Buchstaben, etwa eng,deu.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>Die Kapitel eines Videos in seiner MP3 behalten, für Player, die sie zeigen; weglassen; oder eine MP3 je Kapitel, als Album getaggt, in einem Ordner, der heißt, wie die MP3 hieße.</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>In der MP3 behalten</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Weglassen</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Eine MP3 je Kapitel</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>Es ist keine lesbare Datei.</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>Sein Name lässt sich nicht vom Namen einer anderen Datei unterscheiden.</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>Die Lautheit seines Tons konnte nicht gemessen werden.</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>Es ist in keinem Video- oder Tonformat, das Tunelift liest (vielleicht eine Wiedergabeliste oder eine Liste anderer Dateien), und wurde daher nicht geöffnet.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>Der Konverter hat keinen Ton geschrieben.</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>Der Konverter neben dem Programm fehlt oder ist nicht der, mit dem es gebaut wurde; installieren Sie Tunelift neu.</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>Die MP3 konnte nicht vollständig geschrieben werden.</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>Im Ordner %1 kann keine Datei angelegt werden (%2).</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>Alle möglichen Namen für die MP3 sind bereits vergeben.</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>Die MP3 konnte ihren Namen nicht erhalten.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>Der Ton ist zu kurz, um seine Lautheit zu messen; er bleibt wie aufgenommen.</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>Das Coverbild konnte nicht übernommen werden; die MP3 hat keines.</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>Der Ton endet bei %1 von %2.</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>Das Video hat keine Tonspur.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>Die Codec-Dateien fehlen; bitte installieren Sie die Software neu.</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>der Konverter neben dem Programm fehlt oder ist nicht der, mit dem es gebaut wurde; installieren Sie Tunelift neu</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>der Zielordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>in den Zielordner %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>es gibt nichts zu konvertieren</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>die Konvertierung konnte nicht beginnen</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>Videos zur Liste hinzufügen (Strg+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>Das ausgewählte Video aus der Liste entfernen (Entf)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>Jedes Video der Liste in MP3 konvertieren (Esc bricht ab)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>Die MP3 des ausgewählten Videos abspielen (Eingabe)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Wiedergabe stoppen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>Wie die MP3s entstehen: Qualität, Tonspur, Tags, Ablageort</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>Videos und ihre MP3-Dateien</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>MP4-Video</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>MP3-Audio (Ausgabe)</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>Aktuelle Zeile von allen Zeilen</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Fortschritt der Konvertierung</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>Datei, die konvertiert wird</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>Fortschritt der Datei, die konvertiert wird</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>Konvertierung abbrechen (Esc)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>Die Datei %1 ist fehlerhaft!</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>%1 kann nicht initialisiert werden.</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>Bitte wählen Sie eine MP4-Datei aus.</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>Bitte wählen Sie einen Zielordner</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>Bitte konvertieren Sie zuerst in MP3-Dateien.</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>%1 kann nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>Diese Einstellungen gelten, bis Tunelift geschlossen wird, konnten aber nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>INFORMATION</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n Kapitel, eine MP3</numerusform>
            <numerusform>%n Kapitel, je eine MP3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>keine solche Datei und kein solcher Ordner</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>weder Datei noch Ordner</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 führt (über einen Link) aus dem Zielordner hinaus; nichts wurde konvertiert</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>%1/%2 fertig</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 vergangen</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>noch etwa %1</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>konvertiert %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>fehlgeschlagen %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>fehlgeschlagen %1: %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>bereits vorhanden %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>übersprungen %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>%1 von %n konvertiert</numerusform>
            <numerusform>%1 von %n konvertiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform> (%n unvollständig)</numerusform>
            <numerusform> (%n unvollständig)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n bereits vorhanden</numerusform>
            <numerusform>%n bereits vorhanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n fehlgeschlagen</numerusform>
            <numerusform>%n fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n abgebrochen</numerusform>
            <numerusform>%n abgebrochen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n übersprungen</numerusform>
            <numerusform>%n übersprungen</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>; MP3s in %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Angehalten: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n Fortschrittsmeldung nicht gezeigt: die Ausgabe wurde nicht rechtzeitig gelesen</numerusform>
            <numerusform>%n Fortschrittsmeldungen nicht gezeigt: die Ausgabe wurde nicht rechtzeitig gelesen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n Kapitel)</numerusform>
            <numerusform> (%n Kapitel, je eine MP3)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>%1 kann nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>Übersprungen: %1 war bereits vorhanden.</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>Der Ton kann nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>Konvertierung erfolgreich; die MP3-Dateien liegen im Zielordner.</translation>
    </message>
</context>
</TS>
