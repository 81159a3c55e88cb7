<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>La conversión ha fallado</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>No se ha podido convertir el archivo.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>No se ha podido convertir %n archivo.</numerusform>
            <numerusform>No se ha podido convertir ninguno de los %n archivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>No se ha convertido ningún archivo</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n archivo convertido</numerusform>
            <numerusform>%n archivos convertidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n archivo incompleto</numerusform>
            <numerusform>%n archivos incompletos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n incompleto</numerusform>
            <numerusform>%n incompletos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n ya existía</numerusform>
            <numerusform>%n ya existían</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n fallido</numerusform>
            <numerusform>%n fallidos</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversión terminada</translation>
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
        <translation>Abrir carpeta</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>Capítulo %1</translation>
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
Sin ventana:
  tunelift --convert --output ~/Music --recursive ~/Videos
convierte cada vídeo de ~/Videos en ~/Music, con un conversor por núcleo del
procesador, y recrea allí las subcarpetas. Estado de salida: 0 si se convirtieron
todos los archivos, 1 si alguno falló, 2 si no había nada que hacer o se rechazó
la ejecución, 130 si se detuvo con Ctrl+C o SIGTERM.
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>Conversor: ffmpeg, compilado para Tunelift a partir del paquete fuente de Debian ffmpeg %1
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>Conversor: una copia del programa ffmpeg de Debian, versión %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>Con --convert: standard (128 kbit/s), v0, v2, v4, v6 (tasa variable, de la mejor a la más pequeña), 192k, 256k, 320k o copy (el sonido MP3 de un vídeo tal cual, si no standard).</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>Con --convert: 48000, o keep para conservar la frecuencia del vídeo cuando el MP3 la admite.</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>Con --convert: stereo, o keep para mantener mono el sonido de un vídeo mono.</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>Con --convert: la pista de audio en el primero de estos idiomas, tal como los declara el vídeo (eng,deu); si no, la que elija el conversor.</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>Con --convert: etiquetas como ID3v2.4, o 2.3 para reproductores antiguos.</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>Con --convert: el nombre del archivo como título cuando el vídeo no tiene.</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>Con --convert: keep (como hace el conversor), none, o frame (un fotograma del vídeo cuando no tiene portada propia).</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>Con --convert, cuando ya existe un MP3 con ese nombre: number (un nombre nuevo con &quot;(n)&quot;), skip para omitir el vídeo, o replace para reemplazar el MP3 cuando el nuevo esté completo.</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>Con --convert: off (tal como se grabó), replaygain (etiquetas, el sonido intacto) o even (nivelado a -16 LUFS).</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>Con --convert, en lugar de --output: cada MP3 junto a su vídeo.</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 espera %2, no &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard, v0, v2, v4, v6, 192k, 256k, 320k o copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>códigos de idioma como eng,deu</translation>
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
        <translation>Extrae la pista de audio de los vídeos y la guarda como MP3.</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>Convertir en la terminal, sin ventana: los argumentos FILE y FOLDER se convierten en --output. Las carpetas aportan los vídeos que contienen.</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>Con --convert: la carpeta donde van los MP3; debe existir.</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>Con --convert: entrar también en las subcarpetas y recrearlas bajo DIR.</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>Con --convert: escribir un objeto JSON por línea para cada evento, para otros programas.</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>Con --convert: mostrar solo los errores.</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>Vídeos que añadir; con --convert, vídeos y carpetas que convertir.</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs espera un número entero de al menos 1, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert espera --output DIR o --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert espera vídeos o carpetas que convertir</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output, --beside, --recursive, --json, --quiet y las opciones de MP3 van con --convert</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>no existe el archivo, no se ha añadido: %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>Convertir N archivos a la vez, solo en esta ejecución (por omisión: en la ventana, lo elegido en Opciones, o si no, uno por núcleo del procesador; con --convert, uno por núcleo del procesador).</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>Con --convert: los capítulos de un vídeo se conservan en su MP3 (keep), se omiten (none) o un MP3 por capítulo en una carpeta propia (split).</translation>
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
        <translation>Archivos MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>Archivos AVI (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>Archivos MPG (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>Archivos MPEG (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>Archivos DivX (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>Archivos MOV (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>Archivos VOB (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>Archivos FLV (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>Todos los archivos MPEG4</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>Estándar es 128 kbit/s; de V0 a V6 la tasa varía con el sonido, y V0 es la mejor.</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Frecuencia de muestreo</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>Mantener deja tal cual el sonido a 32, 44,1 y 48 kHz; el resto pasa a 48 kHz.</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canales</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>Mantener deja mono el sonido de un vídeo mono.</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Pista de audio</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>la que elija el conversor</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>Idiomas por orden de preferencia, tal como los declaran los vídeos: eng,deu.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 para reproductores antiguos y radios de coche.</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>Nombre de archivo como título</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>Cuando un vídeo no tiene título, su nombre de archivo pasa a ser el título del MP3.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Portada</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>Si el MP3 puede llevar una imagen.</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>Destino de los MP3</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>Junto a cada vídeo: no se pide ninguna carpeta.</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 ya existente</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>Un nombre nuevo con (n), dejarlo y omitir el vídeo, o reemplazarlo cuando el MP3 nuevo esté completo.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Sonoridad</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>Tal como se grabó; etiquetas ReplayGain para los reproductores que las leen; o nivelado a -16 LUFS.</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Archivos a la vez</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>Cuántos vídeos se convierten a la vez.</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>Estándar (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>Como en el vídeo</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>Mantener la del vídeo</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Estéreo</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>Mantener mono</translation>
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
        <translation>Como la traslada el conversor</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>Un fotograma del vídeo</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>Nombre nuevo con (n)</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>Omitir el vídeo</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Reemplazarlo</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>Tal como se grabó</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>Etiquetas ReplayGain</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>Nivelado</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>En una carpeta que se pide</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>Junto a cada vídeo</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 no es un código de idioma: dos o tres letras cada uno, como eng,deu.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>Los capítulos de un vídeo se conservan en su MP3 para los reproductores que los muestran; se omiten; o un MP3 por capítulo, etiquetado como álbum, en una carpeta con el nombre que tendría el MP3.</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>Conservados en el MP3</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Omitidos</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Un MP3 por capítulo</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>No es un archivo que se pueda leer.</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>Su nombre no se puede distinguir del de otro archivo.</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>No se ha podido medir la sonoridad de su sonido.</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>No está en un formato de vídeo o de sonido que Tunelift lea (quizá una lista de reproducción o una lista de otros archivos), así que no se ha abierto.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>El conversor no ha escrito ningún sonido.</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>El conversor junto al programa falta o no es aquel con el que se compiló; vuelva a instalar Tunelift.</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>No se ha podido escribir el MP3 por completo.</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>No se puede crear ningún archivo en la carpeta %1 (%2).</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>Todos los nombres posibles para su MP3 están ocupados.</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>No se ha podido dar su nombre al MP3.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>El sonido es demasiado corto para medir su sonoridad; queda tal como se grabó.</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>No se ha podido trasladar la imagen de portada; el MP3 no tiene ninguna.</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>El sonido termina en %1 de %2.</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>El vídeo no tiene pista de sonido.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>Faltan los archivos del códec; vuelva a instalar el programa.</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>el conversor junto al programa falta o no es aquel con el que se compiló; vuelva a instalar Tunelift</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>La carpeta %1 no existe.</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>la carpeta de salida %1 no existe</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>No se puede escribir en la carpeta %1.</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>no se puede escribir en la carpeta de salida %1</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>no hay nada que convertir</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>no se ha podido iniciar la conversión</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>Añadir vídeos a la lista (Ctrl+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>Quitar de la lista el vídeo seleccionado (Supr)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>Convertir a MP3 cada vídeo de la lista (Esc cancela)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>Reproducir el MP3 del vídeo seleccionado (Intro)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Detener la reproducción</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>Cómo salen los MP3: calidad, pista de audio, etiquetas, destino</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>Vídeos y sus archivos MP3</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>Vídeo MP4</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>Audio MP3 de salida</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>Fila en conversión, del total de filas</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Progreso de la conversión</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Conversión</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>Archivo en conversión</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>Progreso del archivo en conversión</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>Detener la conversión (Esc)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>¡El archivo %1 es defectuoso!</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>No se puede inicializar %1.</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>Seleccione un archivo MP4.</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>Seleccione una carpeta de salida</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>Convierta primero a archivos MP3.</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>No se puede reproducir %1.</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>Estas opciones se aplican hasta que se cierre Tunelift, pero no se han podido guardar en %1.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>INFORMACIÓN</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n capítulo, un MP3</numerusform>
            <numerusform>%n capítulos, un MP3 cada uno</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>no existe el archivo o la carpeta</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>no es un archivo ni una carpeta</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 lleva fuera de la carpeta de salida (a través de un enlace); no se ha convertido nada</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>%1/%2 hechos</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 transcurrido</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>quedan unos %1</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>convertido %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>fallido %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>fallido %1: %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>ya existía %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>omitido %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>%1 de %n convertido</numerusform>
            <numerusform>%1 de %n convertidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform> (%n incompleto)</numerusform>
            <numerusform> (%n incompletos)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n ya existía</numerusform>
            <numerusform>%n ya existían</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n fallido</numerusform>
            <numerusform>%n fallidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n cancelado</numerusform>
            <numerusform>%n cancelados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n omitido</numerusform>
            <numerusform>%n omitidos</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>en %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>; MP3 en %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Detenido: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n actualización del progreso no mostrada: la salida no se leyó a tiempo</numerusform>
            <numerusform>%n actualizaciones del progreso no mostradas: la salida no se leyó a tiempo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n capítulo)</numerusform>
            <numerusform> (%n capítulos)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>No se puede convertir %1.</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>Omitido: %1 ya existía.</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>No se puede convertir el audio.</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>Conversión correcta; los archivos MP3 se han guardado en la carpeta de salida.</translation>
    </message>
</context>
</TS>
