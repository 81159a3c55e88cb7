<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>Conversie mislukt</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Het bestand kon niet worden geconverteerd.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>%n bestand kon niet worden geconverteerd.</numerusform>
            <numerusform>Geen van de %n bestanden kon worden geconverteerd.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>Geen bestanden geconverteerd</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n bestand geconverteerd</numerusform>
            <numerusform>%n bestanden geconverteerd</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n bestand afgekapt</numerusform>
            <numerusform>%n bestanden afgekapt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n afgekapt</numerusform>
            <numerusform>%n afgekapt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n al aanwezig</numerusform>
            <numerusform>%n al aanwezig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n mislukt</numerusform>
            <numerusform>%n mislukt</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversie voltooid</translation>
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
        <translation>Map openen</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>Hoofdstuk %1</translation>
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
Zonder venster:
  tunelift --convert --output ~/Music --recursive ~/Videos
converteert elke video onder ~/Videos naar ~/Music, met één converter per
processorkern, en bouwt daar de submappen na. Afsluitstatus: 0 als elk bestand is
geconverteerd, 1 als sommige mislukten, 2 als er niets te doen was of de opdracht
werd geweigerd, 130 na stoppen met Ctrl+C of SIGTERM.
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>Converter: ffmpeg, voor Tunelift gebouwd uit Debians bronpakket ffmpeg %1
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>Converter: een kopie van Debians programma ffmpeg, versie %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>Met --convert: standard (128 kbit/s), v0, v2, v4, v6 (variabele bitrate, van best naar kleinst), 192k, 256k, 320k of copy (het MP3-geluid van een video zoals het is, anders standard).</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>Met --convert: 48000, of keep om de samplefrequentie van de video te houden waar MP3 die aankan.</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>Met --convert: stereo, of keep om het geluid van een monovideo mono te houden.</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>Met --convert: het geluidsspoor in de eerste van deze talen, zoals de video ze opgeeft (eng,deu); anders de keuze van de converter.</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>Met --convert: tags als ID3v2.4, of 2.3 voor oudere spelers.</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>Met --convert: de bestandsnaam als titel als de video er geen heeft.</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>Met --convert: keep (zoals de converter het doet), none, of frame (een still uit de video als die geen eigen hoes heeft).</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>Met --convert, als er al een MP3 met die naam is: number (een nieuwe naam met &quot;(n)&quot;), skip om de video over te slaan, of replace om de MP3 te vervangen zodra de nieuwe compleet is.</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>Met --convert: off (zoals opgenomen), replaygain (tags, het geluid onaangeroerd) of even (gelijkgetrokken naar -16 LUFS).</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>Met --convert, in plaats van --output: elke MP3 naast zijn video.</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 verwacht %2, niet &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard, v0, v2, v4, v6, 192k, 256k, 320k of copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>taalcodes zoals eng,deu</translation>
    </message>
    <message>
        <source>48000 or keep</source>
        <translation>48000 of keep</translation>
    </message>
    <message>
        <source>stereo or keep</source>
        <translation>stereo of keep</translation>
    </message>
    <message>
        <source>2.4 or 2.3</source>
        <translation>2.4 of 2.3</translation>
    </message>
    <message>
        <source>keep, none or frame</source>
        <translation>keep, none of frame</translation>
    </message>
    <message>
        <source>number, skip or replace</source>
        <translation>number, skip of replace</translation>
    </message>
    <message>
        <source>off, replaygain or even</source>
        <translation>off, replaygain of even</translation>
    </message>
    <message>
        <source>Extracts the sound track of videos and saves it as MP3.</source>
        <translation>Haalt het geluidsspoor uit video&apos;s en slaat het op als MP3.</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>Converteren in de terminal, zonder venster: FILE- en FOLDER-argumenten worden naar --output geconverteerd. Mappen voegen de video&apos;s toe die erin staan.</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>Met --convert: de map waarin de MP3&apos;s komen; die moet bestaan.</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>Met --convert: ook submappen doorlopen en ze onder DIR nabouwen.</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>Met --convert: voor andere programma&apos;s één JSON-object per regel per gebeurtenis afdrukken.</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>Met --convert: alleen fouten afdrukken.</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>Toe te voegen video&apos;s; met --convert te converteren video&apos;s en mappen.</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs verwacht een geheel getal van minstens 1, niet &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert verwacht --output DIR of --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert verwacht te converteren video&apos;s of mappen</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output, --beside, --recursive, --json, --quiet en de MP3-keuzes horen bij --convert</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>bestand bestaat niet, niet toegevoegd: %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>N bestanden tegelijk converteren, alleen voor deze keer (standaard: in het venster zoals gekozen in Opties, anders één per processorkern; met --convert één per processorkern).</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>Met --convert: de hoofdstukken van een video bewaard in de MP3 (keep), weggelaten (none), of één MP3 per hoofdstuk in een eigen map (split).</translation>
    </message>
    <message>
        <source>keep, none or split</source>
        <translation>keep, none of split</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>MP4 Files (*.mp4)</source>
        <translation>MP4-bestanden (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>AVI-bestanden (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>MPG-bestanden (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>MPEG-bestanden (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>DivX-bestanden (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>MOV-bestanden (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>VOB-bestanden (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>FLV-bestanden (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>Alle MPEG4-bestanden</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle bestanden (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Kwaliteit</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>Standaard is 128 kbit/s; V0 tot V6 passen de bitrate aan het geluid aan, V0 is het best.</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Samplefrequentie</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>Houden laat geluid van 32, 44,1 en 48 kHz zoals het is; ander geluid wordt 48 kHz.</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanalen</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>Houden laat het geluid van een monovideo mono.</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Geluidsspoor</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>keuze van de converter</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>Talen in volgorde van voorkeur, zoals video&apos;s ze opgeven: eng,deu.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 voor oudere spelers en autoradio&apos;s.</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>Bestandsnaam als titel</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>Als een video geen titel heeft, wordt de bestandsnaam de titel van de MP3.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Hoes</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>Of de MP3 een afbeelding mag bevatten.</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>Plaats van de MP3&apos;s</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>Naast elke video: er wordt niet om een map gevraagd.</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 al aanwezig</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>Een nieuwe naam met (n), de oude laten staan en de video overslaan, of hem vervangen zodra de nieuwe MP3 compleet is.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Luidheid</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>Zoals opgenomen; ReplayGain-tags voor spelers die ze lezen; of gelijkgetrokken naar -16 LUFS.</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Bestanden tegelijk</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>Hoeveel video&apos;s tegelijk worden geconverteerd.</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>Standaard (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>Zoals in de video</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>Die van de video houden</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>Mono houden</translation>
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
        <translation>Zoals de converter hem meeneemt</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>Een still uit de video</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>Nieuwe naam met (n)</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>Video overslaan</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Vervangen</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>Zoals opgenomen</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>ReplayGain-tags</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>Gelijkgetrokken</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>In een gevraagde map</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>Naast elke video</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 is geen taalcode: telkens twee of drie letters, zoals eng,deu.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Hoofdstukken</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>De hoofdstukken van een video bewaard in de MP3 voor spelers die ze tonen; weggelaten; of één MP3 per hoofdstuk, getagd als album, in een map met de naam die de MP3 zou krijgen.</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>Bewaard in de MP3</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Weggelaten</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Eén MP3 per hoofdstuk</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>Het is geen bestand dat gelezen kan worden.</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>De naam is niet te onderscheiden van die van een ander bestand.</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>De luidheid van het geluid kon niet worden gemeten.</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>Het is geen video- of geluidsformaat dat Tunelift leest (misschien een afspeellijst of een lijst met andere bestanden), dus het is niet geopend.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>De schijf is vol.</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>De converter heeft geen geluid geschreven.</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>De converter naast het programma ontbreekt of is niet die waarmee het is gebouwd; installeer Tunelift opnieuw.</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>De MP3 kon niet volledig worden geschreven.</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>In de map %1 kan geen bestand worden aangemaakt (%2).</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>Elke naam voor de MP3 is al bezet.</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>De MP3 kon zijn naam niet krijgen.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>Het geluid is te kort om de luidheid te meten; het blijft zoals opgenomen.</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>De hoesafbeelding kon niet worden meegenomen; de MP3 heeft er geen.</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>Het geluid eindigt bij %1 van %2.</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>De video heeft geen geluidsspoor.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>De codecbestanden ontbreken; installeer het programma opnieuw.</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>de converter naast het programma ontbreekt of is niet die waarmee het is gebouwd; installeer Tunelift opnieuw</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>De map %1 bestaat niet.</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>de uitvoermap %1 bestaat niet</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>In de map %1 kan niet worden geschreven.</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>in de uitvoermap %1 kan niet worden geschreven</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>er is niets te converteren</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>de conversie kon niet beginnen</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>Toevoegen</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>Video&apos;s aan de lijst toevoegen (Ctrl+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>De geselecteerde video uit de lijst verwijderen (Delete)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>Converteren</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>Elke video in de lijst naar MP3 converteren (Esc annuleert)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>Afspelen</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>De MP3 van de geselecteerde video afspelen (Enter)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Afspelen stoppen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>Hoe de MP3&apos;s worden: kwaliteit, geluidsspoor, tags, waar ze komen</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>Video&apos;s en hun MP3-bestanden</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>MP4-video</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>MP3-audio (uitvoer)</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>Rij die wordt geconverteerd, van alle rijen</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Voortgang van de conversie</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Conversie</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>Bestand dat wordt geconverteerd</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>Voortgang van het bestand dat wordt geconverteerd</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>Conversie stoppen (Esc)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>Het bestand %1 is defect!</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>%1 kan niet worden geïnitialiseerd.</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>Selecteer één MP4-bestand.</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>Kies een uitvoermap</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>Converteer eerst naar MP3-bestanden.</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>%1 kan niet worden afgespeeld.</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>Deze keuzes gelden tot Tunelift wordt gesloten, maar ze konden niet in %1 worden opgeslagen.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FOUT</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>INFORMATIE</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n hoofdstuk, één MP3</numerusform>
            <numerusform>%n hoofdstukken, elk één MP3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>bestand of map bestaat niet</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>geen bestand of map</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 leidt (via een koppeling) buiten de uitvoermap; er is niets geconverteerd</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>%1/%2 klaar</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 verstreken</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>nog ongeveer %1</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>geconverteerd %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>mislukt %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>mislukt %1: %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>al aanwezig %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>overgeslagen %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>%1 van %n geconverteerd</numerusform>
            <numerusform>%1 van %n geconverteerd</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform> (%n afgekapt)</numerusform>
            <numerusform> (%n afgekapt)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n al aanwezig</numerusform>
            <numerusform>%n al aanwezig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n mislukt</numerusform>
            <numerusform>%n mislukt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n geannuleerd</numerusform>
            <numerusform>%n geannuleerd</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n overgeslagen</numerusform>
            <numerusform>%n overgeslagen</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>; MP3&apos;s in %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Gestopt: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n voortgangsmelding niet getoond: de uitvoer werd niet op tijd gelezen</numerusform>
            <numerusform>%n voortgangsmeldingen niet getoond: de uitvoer werd niet op tijd gelezen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n hoofdstuk)</numerusform>
            <numerusform> (%n hoofdstukken)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>%1 kan niet worden geconverteerd.</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>Overgeslagen: %1 was er al.</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>Het geluid kan niet worden geconverteerd.</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>Conversie gelukt; de MP3-bestanden staan in de uitvoermap.</translation>
    </message>
</context>
</TS>
