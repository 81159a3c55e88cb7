<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>转换失败</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>无法转换该文件。</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>%n 个文件均无法转换。</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>没有转换任何文件</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>已转换 %n 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n 个文件不完整</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n 个不完整</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n 个已存在</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n 个失败</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>转换完成</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the notice&apos;s parts, as one sentence</comment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of the notice</comment>
        <translation>，</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>打开文件夹</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>第 %1 章</translation>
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
无窗口运行：
  tunelift --convert --output ~/Music --recursive ~/Videos
将 ~/Videos 下的每个视频转换到 ~/Music，每个处理器核心一个转换器，并在那里
重建子文件夹。退出状态：全部文件转换成功为 0，部分失败为 1，无事可做或运行
被拒绝为 2，被 Ctrl+C 或 SIGTERM 停止为 130。
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>转换器：ffmpeg，由 Debian 源码包 ffmpeg %1 为 Tunelift 构建
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>转换器：Debian 的 ffmpeg 程序副本，版本 %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>与 --convert 一起使用：standard（128 kbit/s）、v0、v2、v4、v6（可变码率，从最佳到最小）、192k、256k、320k 或 copy（原样保留视频的 MP3 音轨，否则为 standard）。</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>与 --convert 一起使用：48000，或 keep（在 MP3 支持时保留视频的采样率）。</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>与 --convert 一起使用：stereo，或 keep（单声道视频的声音保持单声道）。</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>与 --convert 一起使用：按视频声明的语言，选用这些语言中第一个的音轨（eng,deu）；否则由转换器选择。</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>与 --convert 一起使用：标签采用 ID3v2.4，或为旧播放器采用 2.3。</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>与 --convert 一起使用：视频没有标题时，以文件名作为标题。</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>与 --convert 一起使用：keep（按转换器的做法）、none，或 frame（视频没有自己的封面时，取视频的一帧静止画面）。</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>与 --convert 一起使用，已有同名 MP3 时：number（带 &quot;(n)&quot; 的新名称）、skip（跳过该视频），或 replace（新 MP3 完整后替换）。</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>与 --convert 一起使用：off（保持录制原样）、replaygain（仅写标签，声音不变）或 even（统一到 -16 LUFS）。</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>与 --convert 一起使用，代替 --output：每个 MP3 放在其视频旁边。</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 需要 %2，而不是 &quot;%3&quot;</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard、v0、v2、v4、v6、192k、256k、320k 或 copy</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>语言代码，例如 eng,deu</translation>
    </message>
    <message>
        <source>48000 or keep</source>
        <translation>48000 或 keep</translation>
    </message>
    <message>
        <source>stereo or keep</source>
        <translation>stereo 或 keep</translation>
    </message>
    <message>
        <source>2.4 or 2.3</source>
        <translation>2.4 或 2.3</translation>
    </message>
    <message>
        <source>keep, none or frame</source>
        <translation>keep、none 或 frame</translation>
    </message>
    <message>
        <source>number, skip or replace</source>
        <translation>number、skip 或 replace</translation>
    </message>
    <message>
        <source>off, replaygain or even</source>
        <translation>off、replaygain 或 even</translation>
    </message>
    <message>
        <source>Extracts the sound track of videos and saves it as MP3.</source>
        <translation>提取视频的音轨并保存为 MP3。</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>在终端中转换，不打开窗口：FILE 和 FOLDER 参数被转换到 --output。文件夹会加入其中的视频。</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>与 --convert 一起使用：MP3 存放的文件夹，必须已存在。</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>与 --convert 一起使用：也进入子文件夹，并在 DIR 下重建它们。</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>与 --convert 一起使用：每个事件输出一行 JSON 对象，供其他程序使用。</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>与 --convert 一起使用：只输出错误。</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>要添加的视频；与 --convert 一起使用时，为要转换的视频和文件夹。</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs 需要不小于 1 的整数，而不是 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert 需要 --output DIR 或 --beside</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert 需要要转换的视频或文件夹</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output、--beside、--recursive、--json、--quiet 以及 MP3 选项需与 --convert 一起使用</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>没有此文件，未添加：%1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>同时转换 N 个文件，仅本次运行有效（默认：在窗口中按“选项”中的设置，否则每个处理器核心一个；使用 --convert 时每个处理器核心一个）。</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>与 --convert 一起使用：视频的章节保留在 MP3 中 (keep)、不保留 (none)，或每章一个 MP3，放在单独的文件夹中 (split)。</translation>
    </message>
    <message>
        <source>keep, none or split</source>
        <translation>keep、none 或 split</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>MP4 Files (*.mp4)</source>
        <translation>MP4 文件 (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>AVI 文件 (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>MPG 文件 (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>MPEG 文件 (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>DivX 文件 (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>MOV 文件 (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>VOB 文件 (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>FLV 文件 (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>所有 MPEG4 文件</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>音质</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>标准为 128 kbit/s；V0 到 V6 随声音调整码率，V0 最佳。</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>保持时，32、44.1 和 48 kHz 的声音保持不变；其他的变为 48 kHz。</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>声道</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>保持时，单声道视频的声音仍为单声道。</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>音轨</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>由转换器选择</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>按优先顺序排列的语言，与视频声明的一致：eng,deu。</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>ID3v2.3 适用于较旧的播放器和车载音响。</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>以文件名作为标题</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>视频没有标题时，其文件名成为 MP3 的标题。</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>封面</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>MP3 是否可以带有图片。</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>MP3 存放位置</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>放在每个视频旁边时，不会询问文件夹。</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>MP3 已存在</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>使用带 (n) 的新名称、保留原文件并跳过该视频，或在新 MP3 完整后替换它。</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>响度</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>保持录制原样；为支持的播放器写入 ReplayGain 标签；或统一到 -16 LUFS。</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>同时转换的文件数</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>同时转换的视频数量。</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>标准 (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>与视频相同</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>保持视频的采样率</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>立体声</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>保持单声道</translation>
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
        <translation>按转换器的处理</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>视频的静止画面</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>带 (n) 的新名称</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>跳过该视频</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>保持原样</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>ReplayGain 标签</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>统一响度</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>放入询问的文件夹</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>每个视频旁边</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 不是语言代码：每个代码为两个或三个字母，例如 eng,deu。</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>章节</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>视频的章节保留在 MP3 中，供能显示章节的播放器使用；不保留；或每章一个 MP3，按专辑加标签，放在与 MP3 同名的文件夹中。</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>保留在 MP3 中</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>不保留</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>每章一个 MP3</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>这不是可读取的文件。</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>无法将其名称与另一个文件的名称区分开。</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>无法测量其声音的响度。</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>它不是 Tunelift 能读取的视频或音频格式（可能是播放列表或其他文件的列表），因此没有打开。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>磁盘已满。</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>转换器没有写出任何声音。</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>程序旁的转换器缺失，或不是构建时使用的那一个；请重新安装 Tunelift。</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>无法完整写入 MP3。</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>无法在文件夹 %1 中创建文件（%2）。</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>此 MP3 可用的名称都已被占用。</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>无法为 MP3 命名。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>声音太短，无法测量响度；保持录制原样。</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>无法带入封面图片；该 MP3 没有封面。</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>声音在 %1 处结束（共 %2）。</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>该视频没有音轨。</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>缺少编解码器文件，请重新安装软件。</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>程序旁的转换器缺失，或不是构建时使用的那一个；请重新安装 Tunelift</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>文件夹 %1 不存在。</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>输出文件夹 %1 不存在</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>无法写入文件夹 %1。</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>无法写入输出文件夹 %1</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>没有要转换的内容</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>无法开始转换</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>添加 MP4</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>将视频添加到列表（Ctrl+O）</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>删除 MP4</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>从列表中删除所选视频（Delete）</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>转换为 MP3</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>将列表中的每个视频转换为 MP3（Esc 取消）</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>播放 MP3</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>播放所选视频的 MP3（回车）</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>停止播放</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>停止播放</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>MP3 的生成方式：音质、音轨、标签、存放位置</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>视频及其 MP3 文件</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>MP4 视频</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>输出 MP3 音频</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>免费软件</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>正在转换的行 / 全部行数</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>转换进度</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>正在转换的文件</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>正在转换的文件的进度</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>停止转换（Esc）</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>文件 %1 有错误！</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>无法初始化 %1。</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>请选择一个 MP4 文件。</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>请选择输出文件夹</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>请先转换为 MP3 文件。</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>无法播放 %1。</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>这些选项在关闭 Tunelift 前有效，但无法保存到 %1。</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>信息</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n 章，每章一个 MP3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>没有此文件或文件夹</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>既不是文件也不是文件夹</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 通过链接指向输出文件夹之外；没有转换任何内容</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>，</translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>已完成 %1/%2</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>已用 %1</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>约剩 %1</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>已转换 %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>失败 %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>失败 %1：%2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>已存在 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>已跳过 %1：%2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>%n 个中已转换 %1 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform>（%n 个不完整）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n 个已存在</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n 个失败</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n 个已取消</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n 个已跳过</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>用时 %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>；MP3 位于 %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>已停止：%1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n 条进度更新未显示：输出未被及时读取</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n 章)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>无法转换 %1。</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>已跳过：%1 已存在。</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>无法转换音频。</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>转换成功，MP3 文件已保存到输出文件夹。</translation>
    </message>
</context>
</TS>
