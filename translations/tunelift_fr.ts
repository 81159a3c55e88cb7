<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>Échec de la conversion</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Le fichier n&apos;a pas pu être converti.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>%n fichier n&apos;a pas pu être converti.</numerusform>
            <numerusform>Aucun des %n fichiers n&apos;a pu être converti.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>Aucun fichier converti</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n fichier converti</numerusform>
            <numerusform>%n fichiers convertis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n fichier tronqué</numerusform>
            <numerusform>%n fichiers tronqués</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n tronqué</numerusform>
            <numerusform>%n tronqués</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n déjà présent</numerusform>
            <numerusform>%n déjà présents</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n en échec</numerusform>
            <numerusform>%n en échec</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversion terminée</translation>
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
        <translation>Ouvrir le dossier</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>Chapitre %1</translation>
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
Sans fenêtre :
  tunelift --convert --output ~/Music --recursive ~/Videos
convertit chaque vidéo de ~/Videos dans ~/Music, avec un convertisseur par cœur
de processeur, en y recréant les sous-dossiers. Code de sortie : 0 si chaque
fichier a été converti, 1 si certains ont échoué, 2 s&apos;il n&apos;y avait rien à faire
ou si l&apos;exécution a été refusée, 130 après un arrêt par Ctrl+C ou SIGTERM.
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>Convertisseur : ffmpeg, compilé pour Tunelift à partir du paquet source Debian ffmpeg %1
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>Convertisseur : une copie du programme ffmpeg de Debian, version %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>Avec --convert : standard (128 kbit/s), v0, v2, v4, v6 (débit variable, du meilleur au plus petit), 192k, 256k, 320k ou copy (le son MP3 d&apos;une vidéo tel quel, sinon standard).</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>Avec --convert : 48000, ou keep pour garder la fréquence de la vidéo quand le MP3 la permet.</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>Avec --convert : stereo, ou keep pour garder mono le son d&apos;une vidéo mono.</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>Avec --convert : la piste audio dans la première de ces langues, telles que la vidéo les déclare (eng,deu) ; sinon le choix du convertisseur.</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>Avec --convert : balises en ID3v2.4, ou 2.3 pour les lecteurs plus anciens.</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>Avec --convert : le nom du fichier comme titre quand la vidéo n&apos;en a pas.</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>Avec --convert : keep (comme le fait le convertisseur), none, ou frame (une image fixe de la vidéo si elle n&apos;a pas sa propre pochette).</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>Avec --convert, quand un MP3 de ce nom existe déjà : number (un nouveau nom avec &quot;(n)&quot;), skip pour ignorer la vidéo, ou replace pour remplacer le MP3 une fois le nouveau complet.</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>Avec --convert : off (tel qu&apos;enregistré), replaygain (balises, le son intact) ou even (égalisé à -16 LUFS).</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>Avec --convert, au lieu de --output : chaque MP3 à côté de sa vidéo.</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 attend %2, pas &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard, v0, v2, v4, v6, 192k, 256k, 320k ou copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>des codes de langue comme eng,deu</translation>
    </message>
    <message>
        <source>48000 or keep</source>
        <translation>48000 ou keep</translation>
    </message>
    <message>
        <source>stereo or keep</source>
        <translation>stereo ou keep</translation>
    </message>
    <message>
        <source>2.4 or 2.3</source>
        <translation>2.4 ou 2.3</translation>
    </message>
    <message>
        <source>keep, none or frame</source>
        <translation>keep, none ou frame</translation>
    </message>
    <message>
        <source>number, skip or replace</source>
        <translation>number, skip ou replace</translation>
    </message>
    <message>
        <source>off, replaygain or even</source>
        <translation>off, replaygain ou even</translation>
    </message>
    <message>
        <source>Extracts the sound track of videos and saves it as MP3.</source>
        <translation>Extrait la piste audio des vidéos et l&apos;enregistre en MP3.</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>Convertir dans le terminal, sans fenêtre : les arguments FILE et FOLDER sont convertis dans --output. Les dossiers ajoutent les vidéos qu&apos;ils contiennent.</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>Avec --convert : le dossier où vont les MP3 ; il doit exister.</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>Avec --convert : parcourir aussi les sous-dossiers et les recréer sous DIR.</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>Avec --convert : afficher un objet JSON par ligne pour chaque événement, pour d&apos;autres programmes.</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>Avec --convert : n&apos;afficher que les erreurs.</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>Vidéos à ajouter ; avec --convert, vidéos et dossiers à convertir.</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs attend un nombre entier supérieur ou égal à 1, pas &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert attend --output DIR ou --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert attend des vidéos ou des dossiers à convertir</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output, --beside, --recursive, --json, --quiet et les choix MP3 vont avec --convert</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>fichier introuvable, non ajouté : %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>Convertir N fichiers à la fois, pour cette exécution seulement (par défaut : dans la fenêtre, comme choisi dans Options, sinon un par cœur de processeur ; avec --convert, un par cœur de processeur).</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>Avec --convert : les chapitres d&apos;une vidéo gardés dans son MP3 (keep), omis (none), ou un MP3 par chapitre dans un dossier à part (split).</translation>
    </message>
    <message>
        <source>keep, none or split</source>
        <translation>keep, none ou split</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>MP4 Files (*.mp4)</source>
        <translation>Fichiers MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>Fichiers AVI (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>Fichiers MPG (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>Fichiers MPEG (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>Fichiers DivX (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>Fichiers MOV (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>Fichiers VOB (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>Fichiers FLV (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>Tous les fichiers MPEG4</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>Standard vaut 128 kbit/s ; V0 à V6 font varier le débit selon le son, V0 étant le meilleur.</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Fréquence d&apos;échantillonnage</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>Garder laisse tel quel un son à 32, 44,1 ou 48 kHz ; les autres passent à 48 kHz.</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canaux</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>Garder laisse mono le son d&apos;une vidéo mono.</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Piste audio</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>choix du convertisseur</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>Langues par ordre de préférence, telles que les vidéos les déclarent : eng,deu.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Balises</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 pour les lecteurs anciens et les autoradios.</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>Nom du fichier comme titre</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>Quand une vidéo n&apos;a pas de titre, son nom de fichier devient le titre du MP3.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Pochette</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>Si le MP3 peut contenir une image.</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>Emplacement des MP3</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>À côté de chaque vidéo : aucun dossier n&apos;est demandé.</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 déjà présent</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>Un nouveau nom avec (n), le laisser et ignorer la vidéo, ou le remplacer une fois le nouveau MP3 complet.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Volume sonore</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>Tel qu&apos;enregistré ; balises ReplayGain pour les lecteurs qui les lisent ; ou égalisé à -16 LUFS.</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Fichiers à la fois</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>Combien de vidéos sont converties en même temps.</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>Standard (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>Comme dans la vidéo</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>Garder celle de la vidéo</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stéréo</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>Garder le mono</translation>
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
        <translation>Comme le convertisseur la reprend</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>Une image fixe de la vidéo</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>Nouveau nom avec (n)</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>Ignorer la vidéo</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Le remplacer</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>Tel qu&apos;enregistré</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>Balises ReplayGain</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>Égalisé</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>Dans un dossier demandé</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>À côté de chaque vidéo</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 n&apos;est pas un code de langue : deux ou trois lettres chacun, comme eng,deu.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Chapitres</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>Les chapitres d&apos;une vidéo gardés dans son MP3 pour les lecteurs qui les affichent ; omis ; ou un MP3 par chapitre, étiqueté comme un album, dans un dossier nommé comme le serait le MP3.</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>Gardés dans le MP3</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Omis</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Un MP3 par chapitre</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>Ce n&apos;est pas un fichier lisible.</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>Son nom ne peut pas être distingué de celui d&apos;un autre fichier.</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>Le volume sonore n&apos;a pas pu être mesuré.</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>Ce n&apos;est pas un format vidéo ou audio que Tunelift lit (peut-être une playlist ou une liste d&apos;autres fichiers) ; il n&apos;a donc pas été ouvert.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>Le convertisseur n&apos;a écrit aucun son.</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>Le convertisseur à côté du programme est absent ou n&apos;est pas celui avec lequel il a été compilé ; réinstallez Tunelift.</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>Le MP3 n&apos;a pas pu être écrit entièrement.</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>Impossible de créer un fichier dans le dossier %1 (%2).</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>Tous les noms possibles pour son MP3 sont déjà pris.</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>Le MP3 n&apos;a pas pu recevoir son nom.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>Le son est trop court pour en mesurer le volume ; il reste tel qu&apos;enregistré.</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>L&apos;image de pochette n&apos;a pas pu être reprise ; le MP3 n&apos;en a pas.</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>Le son s&apos;arrête à %1 sur %2.</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>La vidéo n&apos;a pas de piste son.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>Les fichiers du codec sont manquants ; réinstallez le logiciel.</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>le convertisseur à côté du programme est absent ou n&apos;est pas celui avec lequel il a été compilé ; réinstallez Tunelift</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>le dossier de sortie %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>Impossible d&apos;écrire dans le dossier %1.</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>impossible d&apos;écrire dans le dossier de sortie %1</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>il n&apos;y a rien à convertir</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>la conversion n&apos;a pas pu démarrer</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>Ajouter des vidéos à la liste (Ctrl+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>Retirer la vidéo sélectionnée de la liste (Suppr)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>Convertir en MP3 chaque vidéo de la liste (Échap pour annuler)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>Écouter</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>Écouter le MP3 de la vidéo sélectionnée (Entrée)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Arrêter la lecture</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>Comment sont faits les MP3 : qualité, piste audio, balises, emplacement</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>Vidéos et leurs fichiers MP3</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>Vidéo MP4</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>Audio MP3 produit</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>Gratuiciel</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>Ligne en cours de conversion, sur toutes les lignes</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Progression de la conversion</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>Fichier en cours de conversion</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>Progression du fichier en cours de conversion</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>Arrêter la conversion (Échap)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>Le fichier %1 est défectueux !</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>Impossible d&apos;initialiser %1.</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>Veuillez sélectionner un fichier MP4.</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>Veuillez choisir un dossier de sortie</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>Veuillez d&apos;abord convertir en fichiers MP3.</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>Impossible d&apos;écouter %1.</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>Ces choix s&apos;appliquent jusqu&apos;à la fermeture de Tunelift, mais ils n&apos;ont pas pu être enregistrés dans %1.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERREUR</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>INFORMATION</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n chapitre, un MP3</numerusform>
            <numerusform>%n chapitres, un MP3 chacun</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>fichier ou dossier introuvable</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>ni un fichier ni un dossier</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 sort du dossier de sortie (par un lien) ; rien n&apos;a été converti</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>%1/%2 terminés</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 écoulé</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>environ %1 restant</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>converti %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>échec %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>échec %1 : %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>déjà présent %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>ignoré %1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>%1 sur %n converti</numerusform>
            <numerusform>%1 sur %n convertis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform> (%n tronqué)</numerusform>
            <numerusform> (%n tronqués)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n déjà présent</numerusform>
            <numerusform>%n déjà présents</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n en échec</numerusform>
            <numerusform>%n en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n annulé</numerusform>
            <numerusform>%n annulés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n ignoré</numerusform>
            <numerusform>%n ignorés</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>en %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation> ; MP3 dans %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Arrêté : %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n mise à jour de la progression non affichée : la sortie n&apos;a pas été lue à temps</numerusform>
            <numerusform>%n mises à jour de la progression non affichées : la sortie n&apos;a pas été lue à temps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n chapitre)</numerusform>
            <numerusform> (%n chapitres)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>Impossible de convertir %1.</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>Ignoré : %1 existait déjà.</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>Impossible de convertir le son.</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>Conversion réussie ; les fichiers MP3 sont enregistrés dans le dossier de sortie.</translation>
    </message>
</context>
</TS>
