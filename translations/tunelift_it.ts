<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>Conversione non riuscita</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Non è stato possibile convertire il file.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>Non è stato possibile convertire %n file.</numerusform>
            <numerusform>Non è stato possibile convertire nessuno dei %n file.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>Nessun file convertito</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n file convertito</numerusform>
            <numerusform>%n file convertiti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n file troncato</numerusform>
            <numerusform>%n file troncati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n troncato</numerusform>
            <numerusform>%n troncati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n già presente</numerusform>
            <numerusform>%n già presenti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n non riuscito</numerusform>
            <numerusform>%n non riusciti</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversione completata</translation>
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
        <translation>Apri cartella</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>Capitolo %1</translation>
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
Senza finestra:
  tunelift --convert --output ~/Music --recursive ~/Videos
converte ogni video in ~/Videos in ~/Music, con un convertitore per core del
processore, ricreando lì le sottocartelle. Stato di uscita: 0 se ogni file è stato
convertito, 1 se alcuni non sono riusciti, 2 se non c&apos;era nulla da fare o
l&apos;esecuzione è stata rifiutata, 130 se interrotto con Ctrl+C o SIGTERM.
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>Convertitore: ffmpeg, compilato per Tunelift dal pacchetto sorgente Debian ffmpeg %1
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>Convertitore: una copia del programma ffmpeg di Debian, versione %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>Con --convert: standard (128 kbit/s), v0, v2, v4, v6 (bitrate variabile, dal migliore al più piccolo), 192k, 256k, 320k oppure copy (il suono MP3 di un video così com&apos;è, altrimenti standard).</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>Con --convert: 48000, oppure keep per mantenere la frequenza del video dove l&apos;MP3 la consente.</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>Con --convert: stereo, oppure keep per lasciare mono l&apos;audio di un video mono.</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>Con --convert: la traccia audio nella prima di queste lingue, come le dichiara il video (eng,deu); altrimenti la scelta del convertitore.</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>Con --convert: tag come ID3v2.4, oppure 2.3 per i lettori più vecchi.</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>Con --convert: il nome del file come titolo quando il video non ne ha uno.</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>Con --convert: keep (come fa il convertitore), none, oppure frame (un fotogramma del video se non ha una copertina propria).</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>Con --convert, quando esiste già un MP3 con quel nome: number (un nuovo nome con &quot;(n)&quot;), skip per saltare il video, oppure replace per sostituire l&apos;MP3 quando il nuovo è completo.</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>Con --convert: off (come registrato), replaygain (tag, l&apos;audio intatto) oppure even (livellato a -16 LUFS).</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>Con --convert, invece di --output: ogni MP3 accanto al suo video.</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 richiede %2, non &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard, v0, v2, v4, v6, 192k, 256k, 320k o copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>codici di lingua come eng,deu</translation>
    </message>
    <message>
        <source>48000 or keep</source>
        <translation>48000 o keep</translation>
    </message>
    <message>
        <source>stereo or keep</source>
        <translation>stereo o keep</translation>
    </message>
    <message>
        <source>2.4 or 2.3</source>
        <translation>2.4 o 2.3</translation>
    </message>
    <message>
        <source>keep, none or frame</source>
        <translation>keep, none o frame</translation>
    </message>
    <message>
        <source>number, skip or replace</source>
        <translation>number, skip o replace</translation>
    </message>
    <message>
        <source>off, replaygain or even</source>
        <translation>off, replaygain o even</translation>
    </message>
    <message>
        <source>Extracts the sound track of videos and saves it as MP3.</source>
        <translation>Estrae la traccia audio dei video e la salva come MP3.</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>Converte nel terminale, senza finestra: gli argomenti FILE e FOLDER vengono convertiti in --output. Le cartelle aggiungono i video che contengono.</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>Con --convert: la cartella in cui vanno gli MP3; deve esistere.</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>Con --convert: entra anche nelle sottocartelle e le ricrea sotto DIR.</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>Con --convert: stampa un oggetto JSON per riga per ogni evento, per altri programmi.</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>Con --convert: stampa solo gli errori.</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>Video da aggiungere; con --convert, video e cartelle da convertire.</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs richiede un numero intero di almeno 1, non &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert richiede --output DIR oppure --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert richiede video o cartelle da convertire</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output, --beside, --recursive, --json, --quiet e le scelte MP3 vanno con --convert</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>file inesistente, non aggiunto: %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>Converte N file alla volta, solo per questa esecuzione (predefinito: nella finestra, come scelto in Opzioni, altrimenti uno per core del processore; con --convert, uno per core del processore).</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>Con --convert: i capitoli di un video mantenuti nel suo MP3 (keep), omessi (none) o un MP3 per capitolo in una cartella a sé (split).</translation>
    </message>
    <message>
        <source>keep, none or split</source>
        <translation>keep, none o split</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>MP4 Files (*.mp4)</source>
        <translation>File MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>File AVI (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>File MPG (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>File MPEG (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>File DivX (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>File MOV (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>File VOB (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>File FLV (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>Tutti i file MPEG4</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tutti i file (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>Standard è 128 kbit/s; da V0 a V6 il bitrate varia con l&apos;audio, V0 è il migliore.</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Frequenza di campionamento</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>Mantieni lascia invariato l&apos;audio a 32, 44,1 e 48 kHz; gli altri diventano 48 kHz.</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canali</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>Mantieni lascia mono l&apos;audio di un video mono.</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Traccia audio</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>scelta del convertitore</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>Lingue in ordine di preferenza, come le dichiarano i video: eng,deu.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 per lettori più vecchi e autoradio.</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>Nome del file come titolo</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>Se un video non ha titolo, il suo nome file diventa il titolo dell&apos;MP3.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Copertina</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>Se l&apos;MP3 può contenere un&apos;immagine.</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>Destinazione degli MP3</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>Accanto a ogni video: non viene chiesta nessuna cartella.</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 già presente</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>Un nuovo nome con (n), lasciarlo e saltare il video, oppure sostituirlo quando il nuovo MP3 è completo.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>Come registrato; tag ReplayGain per i lettori che li leggono; oppure livellato a -16 LUFS.</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>File alla volta</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>Quanti video vengono convertiti contemporaneamente.</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>Standard (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>Come nel video</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>Mantieni quella del video</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>Mantieni mono</translation>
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
        <translation>Come la riporta il convertitore</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuna</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>Un fotogramma del video</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>Nuovo nome con (n)</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>Salta il video</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Sostituiscilo</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>Come registrato</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>Tag ReplayGain</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>Livellato</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>In una cartella richiesta</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>Accanto a ogni video</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 non è un codice di lingua: due o tre lettere ciascuno, come eng,deu.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capitoli</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>I capitoli di un video mantenuti nel suo MP3 per i lettori che li mostrano; omessi; oppure un MP3 per capitolo, con i tag di un album, in una cartella chiamata come l&apos;MP3.</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>Mantenuti nell&apos;MP3</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Omessi</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Un MP3 per capitolo</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>Non è un file leggibile.</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>Il suo nome non si distingue da quello di un altro file.</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>Non è stato possibile misurare il volume del suo audio.</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>Non è in un formato video o audio che Tunelift legge (forse una playlist o un elenco di altri file), quindi non è stato aperto.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Il disco è pieno.</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>Il convertitore non ha scritto alcun audio.</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>Il convertitore accanto al programma manca o non è quello con cui è stato compilato; reinstallare Tunelift.</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>Non è stato possibile scrivere l&apos;MP3 per intero.</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>Impossibile creare file nella cartella %1 (%2).</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>Tutti i nomi possibili per il suo MP3 sono già occupati.</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>Non è stato possibile dare il suo nome all&apos;MP3.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>L&apos;audio è troppo breve per misurarne il volume; resta come registrato.</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>Non è stato possibile riportare l&apos;immagine di copertina; l&apos;MP3 non ne ha.</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>L&apos;audio termina a %1 di %2.</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>Il video non ha una traccia audio.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>Mancano i file del codec; reinstallare il programma.</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>il convertitore accanto al programma manca o non è quello con cui è stato compilato; reinstallare Tunelift</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>La cartella %1 non esiste.</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>la cartella di destinazione %1 non esiste</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>Impossibile scrivere nella cartella %1.</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>impossibile scrivere nella cartella di destinazione %1</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>non c&apos;è nulla da convertire</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>non è stato possibile avviare la conversione</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>Aggiungi video all&apos;elenco (Ctrl+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>Rimuovi dall&apos;elenco il video selezionato (Canc)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>Converti</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>Converti in MP3 ogni video dell&apos;elenco (Esc annulla)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>Riproduci l&apos;MP3 del video selezionato (Invio)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Ferma la riproduzione</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>Come escono gli MP3: qualità, traccia audio, tag, destinazione</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>Video e i loro file MP3</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>Video MP4</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>Audio MP3 in uscita</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>Riga in conversione, su tutte le righe</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Avanzamento della conversione</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Conversione</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>File in conversione</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>Avanzamento del file in conversione</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>Interrompi la conversione (Esc)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>Il file %1 è difettoso!</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>Impossibile inizializzare %1.</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>Selezionare un file MP4.</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>Selezionare una cartella di destinazione</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>Convertire prima in file MP3.</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>Impossibile riprodurre %1.</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>Queste scelte valgono fino alla chiusura di Tunelift, ma non è stato possibile salvarle in %1.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRORE</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>INFORMAZIONE</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n capitolo, un MP3</numerusform>
            <numerusform>%n capitoli, un MP3 ciascuno</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>file o cartella inesistente</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>non è un file né una cartella</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 porta fuori dalla cartella di destinazione (tramite un collegamento); non è stato convertito nulla</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>%1/%2 completati</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 trascorso</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>circa %1 rimanenti</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>convertito %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>non riuscito %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>non riuscito %1: %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>già presente %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>saltato %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>%1 di %n convertito</numerusform>
            <numerusform>%1 di %n convertiti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform> (%n troncato)</numerusform>
            <numerusform> (%n troncati)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n già presente</numerusform>
            <numerusform>%n già presenti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n non riuscito</numerusform>
            <numerusform>%n non riusciti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n annullato</numerusform>
            <numerusform>%n annullati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n saltato</numerusform>
            <numerusform>%n saltati</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>; MP3 in %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Interrotto: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n aggiornamento dell&apos;avanzamento non mostrato: l&apos;output non è stato letto in tempo</numerusform>
            <numerusform>%n aggiornamenti dell&apos;avanzamento non mostrati: l&apos;output non è stato letto in tempo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n capitolo)</numerusform>
            <numerusform> (%n capitoli)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>Impossibile convertire %1.</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>Saltato: %1 era già presente.</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>Impossibile convertire l&apos;audio.</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>Conversione riuscita; i file MP3 sono stati salvati nella cartella di destinazione.</translation>
    </message>
</context>
</TS>
