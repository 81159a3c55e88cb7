<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>Falha na conversão</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>Não foi possível converter o arquivo.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>Não foi possível converter %n arquivo.</numerusform>
            <numerusform>Não foi possível converter nenhum dos %n arquivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>Nenhum arquivo convertido</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n arquivo convertido</numerusform>
            <numerusform>%n arquivos convertidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n arquivo incompleto</numerusform>
            <numerusform>%n arquivos incompletos</numerusform>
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
            <numerusform>%n já existia</numerusform>
            <numerusform>%n já existiam</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n com falha</numerusform>
            <numerusform>%n com falha</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversão concluída</translation>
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
        <translation>Abrir pasta</translation>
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
Sem janela:
  tunelift --convert --output ~/Music --recursive ~/Videos
converte cada vídeo em ~/Videos para ~/Music, com um conversor por núcleo do
processador, recriando lá as subpastas. Status de saída: 0 quando todos os arquivos
foram convertidos, 1 quando algum falhou, 2 quando não havia nada a fazer ou a
execução foi recusada, 130 quando interrompido por Ctrl+C ou SIGTERM.
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>Conversor: ffmpeg, compilado para o Tunelift a partir do pacote-fonte ffmpeg %1 do Debian
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>Conversor: uma cópia do programa ffmpeg do Debian, versão %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>Com --convert: standard (128 kbit/s), v0, v2, v4, v6 (taxa variável, da melhor à menor), 192k, 256k, 320k ou copy (o som MP3 de um vídeo como está, senão standard).</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>Com --convert: 48000, ou keep para manter a taxa do vídeo quando o MP3 a suporta.</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>Com --convert: stereo, ou keep para manter mono o som de um vídeo mono.</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>Com --convert: a faixa de áudio no primeiro destes idiomas, como o vídeo os declara (eng,deu); senão, a escolha do conversor.</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>Com --convert: tags como ID3v2.4, ou 2.3 para reprodutores mais antigos.</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>Com --convert: o nome do arquivo como título quando o vídeo não tem um.</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>Com --convert: keep (como o conversor faz), none, ou frame (um quadro do vídeo quando ele não tem capa própria).</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>Com --convert, quando já existe um MP3 com esse nome: number (um novo nome com &quot;(n)&quot;), skip para pular o vídeo, ou replace para substituir o MP3 quando o novo estiver completo.</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>Com --convert: off (como gravado), replaygain (tags, o som intacto) ou even (nivelado a -16 LUFS).</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>Com --convert, em vez de --output: cada MP3 ao lado do seu vídeo.</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 espera %2, não &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard, v0, v2, v4, v6, 192k, 256k, 320k ou copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>códigos de idioma como eng,deu</translation>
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
        <translation>Extrai a faixa de áudio de vídeos e a salva como MP3.</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>Converter no terminal, sem janela: os argumentos FILE e FOLDER são convertidos em --output. As pastas adicionam os vídeos que contêm.</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>Com --convert: a pasta para onde vão os MP3; ela precisa existir.</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>Com --convert: entrar também nas subpastas e recriá-las em DIR.</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>Com --convert: imprimir um objeto JSON por linha para cada evento, para outros programas.</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>Com --convert: imprimir apenas os erros.</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>Vídeos a adicionar; com --convert, vídeos e pastas a converter.</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs espera um número inteiro de pelo menos 1, não &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert espera --output DIR ou --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert espera vídeos ou pastas a converter</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output, --beside, --recursive, --json, --quiet e as opções de MP3 acompanham --convert</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>arquivo inexistente, não adicionado: %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>Converter N arquivos de uma vez, só nesta execução (padrão: na janela, como escolhido em Opções, ou então um por núcleo do processador; com --convert, um por núcleo do processador).</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>Com --convert: os capítulos de um vídeo mantidos no MP3 (keep), deixados de fora (none) ou um MP3 por capítulo numa pasta própria (split).</translation>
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
        <translation>Arquivos MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>Arquivos AVI (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>Arquivos MPG (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>Arquivos MPEG (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>Arquivos DivX (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>Arquivos MOV (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>Arquivos VOB (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>Arquivos FLV (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>Todos os arquivos MPEG4</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos os arquivos (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>Padrão é 128 kbit/s; de V0 a V6 a taxa varia com o som, sendo V0 a melhor.</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Taxa de amostragem</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>Manter deixa o som de 32, 44,1 e 48 kHz como está; os demais passam a 48 kHz.</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canais</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>Manter deixa mono o som de um vídeo mono.</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Faixa de áudio</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>escolha do conversor</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>Idiomas em ordem de preferência, como os vídeos os declaram: eng,deu.</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 para reprodutores antigos e rádios de carro.</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>Nome do arquivo como título</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>Quando um vídeo não tem título, o nome do arquivo vira o título do MP3.</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Capa</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>Se o MP3 pode levar uma imagem.</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>Destino dos MP3</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>Ao lado de cada vídeo: nenhuma pasta é pedida.</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 já existente</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>Um novo nome com (n), deixá-lo e pular o vídeo, ou substituí-lo quando o novo MP3 estiver completo.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>Como gravado; tags ReplayGain para reprodutores que as leem; ou nivelado a -16 LUFS.</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>Arquivos de uma vez</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>Quantos vídeos são convertidos ao mesmo tempo.</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>Padrão (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>Como no vídeo</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>Manter a do vídeo</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Estéreo</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>Manter mono</translation>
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
        <translation>Como o conversor a leva</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhuma</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>Um quadro do vídeo</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>Novo nome com (n)</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>Pular o vídeo</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>Substituí-lo</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>Como gravado</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>Tags ReplayGain</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>Nivelado</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>Em uma pasta a escolher</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>Ao lado de cada vídeo</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 não é um código de idioma: duas ou três letras cada, como eng,deu.</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>Os capítulos de um vídeo mantidos no MP3 para os players que os mostram; deixados de fora; ou um MP3 por capítulo, marcado como álbum, numa pasta com o nome que o MP3 teria.</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>Mantidos no MP3</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Deixados de fora</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Um MP3 por capítulo</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>Não é um arquivo que possa ser lido.</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>O nome dele não pode ser distinguido do nome de outro arquivo.</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>Não foi possível medir o volume do som.</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>Não está em um formato de vídeo ou som que o Tunelift leia (talvez uma playlist ou uma lista de outros arquivos), por isso não foi aberto.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>O disco está cheio.</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>O conversor não gravou nenhum som.</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>O conversor ao lado do programa está ausente ou não é aquele com que ele foi compilado; instale o Tunelift novamente.</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>Não foi possível gravar o MP3 por completo.</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>Não é possível criar arquivos na pasta %1 (%2).</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>Todos os nomes possíveis para o seu MP3 já estão em uso.</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>Não foi possível dar o nome ao MP3.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>O som é curto demais para medir o volume; ficou como gravado.</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>Não foi possível levar a imagem de capa; o MP3 não tem nenhuma.</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>O som termina em %1 de %2.</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>O vídeo não tem faixa de áudio.</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>Faltam os arquivos do codec; reinstale o programa.</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>o conversor ao lado do programa está ausente ou não é aquele com que ele foi compilado; instale o Tunelift novamente</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>A pasta %1 não existe.</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>a pasta de saída %1 não existe</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>Não é possível gravar na pasta %1.</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>não é possível gravar na pasta de saída %1</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>não há nada a converter</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>não foi possível iniciar a conversão</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>Adicionar vídeos à lista (Ctrl+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>Remover da lista o vídeo selecionado (Delete)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>Converter</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>Converter para MP3 cada vídeo da lista (Esc cancela)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>Tocar</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>Tocar o MP3 do vídeo selecionado (Enter)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Parar a reprodução</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>Como saem os MP3: qualidade, faixa de áudio, tags, destino</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>Vídeos e seus arquivos MP3</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>Vídeo MP4</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>Áudio MP3 de saída</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>Linha em conversão, do total de linhas</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Progresso da conversão</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Conversão</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>Arquivo em conversão</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>Progresso do arquivo em conversão</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>Parar a conversão (Esc)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>O arquivo %1 está com defeito!</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>Não é possível inicializar %1.</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>Selecione um arquivo MP4.</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>Selecione uma pasta de saída</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>Converta primeiro para arquivos MP3.</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>Não é possível tocar %1.</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>Estas opções valem até o Tunelift ser fechado, mas não foi possível salvá-las em %1.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRO</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>INFORMAÇÃO</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n capítulo, um MP3</numerusform>
            <numerusform>%n capítulos, um MP3 cada</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>arquivo ou pasta inexistente</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>não é um arquivo nem uma pasta</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 leva para fora da pasta de saída (por um link); nada foi convertido</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>%1/%2 concluídos</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 decorrido</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>faltam cerca de %1</translation>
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
        <translation>falhou %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>falhou %1: %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>já existia %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>ignorado %1: %2</translation>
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
            <numerusform>%n já existia</numerusform>
            <numerusform>%n já existiam</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n com falha</numerusform>
            <numerusform>%n com falha</numerusform>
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
            <numerusform>%n ignorado</numerusform>
            <numerusform>%n ignorados</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>em %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>; MP3 em %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Interrompido: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n atualização de progresso não mostrada: a saída não foi lida a tempo</numerusform>
            <numerusform>%n atualizações de progresso não mostradas: a saída não foi lida a tempo</numerusform>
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
        <translation>Não é possível converter %1.</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>Ignorado: %1 já existia.</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>Não é possível converter o áudio.</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>Conversão concluída; os arquivos MP3 foram salvos na pasta de saída.</translation>
    </message>
</context>
</TS>
