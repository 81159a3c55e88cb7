<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>Преобразование не удалось</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Не удалось преобразовать файл.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>Не удалось преобразовать ни один из %n файла.</numerusform>
            <numerusform>Не удалось преобразовать ни один из %n файлов.</numerusform>
            <numerusform>Не удалось преобразовать ни один из %n файлов.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>Ни один файл не преобразован</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n файл преобразован</numerusform>
            <numerusform>%n файла преобразовано</numerusform>
            <numerusform>%n файлов преобразовано</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n файл обрезан</numerusform>
            <numerusform>%n файла обрезано</numerusform>
            <numerusform>%n файлов обрезано</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n обрезан</numerusform>
            <numerusform>%n обрезано</numerusform>
            <numerusform>%n обрезано</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n уже существует</numerusform>
            <numerusform>%n уже существуют</numerusform>
            <numerusform>%n уже существуют</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n с ошибкой</numerusform>
            <numerusform>%n с ошибкой</numerusform>
            <numerusform>%n с ошибкой</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Преобразование завершено</translation>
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
        <translation>Открыть папку</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>Глава %1</translation>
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
Без окна:
  tunelift --convert --output ~/Music --recursive ~/Videos
преобразует каждое видео из ~/Videos в ~/Music, по одному конвертеру на ядро
процессора, воссоздавая там подпапки. Код возврата: 0, если преобразованы все
файлы, 1, если некоторые преобразовать не удалось, 2, если делать было нечего
или запуск был отклонён, 130 после остановки по Ctrl+C или SIGTERM.
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>Конвертер: ffmpeg, собранный для Tunelift из пакета исходного кода Debian ffmpeg %1
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>Конвертер: копия программы ffmpeg из Debian, версия %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>С --convert: standard (128 кбит/с), v0, v2, v4, v6 (переменный битрейт, от лучшего к самому компактному), 192k, 256k, 320k или copy (звук MP3 из видео как есть, иначе standard).</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>С --convert: 48000 или keep — сохранить частоту видео, если MP3 её допускает.</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>С --convert: stereo или keep — оставить звук моно-видео в моно.</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>С --convert: звуковая дорожка на первом из этих языков, как их указывает видео (eng,deu); иначе выбор конвертера.</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>С --convert: теги ID3v2.4 или 2.3 для старых проигрывателей.</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>С --convert: имя файла в качестве названия, если у видео его нет.</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>С --convert: keep (как делает конвертер), none или frame (кадр из видео, если у него нет своей обложки).</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>С --convert, если MP3 с таким именем уже есть: number (новое имя с &quot;(n)&quot;), skip — пропустить видео, или replace — заменить MP3, когда новый будет готов целиком.</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>С --convert: off (как записано), replaygain (теги, звук не меняется) или even (выровнять до -16 LUFS).</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>С --convert вместо --output: каждый MP3 рядом со своим видео.</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 ожидает %2, а не &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard, v0, v2, v4, v6, 192k, 256k, 320k или copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>коды языков, например eng,deu</translation>
    </message>
    <message>
        <source>48000 or keep</source>
        <translation>48000 или keep</translation>
    </message>
    <message>
        <source>stereo or keep</source>
        <translation>stereo или keep</translation>
    </message>
    <message>
        <source>2.4 or 2.3</source>
        <translation>2.4 или 2.3</translation>
    </message>
    <message>
        <source>keep, none or frame</source>
        <translation>keep, none или frame</translation>
    </message>
    <message>
        <source>number, skip or replace</source>
        <translation>number, skip или replace</translation>
    </message>
    <message>
        <source>off, replaygain or even</source>
        <translation>off, replaygain или even</translation>
    </message>
    <message>
        <source>Extracts the sound track of videos and saves it as MP3.</source>
        <translation>Извлекает звуковую дорожку из видео и сохраняет её в MP3.</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>Преобразовать в терминале, без окна: аргументы FILE и FOLDER преобразуются в --output. Папки добавляют находящиеся в них видео.</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>С --convert: папка для MP3; она должна существовать.</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>С --convert: обходить и подпапки, воссоздавая их в DIR.</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>С --convert: выводить для других программ по одному объекту JSON в строке на каждое событие.</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>С --convert: выводить только ошибки.</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>Видео для добавления; с --convert — видео и папки для преобразования.</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs ожидает целое число не меньше 1, а не &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert ожидает --output DIR или --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert ожидает видео или папки для преобразования</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output, --beside, --recursive, --json, --quiet и параметры MP3 используются только с --convert</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>нет такого файла, не добавлен: %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>Преобразовывать N файлов одновременно, только в этом запуске (по умолчанию: в окне — как выбрано в параметрах, иначе по одному на ядро процессора; с --convert — по одному на ядро процессора).</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>С --convert: главы видео сохраняются в его MP3 (keep), опускаются (none) или по одному MP3 на главу в отдельной папке (split).</translation>
    </message>
    <message>
        <source>keep, none or split</source>
        <translation>keep, none или split</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>MP4 Files (*.mp4)</source>
        <translation>Файлы MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>Файлы AVI (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>Файлы MPG (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>Файлы MPEG (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>Файлы DivX (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>Файлы MOV (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>Файлы VOB (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>Файлы FLV (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>Все файлы MPEG4</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Все файлы (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>Стандарт — 128 кбит/с; V0–V6 меняют битрейт вместе со звуком, V0 — лучшее.</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Частота дискретизации</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>«Как в видео» оставляет звук с частотой 32, 44,1 и 48 кГц без изменений; остальной станет 48 кГц.</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>«Сохранять моно» оставляет звук моно-видео в моно.</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Звуковая дорожка</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>выбор конвертера</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>Языки в порядке предпочтения, как их указывают видео: eng,deu.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Теги</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 для старых проигрывателей и автомагнитол.</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>Имя файла как название</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>Если у видео нет названия, названием MP3 становится имя файла.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Обложка</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>Может ли MP3 содержать изображение.</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>Куда сохранять MP3</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>Рядом с каждым видео — папку не спрашивают.</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 уже есть</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>Новое имя с (n), оставить старый и пропустить видео или заменить его, когда новый MP3 будет готов целиком.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>Как записано; теги ReplayGain для проигрывателей, которые их читают; или выравнивание до -16 LUFS.</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Файлов одновременно</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>Сколько видео преобразуется одновременно.</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>Стандарт (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>Как в видео</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 кГц</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>Как в видео</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Стерео</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>Сохранять моно</translation>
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
        <translation>Как переносит конвертер</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>Кадр из видео</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>Новое имя с (n)</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>Пропустить видео</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>Как записано</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>Теги ReplayGain</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>Выровнено</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>В выбранную папку</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>Рядом с каждым видео</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 — не код языка: по две или три буквы, например eng,deu.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Главы</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>Главы видео сохраняются в его MP3 для плееров, которые их показывают; опускаются; или по одному MP3 на главу с тегами альбома в папке с тем именем, которое получил бы MP3.</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>Сохранить в MP3</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Опустить</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>MP3 на каждую главу</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>Это не файл, который можно прочитать.</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>Его имя невозможно отличить от имени другого файла.</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>Не удалось измерить громкость звука.</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>Файл не в формате видео или звука, который читает Tunelift (возможно, это список воспроизведения или список других файлов), поэтому он не был открыт.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Диск заполнен.</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>Конвертер не записал звук.</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>Конвертер рядом с программой отсутствует или не тот, с которым она собрана; установите Tunelift заново.</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>Не удалось полностью записать MP3.</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>В папке %1 нельзя создать файл (%2).</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>Все возможные имена для его MP3 уже заняты.</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>Не удалось присвоить MP3 его имя.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>Звук слишком короткий, чтобы измерить громкость; он оставлен как записан.</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>Не удалось перенести обложку; у MP3 её нет.</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>Звук заканчивается на %1 из %2.</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>В видео нет звуковой дорожки.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>Отсутствуют файлы кодека; переустановите программу.</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>конвертер рядом с программой отсутствует или не тот, с которым она собрана; установите Tunelift заново</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>Папка %1 не существует.</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>выходная папка %1 не существует</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>В папку %1 нельзя записывать.</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>в выходную папку %1 нельзя записывать</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>преобразовывать нечего</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>не удалось начать преобразование</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>Добавить видео в список (Ctrl+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>Удалить выбранное видео из списка (Delete)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>В MP3</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>Преобразовать в MP3 каждое видео из списка (Esc — отмена)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>Слушать</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>Воспроизвести MP3 выбранного видео (Enter)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Остановить воспроизведение</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>Какими получаются MP3: качество, звуковая дорожка, теги, место сохранения</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>Видео и их файлы MP3</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>Видео MP4</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>Выходной файл MP3</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>Бесплатная программа</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>Преобразуемая строка из всех строк</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Ход преобразования</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Преобразование</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>Преобразуемый файл</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>Ход преобразования файла</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>Остановить преобразование (Esc)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>Файл %1 повреждён!</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>Не удаётся инициализировать %1.</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>Выберите один файл MP4.</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>Выберите папку для сохранения</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>Сначала преобразуйте в файлы MP3.</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>Не удаётся воспроизвести %1.</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>Эти параметры действуют до закрытия Tunelift, но сохранить их в %1 не удалось.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ОШИБКА</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>ИНФОРМАЦИЯ</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n глава, по MP3 на каждую</numerusform>
            <numerusform>%n главы, по MP3 на каждую</numerusform>
            <numerusform>%n глав, по MP3 на каждую</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>нет такого файла или папки</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>не файл и не папка</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 ведёт за пределы выходной папки (через ссылку); ничего не преобразовано</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>готово %1/%2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>прошло %1</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>осталось около %1</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>преобразован %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>ошибка %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>ошибка %1: %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>уже существует %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>пропущен %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>преобразовано %1 из %n</numerusform>
            <numerusform>преобразовано %1 из %n</numerusform>
            <numerusform>преобразовано %1 из %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform> (%n обрезан)</numerusform>
            <numerusform> (%n обрезано)</numerusform>
            <numerusform> (%n обрезано)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n уже существует</numerusform>
            <numerusform>%n уже существуют</numerusform>
            <numerusform>%n уже существуют</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n с ошибкой</numerusform>
            <numerusform>%n с ошибкой</numerusform>
            <numerusform>%n с ошибкой</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n отменён</numerusform>
            <numerusform>%n отменено</numerusform>
            <numerusform>%n отменено</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n пропущен</numerusform>
            <numerusform>%n пропущено</numerusform>
            <numerusform>%n пропущено</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>за %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>; MP3 в %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Остановлено: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n обновление прогресса не показано: вывод не был прочитан вовремя</numerusform>
            <numerusform>%n обновления прогресса не показаны: вывод не был прочитан вовремя</numerusform>
            <numerusform>%n обновлений прогресса не показано: вывод не был прочитан вовремя</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n глава)</numerusform>
            <numerusform> (%n главы)</numerusform>
            <numerusform> (%n глав)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>Не удаётся преобразовать %1.</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>Пропущено: %1 уже существует.</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>Не удаётся преобразовать звук.</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>Преобразование выполнено; файлы MP3 сохранены в выходной папке.</translation>
    </message>
</context>
</TS>
