<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>Konwersja nie powiodła się</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Nie udało się przekonwertować pliku.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>Nie udało się przekonwertować %n pliku.</numerusform>
            <numerusform>Nie udało się przekonwertować żadnego z %n plików.</numerusform>
            <numerusform>Nie udało się przekonwertować żadnego z %n plików.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>Nie przekonwertowano żadnego pliku</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n plik przekonwertowany</numerusform>
            <numerusform>%n pliki przekonwertowane</numerusform>
            <numerusform>%n plików przekonwertowanych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n plik ucięty</numerusform>
            <numerusform>%n pliki ucięte</numerusform>
            <numerusform>%n plików uciętych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n ucięty</numerusform>
            <numerusform>%n ucięte</numerusform>
            <numerusform>%n uciętych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n już istniał</numerusform>
            <numerusform>%n już istniały</numerusform>
            <numerusform>%n już istniało</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n nieudany</numerusform>
            <numerusform>%n nieudane</numerusform>
            <numerusform>%n nieudanych</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Konwersja zakończona</translation>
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
        <translation>Otwórz folder</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>Rozdział %1</translation>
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
Bez okna:
  tunelift --convert --output ~/Music --recursive ~/Videos
konwertuje każdy film z ~/Videos do ~/Music, po jednym konwerterze na rdzeń
procesora, odtwarzając tam podfoldery. Kod wyjścia: 0, gdy przekonwertowano
wszystkie pliki, 1, gdy części się nie udało, 2, gdy nie było nic do zrobienia
lub uruchomienie zostało odrzucone, 130 po zatrzymaniu przez Ctrl+C lub SIGTERM.
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>Konwerter: ffmpeg zbudowany dla Tunelift z pakietu źródłowego Debiana ffmpeg %1
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>Konwerter: kopia programu ffmpeg z Debiana, wersja %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>Z --convert: standard (128 kbit/s), v0, v2, v4, v6 (zmienna przepływność, od najlepszej do najmniejszej), 192k, 256k, 320k lub copy (dźwięk MP3 filmu bez zmian, w przeciwnym razie standard).</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>Z --convert: 48000 lub keep, by zachować częstotliwość filmu, jeśli MP3 ją obsługuje.</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>Z --convert: stereo lub keep, by dźwięk filmu mono pozostał mono.</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>Z --convert: ścieżka dźwiękowa w pierwszym z tych języków, tak jak deklaruje je film (eng,deu); w przeciwnym razie wybór konwertera.</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>Z --convert: znaczniki jako ID3v2.4 lub 2.3 dla starszych odtwarzaczy.</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>Z --convert: nazwa pliku jako tytuł, gdy film go nie ma.</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>Z --convert: keep (tak jak robi to konwerter), none lub frame (kadr z filmu, gdy nie ma własnej okładki).</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>Z --convert, gdy plik MP3 o tej nazwie już istnieje: number (nowa nazwa z &quot;(n)&quot;), skip, by pominąć film, lub replace, by zastąpić MP3, gdy nowy będzie kompletny.</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>Z --convert: off (jak nagrano), replaygain (znaczniki, dźwięk nietknięty) lub even (wyrównanie do -16 LUFS).</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>Z --convert zamiast --output: każdy plik MP3 obok swojego filmu.</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 oczekuje %2, a nie &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard, v0, v2, v4, v6, 192k, 256k, 320k lub copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>kody języków, np. eng,deu</translation>
    </message>
    <message>
        <source>48000 or keep</source>
        <translation>48000 lub keep</translation>
    </message>
    <message>
        <source>stereo or keep</source>
        <translation>stereo lub keep</translation>
    </message>
    <message>
        <source>2.4 or 2.3</source>
        <translation>2.4 lub 2.3</translation>
    </message>
    <message>
        <source>keep, none or frame</source>
        <translation>keep, none lub frame</translation>
    </message>
    <message>
        <source>number, skip or replace</source>
        <translation>number, skip lub replace</translation>
    </message>
    <message>
        <source>off, replaygain or even</source>
        <translation>off, replaygain lub even</translation>
    </message>
    <message>
        <source>Extracts the sound track of videos and saves it as MP3.</source>
        <translation>Wyodrębnia ścieżkę dźwiękową z filmów i zapisuje ją jako MP3.</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>Konwertuj w terminalu, bez okna: argumenty FILE i FOLDER są konwertowane do --output. Foldery dodają filmy, które zawierają.</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>Z --convert: folder na pliki MP3; musi istnieć.</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>Z --convert: wchodź także do podfolderów i odtwórz je w DIR.</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>Z --convert: wypisuj dla innych programów jeden obiekt JSON w wierszu na każde zdarzenie.</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>Z --convert: wypisuj tylko błędy.</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>Filmy do dodania; z --convert filmy i foldery do konwersji.</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs oczekuje liczby całkowitej co najmniej 1, a nie &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert oczekuje --output DIR lub --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert oczekuje filmów lub folderów do konwersji</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output, --beside, --recursive, --json, --quiet i opcje MP3 działają tylko z --convert</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>nie ma takiego pliku, nie dodano: %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>Konwertuj N plików naraz, tylko w tym uruchomieniu (domyślnie: w oknie jak wybrano w Opcjach, w przeciwnym razie po jednym na rdzeń procesora; z --convert po jednym na rdzeń procesora).</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>Z --convert: rozdziały filmu zachowane w jego MP3 (keep), pominięte (none) lub jeden MP3 na rozdział we własnym folderze (split).</translation>
    </message>
    <message>
        <source>keep, none or split</source>
        <translation>keep, none lub split</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>MP4 Files (*.mp4)</source>
        <translation>Pliki MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>Pliki AVI (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>Pliki MPG (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>Pliki MPEG (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>Pliki DivX (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>Pliki MOV (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>Pliki VOB (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>Pliki FLV (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>Wszystkie pliki MPEG4</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Wszystkie pliki (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Jakość</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>Standard to 128 kbit/s; V0–V6 dopasowują przepływność do dźwięku, V0 jest najlepsza.</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Częstotliwość próbkowania</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>Zachowanie pozostawia dźwięk 32 kHz, 44,1 kHz i 48 kHz bez zmian; pozostały otrzymuje 48 kHz.</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanały</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>Zachowanie pozostawia dźwięk filmu mono jako mono.</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Ścieżka dźwiękowa</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>wybór konwertera</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>Języki w kolejności preferencji, tak jak deklarują je filmy: eng,deu.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Znaczniki</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 dla starszych odtwarzaczy i radioodtwarzaczy samochodowych.</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>Nazwa pliku jako tytuł</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>Gdy film nie ma tytułu, jego nazwa pliku staje się tytułem pliku MP3.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Okładka</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>Czy plik MP3 może zawierać obraz.</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>Miejsce plików MP3</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>Obok każdego filmu: program nie pyta o folder.</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 już istnieje</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>Nowa nazwa z (n), pozostawienie starego i pominięcie filmu lub zastąpienie go, gdy nowy MP3 będzie kompletny.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Głośność</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>Jak nagrano; znaczniki ReplayGain dla odtwarzaczy, które je czytają; lub wyrównanie do -16 LUFS.</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Plików naraz</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>Ile filmów jest konwertowanych jednocześnie.</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>Standard (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>Jak w filmie</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>Zachowaj z filmu</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>Zachowaj mono</translation>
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
        <translation>Tak, jak przenosi ją konwerter</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>Kadr z filmu</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>Nowa nazwa z (n)</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>Pomiń film</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Zastąp</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>Jak nagrano</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>Znaczniki ReplayGain</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>Wyrównana</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>Do wskazanego folderu</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>Obok każdego filmu</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 nie jest kodem języka: po dwie lub trzy litery, np. eng,deu.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Rozdziały</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>Rozdziały filmu zachowane w jego MP3 dla odtwarzaczy, które je pokazują; pominięte; lub jeden MP3 na rozdział, otagowany jak album, w folderze nazwanym tak, jak nazywałby się MP3.</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>Zachowane w MP3</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Pominięte</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Jeden MP3 na rozdział</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>To nie jest plik, który można odczytać.</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>Jego nazwy nie da się odróżnić od nazwy innego pliku.</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>Nie udało się zmierzyć głośności dźwięku.</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>Nie jest w formacie wideo ani dźwięku, który czyta Tunelift (może to lista odtwarzania albo lista innych plików), więc nie został otwarty.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Dysk jest pełny.</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>Konwerter nie zapisał dźwięku.</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>Brakuje konwertera obok programu albo nie jest to ten, z którym go zbudowano; zainstaluj Tunelift ponownie.</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>Nie udało się zapisać całego pliku MP3.</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>W folderze %1 nie można utworzyć pliku (%2).</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>Wszystkie możliwe nazwy dla jego pliku MP3 są zajęte.</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>Nie udało się nadać plikowi MP3 jego nazwy.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>Dźwięk jest za krótki, by zmierzyć jego głośność; pozostaje jak nagrano.</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>Nie udało się przenieść obrazu okładki; plik MP3 go nie ma.</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>Dźwięk kończy się na %1 z %2.</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>Film nie ma ścieżki dźwiękowej.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>Brakuje plików kodeka; zainstaluj program ponownie.</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>brakuje konwertera obok programu albo nie jest to ten, z którym go zbudowano; zainstaluj Tunelift ponownie</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>Folder %1 nie istnieje.</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>folder docelowy %1 nie istnieje</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>Nie można zapisywać w folderze %1.</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>nie można zapisywać w folderze docelowym %1</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>nie ma nic do przekonwertowania</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>nie udało się rozpocząć konwersji</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>Dodaj filmy do listy (Ctrl+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>Usuń zaznaczony film z listy (Delete)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>Konwertuj</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>Konwertuj do MP3 każdy film z listy (Esc anuluje)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>Odtwórz MP3 zaznaczonego filmu (Enter)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Zatrzymaj odtwarzanie</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>Jakie będą pliki MP3: jakość, ścieżka dźwiękowa, znaczniki, miejsce zapisu</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>Filmy i ich pliki MP3</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>Film MP4</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>Wynikowy dźwięk MP3</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>Konwertowany wiersz spośród wszystkich</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Postęp konwersji</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konwersja</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>Konwertowany plik</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>Postęp konwertowanego pliku</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>Zatrzymaj konwersję (Esc)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>Plik %1 jest uszkodzony!</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>Nie można zainicjować %1.</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>Zaznacz jeden plik MP4.</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>Wybierz folder docelowy</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>Najpierw przekonwertuj do plików MP3.</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>Nie można odtworzyć %1.</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>Te ustawienia obowiązują do zamknięcia Tunelift, ale nie udało się ich zapisać w %1.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>BŁĄD</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>INFORMACJA</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n rozdział, jeden MP3</numerusform>
            <numerusform>%n rozdziały, każdy jako MP3</numerusform>
            <numerusform>%n rozdziałów, każdy jako MP3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>nie ma takiego pliku ani folderu</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>ani plik, ani folder</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 prowadzi poza folder docelowy (przez dowiązanie); nic nie przekonwertowano</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>gotowe %1/%2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>upłynęło %1</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>zostało około %1</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>przekonwertowano %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>nieudane %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>nieudane %1: %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>już istnieje %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>pominięto %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>przekonwertowano %1 z %n</numerusform>
            <numerusform>przekonwertowano %1 z %n</numerusform>
            <numerusform>przekonwertowano %1 z %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform> (%n ucięty)</numerusform>
            <numerusform> (%n ucięte)</numerusform>
            <numerusform> (%n uciętych)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n już istniał</numerusform>
            <numerusform>%n już istniały</numerusform>
            <numerusform>%n już istniało</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n nieudany</numerusform>
            <numerusform>%n nieudane</numerusform>
            <numerusform>%n nieudanych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n anulowany</numerusform>
            <numerusform>%n anulowane</numerusform>
            <numerusform>%n anulowanych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n pominięty</numerusform>
            <numerusform>%n pominięte</numerusform>
            <numerusform>%n pominiętych</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>w %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>; pliki MP3 w %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Zatrzymano: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n aktualizacja postępu niepokazana: wyjście nie zostało odczytane na czas</numerusform>
            <numerusform>%n aktualizacje postępu niepokazane: wyjście nie zostało odczytane na czas</numerusform>
            <numerusform>%n aktualizacji postępu niepokazanych: wyjście nie zostało odczytane na czas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n rozdział)</numerusform>
            <numerusform> (%n rozdziały)</numerusform>
            <numerusform> (%n rozdziałów)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>Nie można przekonwertować %1.</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>Pominięto: %1 już istniał.</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>Nie można przekonwertować dźwięku.</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>Konwersja zakończona powodzeniem; pliki MP3 zapisano w folderze docelowym.</translation>
    </message>
</context>
</TS>
