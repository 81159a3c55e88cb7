<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>BatchNotice</name>
    <message>
        <source>Conversion failed</source>
        <translation>変換に失敗しました</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>ファイルを変換できませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>%n 個のファイルはいずれも変換できませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were converted</source>
        <translation>変換されたファイルはありません</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n 個のファイルを変換しました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n 個のファイルが途中で切れています</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n 個は途中で切れています</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n 個は既にありました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n 個は失敗</numerusform>
        </translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>変換が完了しました</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the notice&apos;s parts, as one sentence</comment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of the notice</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>フォルダーを開く</translation>
    </message>
</context>
<context>
    <name>Chapters</name>
    <message>
        <source>Chapter %1</source>
        <translation>チャプター %1</translation>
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
ウィンドウなしで:
  tunelift --convert --output ~/Music --recursive ~/Videos
~/Videos 以下のすべての動画を、プロセッサーのコアごとに 1 つの変換器で ~/Music に
変換し、そこにサブフォルダーを再現します。終了ステータス: すべてのファイルを
変換できたら 0、一部が失敗したら 1、何もすることがないか実行が拒否されたら 2、
Ctrl+C または SIGTERM で停止したら 130。
</translation>
    </message>
    <message>
        <source>Converter: ffmpeg, built for Tunelift from Debian&apos;s source package ffmpeg %1
</source>
        <translation>変換器: Debian のソースパッケージ ffmpeg %1 から Tunelift 用にビルドした ffmpeg
</translation>
    </message>
    <message>
        <source>Converter: a copy of Debian&apos;s ffmpeg program, version %1
</source>
        <translation>変換器: Debian の ffmpeg プログラムのコピー、バージョン %1
</translation>
    </message>
    <message>
        <source>With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, best to smallest), 192k, 256k, 320k, or copy (a video&apos;s MP3 sound as it is, else standard).</source>
        <translation>--convert と共に: standard (128 kbit/s)、v0、v2、v4、v6 (可変ビットレート、最高音質から最小サイズの順)、192k、256k、320k、または copy (動画の MP3 音声をそのまま、できなければ standard)。</translation>
    </message>
    <message>
        <source>With --convert: 48000, or keep the video&apos;s rate where MP3 holds it.</source>
        <translation>--convert と共に: 48000、または keep (MP3 が対応していれば動画のサンプリングレートを維持)。</translation>
    </message>
    <message>
        <source>With --convert: stereo, or keep a mono video&apos;s sound mono.</source>
        <translation>--convert と共に: stereo、または keep (モノラル動画の音声をモノラルのまま維持)。</translation>
    </message>
    <message>
        <source>With --convert: the sound track in the first of these languages, as the video declares them (eng,deu); else the converter&apos;s pick.</source>
        <translation>--convert と共に: 動画が宣言する言語のうち、これらの最初に当てはまる音声トラック (eng,deu)。なければ変換器の選択。</translation>
    </message>
    <message>
        <source>With --convert: tags as ID3v2.4, or 2.3 for older players.</source>
        <translation>--convert と共に: タグを ID3v2.4 で、または古いプレーヤー向けに 2.3 で。</translation>
    </message>
    <message>
        <source>With --convert: the file&apos;s name as the title when the video has none.</source>
        <translation>--convert と共に: 動画にタイトルがない場合はファイル名をタイトルにする。</translation>
    </message>
    <message>
        <source>With --convert: keep (as the converter does), none, or frame (a still of the video where it has no cover of its own).</source>
        <translation>--convert と共に: keep (変換器のとおり)、none、または frame (動画に独自のカバーがない場合は動画の静止画)。</translation>
    </message>
    <message>
        <source>With --convert, when an MP3 of that name is there: number (a new name with &quot;(n)&quot;), skip the video, or replace the MP3 once the new one is whole.</source>
        <translation>--convert と共に、同じ名前の MP3 が既にある場合: number (&quot;(n)&quot; 付きの新しい名前)、skip (動画をスキップ)、または replace (新しい MP3 が完成したら置き換え)。</translation>
    </message>
    <message>
        <source>With --convert: off (as recorded), replaygain (tags, the sound untouched) or even (evened out to -16 LUFS).</source>
        <translation>--convert と共に: off (録音のまま)、replaygain (タグのみ、音声はそのまま)、または even (-16 LUFS に均一化)。</translation>
    </message>
    <message>
        <source>With --convert, instead of --output: each MP3 next to its video.</source>
        <translation>--convert と共に、--output の代わりに: 各 MP3 を元の動画の隣に置く。</translation>
    </message>
    <message>
        <source>--%1 wants %2, not &quot;%3&quot;</source>
        <translation>--%1 には &quot;%3&quot; ではなく %2 を指定してください</translation>
    </message>
    <message>
        <source>standard, v0, v2, v4, v6, 192k, 256k, 320k or copy</source>
        <translation>standard、v0、v2、v4、v6、192k、256k、320k、copy のいずれか</translation>
    </message>
    <message>
        <source>language codes such as eng,deu</source>
        <translation>eng,deu のような言語コード</translation>
    </message>
    <message>
        <source>48000 or keep</source>
        <translation>48000 または keep</translation>
    </message>
    <message>
        <source>stereo or keep</source>
        <translation>stereo または keep</translation>
    </message>
    <message>
        <source>2.4 or 2.3</source>
        <translation>2.4 または 2.3</translation>
    </message>
    <message>
        <source>keep, none or frame</source>
        <translation>keep、none、frame のいずれか</translation>
    </message>
    <message>
        <source>number, skip or replace</source>
        <translation>number、skip、replace のいずれか</translation>
    </message>
    <message>
        <source>off, replaygain or even</source>
        <translation>off、replaygain、even のいずれか</translation>
    </message>
    <message>
        <source>Extracts the sound track of videos and saves it as MP3.</source>
        <translation>動画から音声トラックを取り出し、MP3 として保存します。</translation>
    </message>
    <message>
        <source>Convert in the terminal, without a window: FILE and FOLDER arguments are converted into --output. Folders add the videos inside them.</source>
        <translation>ウィンドウなしで端末で変換します。FILE と FOLDER の引数を --output に変換します。フォルダーは中の動画を追加します。</translation>
    </message>
    <message>
        <source>With --convert: the folder the MP3s go to; it must exist.</source>
        <translation>--convert と共に: MP3 の保存先フォルダー。既に存在している必要があります。</translation>
    </message>
    <message>
        <source>With --convert: go into subfolders too, and rebuild them under DIR.</source>
        <translation>--convert と共に: サブフォルダーにも入り、DIR の下に再現します。</translation>
    </message>
    <message>
        <source>With --convert: print one JSON object a line for each event, for other programs.</source>
        <translation>--convert と共に: 他のプログラム向けに、イベントごとに 1 行 1 つの JSON オブジェクトを出力します。</translation>
    </message>
    <message>
        <source>With --convert: print errors only.</source>
        <translation>--convert と共に: エラーのみを出力します。</translation>
    </message>
    <message>
        <source>Videos to add; with --convert, videos and folders to convert.</source>
        <translation>追加する動画。--convert と共には、変換する動画とフォルダー。</translation>
    </message>
    <message>
        <source>--jobs wants a whole number of at least 1, not &quot;%1&quot;</source>
        <translation>--jobs には &quot;%1&quot; ではなく 1 以上の整数を指定してください</translation>
    </message>
    <message>
        <source>--convert wants --output DIR or --beside</source>
        <translation>--convert には --output DIR または --beside が必要です</translation>
    </message>
    <message>
        <source>--convert wants videos or folders to convert</source>
        <translation>--convert には変換する動画またはフォルダーが必要です</translation>
    </message>
    <message>
        <source>--output, --beside, --recursive, --json, --quiet and the MP3 choices go with --convert</source>
        <translation>--output、--beside、--recursive、--json、--quiet と MP3 の選択は --convert と共に使います</translation>
    </message>
    <message>
        <source>no such file, not added: %1</source>
        <translation>そのようなファイルはありません。追加しませんでした: %1</translation>
    </message>
    <message>
        <source>Convert N files at once, for this run only (default: in the window, as chosen in Options, else one per processor core; with --convert, one per processor core).</source>
        <translation>N 個のファイルを同時に変換します。この実行のみ有効 (既定: ウィンドウではオプションでの選択、なければプロセッサーのコアごとに 1 つ。--convert ではプロセッサーのコアごとに 1 つ)。</translation>
    </message>
    <message>
        <source>With --convert: a video&apos;s chapters kept in its MP3 (keep), left out (none), or one MP3 per chapter in a folder of their own (split).</source>
        <translation>--convert と共に: 動画のチャプターを MP3 に残す (keep)、入れない (none)、またはチャプターごとに 1 つの MP3 を専用のフォルダーに作る (split)。</translation>
    </message>
    <message>
        <source>keep, none or split</source>
        <translation>keep、none または split</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>MP4 Files (*.mp4)</source>
        <translation>MP4 ファイル (*.mp4)</translation>
    </message>
    <message>
        <source>AVI Files (*.avi)</source>
        <translation>AVI ファイル (*.avi)</translation>
    </message>
    <message>
        <source>MPG  Files (*.mpg)</source>
        <translation>MPG ファイル (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG  Files (*.mpeg)</source>
        <translation>MPEG ファイル (*.mpeg)</translation>
    </message>
    <message>
        <source>DivX Files (*.divx)</source>
        <translation>DivX ファイル (*.divx)</translation>
    </message>
    <message>
        <source>MOVl Files (*.mov)</source>
        <translation>MOV ファイル (*.mov)</translation>
    </message>
    <message>
        <source>VOB Files (*.vob)</source>
        <translation>VOB ファイル (*.vob)</translation>
    </message>
    <message>
        <source>FLV Files (*.flv)</source>
        <translation>FLV ファイル (*.flv)</translation>
    </message>
    <message>
        <source>All MPEG4 Files</source>
        <translation>すべての MPEG4 ファイル</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>すべてのファイル (*.*)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>音質</translation>
    </message>
    <message>
        <source>Standard is 128 kbit/s; V0 to V6 vary the rate with the sound, V0 best.</source>
        <translation>標準は 128 kbit/s。V0～V6 は音に応じてビットレートを変えます (V0 が最高音質)。</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>サンプリングレート</translation>
    </message>
    <message>
        <source>Keep leaves 32, 44.1 and 48 kHz sound as it is; others become 48 kHz.</source>
        <translation>「動画のまま」では 32、44.1、48 kHz の音声をそのままにし、それ以外は 48 kHz にします。</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>Keep leaves a mono video&apos;s sound mono.</source>
        <translation>「モノラルを維持」ではモノラル動画の音声をモノラルのままにします。</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>音声トラック</translation>
    </message>
    <message>
        <source>the converter&apos;s pick</source>
        <translation>変換器が選択</translation>
    </message>
    <message>
        <source>Languages in order of preference, as videos declare them: eng,deu.</source>
        <translation>優先する順の言語 (動画が宣言するとおりに): eng,deu。</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>ID3v2.3 for older players and car stereos.</source>
        <translation>古いプレーヤーやカーステレオ向けの ID3v2.3。</translation>
    </message>
    <message>
        <source>File name as title</source>
        <translation>ファイル名をタイトルに</translation>
    </message>
    <message>
        <source>When a video has no title, its file name becomes the MP3&apos;s title.</source>
        <translation>動画にタイトルがない場合、ファイル名を MP3 のタイトルにします。</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>カバー画像</translation>
    </message>
    <message>
        <source>Whether the MP3 may carry a picture.</source>
        <translation>MP3 に画像を入れるかどうか。</translation>
    </message>
    <message>
        <source>MP3s go</source>
        <translation>MP3 の保存先</translation>
    </message>
    <message>
        <source>Next to each video, no folder is asked for.</source>
        <translation>各動画の隣に置く場合、フォルダーは尋ねません。</translation>
    </message>
    <message>
        <source>MP3 already there</source>
        <translation>既存の MP3</translation>
    </message>
    <message>
        <source>A new name with (n), leave it and skip the video, or replace it once the new MP3 is whole.</source>
        <translation>(n) 付きの新しい名前にする、既存のものを残して動画をスキップする、または新しい MP3 が完成したら置き換える。</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>ラウドネス</translation>
    </message>
    <message>
        <source>As recorded; ReplayGain tags for players that read them; or evened out to -16 LUFS.</source>
        <translation>録音のまま、対応プレーヤー向けの ReplayGain タグ、または -16 LUFS への均一化。</translation>
    </message>
    <message>
        <source>Files at once</source>
        <translation>同時に変換する数</translation>
    </message>
    <message>
        <source>How many videos are converted at the same time.</source>
        <translation>同時に変換する動画の数。</translation>
    </message>
    <message>
        <source>Standard (128k)</source>
        <translation>標準 (128k)</translation>
    </message>
    <message>
        <source>As in the video</source>
        <translation>動画の音声のまま</translation>
    </message>
    <message>
        <source>48 kHz</source>
        <translation>48 kHz</translation>
    </message>
    <message>
        <source>Keep the video&apos;s</source>
        <translation>動画のまま</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>Keep mono mono</source>
        <translation>モノラルを維持</translation>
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
        <translation>変換器の扱いどおり</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>A still of the video</source>
        <translation>動画の静止画</translation>
    </message>
    <message>
        <source>A new name with (n)</source>
        <translation>(n) 付きの新しい名前</translation>
    </message>
    <message>
        <source>Skip the video</source>
        <translation>動画をスキップ</translation>
    </message>
    <message>
        <source>Replace it</source>
        <translation>置き換える</translation>
    </message>
    <message>
        <source>As recorded</source>
        <translation>録音のまま</translation>
    </message>
    <message>
        <source>ReplayGain tags</source>
        <translation>ReplayGain タグ</translation>
    </message>
    <message>
        <source>Evened out</source>
        <translation>均一化</translation>
    </message>
    <message>
        <source>Into a folder asked for</source>
        <translation>指定するフォルダーへ</translation>
    </message>
    <message>
        <source>Next to each video</source>
        <translation>各動画の隣</translation>
    </message>
    <message>
        <source>%1 is not a language code: two or three letters each, such as eng,deu.</source>
        <translation>%1 は言語コードではありません。eng,deu のように、それぞれ 2 文字か 3 文字です。</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>チャプター</translation>
    </message>
    <message>
        <source>A video&apos;s chapters kept in its MP3 for players that show them; left out; or one MP3 per chapter, tagged as an album, in a folder named as the MP3 would be.</source>
        <translation>動画のチャプターを、表示できるプレーヤーのために MP3 に残す、入れない、またはチャプターごとに 1 つの MP3 をアルバムとしてタグ付けし、MP3 と同じ名前のフォルダーに作ります。</translation>
    </message>
    <message>
        <source>Kept in the MP3</source>
        <translation>MP3 に残す</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>入れない</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>チャプターごとに MP3</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>It is not a file that can be read.</source>
        <translation>読み取れるファイルではありません。</translation>
    </message>
    <message>
        <source>Its name cannot be told apart from another file&apos;s name.</source>
        <translation>名前を別のファイルの名前と区別できません。</translation>
    </message>
    <message>
        <source>How loud its sound is could not be measured.</source>
        <translation>音声のラウドネスを測定できませんでした。</translation>
    </message>
    <message>
        <source>It is not in a video or sound format that Tunelift reads (a playlist or a list of other files, perhaps), so it was not opened.</source>
        <translation>Tunelift が読める動画・音声形式ではないため (プレイリストや他のファイルの一覧かもしれません)、開きませんでした。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>The converter wrote no sound.</source>
        <translation>変換器は音声を書き出しませんでした。</translation>
    </message>
    <message>
        <source>The converter beside the program is missing or is not the one it was built with; install Tunelift again.</source>
        <translation>プログラムの隣にある変換器が見つからないか、ビルド時のものではありません。Tunelift を再インストールしてください。</translation>
    </message>
    <message>
        <source>The MP3 could not be written completely.</source>
        <translation>MP3 を最後まで書き込めませんでした。</translation>
    </message>
    <message>
        <source>No file can be created in the folder %1 (%2).</source>
        <translation>フォルダー %1 にファイルを作成できません (%2)。</translation>
    </message>
    <message>
        <source>Every name for its MP3 is taken.</source>
        <translation>この MP3 に使える名前はすべて使用済みです。</translation>
    </message>
    <message>
        <source>The MP3 could not be given its name.</source>
        <translation>MP3 に名前を付けられませんでした。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A video, and why the converter did not start for it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The sound is too short to measure its loudness; it is as recorded.</source>
        <translation>音声が短すぎてラウドネスを測定できないため、録音のままです。</translation>
    </message>
    <message>
        <source>The cover picture could not be carried; the MP3 has none.</source>
        <translation>カバー画像を引き継げなかったため、MP3 には画像がありません。</translation>
    </message>
    <message>
        <source>The sound ends at %1 of %2.</source>
        <translation>音声は %2 のうち %1 で終わっています。</translation>
    </message>
    <message>
        <source>The video has no sound track.</source>
        <translation>この動画には音声トラックがありません。</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Codec DLL files missed, software need re-install.</source>
        <translation>コーデックのファイルがありません。ソフトウェアを再インストールしてください。</translation>
    </message>
    <message>
        <source>the converter beside the program is missing or is not the one it was built with; install Tunelift again</source>
        <translation>プログラムの隣にある変換器が見つからないか、ビルド時のものではありません。Tunelift を再インストールしてください</translation>
    </message>
    <message>
        <source>Directory %1 don&apos;t exists.</source>
        <translation>フォルダー %1 は存在しません。</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>出力フォルダー %1 は存在しません</translation>
    </message>
    <message>
        <source>Directory %1 can&apos;t be written.</source>
        <translation>フォルダー %1 に書き込めません。</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written</source>
        <translation>出力フォルダー %1 に書き込めません</translation>
    </message>
    <message>
        <source>there is nothing to convert</source>
        <translation>変換するものがありません</translation>
    </message>
    <message>
        <source>the conversion could not start</source>
        <translation>変換を開始できませんでした</translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message>
        <source>Add MP4</source>
        <translation>MP4 を追加</translation>
    </message>
    <message>
        <source>Add videos to the list (Ctrl+O)</source>
        <translation>動画を一覧に追加 (Ctrl+O)</translation>
    </message>
    <message>
        <source>Delete MP4</source>
        <translation>MP4 を削除</translation>
    </message>
    <message>
        <source>Remove the selected video from the list (Delete)</source>
        <translation>選択した動画を一覧から削除 (Delete)</translation>
    </message>
    <message>
        <source>Convert to MP3</source>
        <translation>MP3 に変換</translation>
    </message>
    <message>
        <source>Convert every video in the list to MP3 (Esc cancels)</source>
        <translation>一覧のすべての動画を MP3 に変換 (Esc で取り消し)</translation>
    </message>
    <message>
        <source>Play MP3</source>
        <translation>MP3 を再生</translation>
    </message>
    <message>
        <source>Play the MP3 of the selected video (Return)</source>
        <translation>選択した動画の MP3 を再生 (Enter)</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>再生停止</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>再生を停止</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>How the MP3s come out: quality, sound track, tags, where they go</source>
        <translation>MP3 の作り方: 音質、音声トラック、タグ、保存先</translation>
    </message>
    <message>
        <source>Videos and their MP3 files</source>
        <translation>動画と MP3 ファイル</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>MP4 動画</translation>
    </message>
    <message>
        <source>Output MP3 Audio</source>
        <translation>出力 MP3 音声</translation>
    </message>
    <message>
        <source>Freeware</source>
        <translation>フリーウェア</translation>
    </message>
    <message>
        <source>Row being converted, of all rows</source>
        <translation>変換中の行 / 全行数</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>変換の進行状況</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>File being converted</source>
        <translation>変換中のファイル</translation>
    </message>
    <message>
        <source>Progress of the file being converted</source>
        <translation>変換中のファイルの進行状況</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Stop converting (Esc)</source>
        <translation>変換を停止 (Esc)</translation>
    </message>
    <message>
        <source>%1 file is error!</source>
        <translation>ファイル %1 に問題があります。</translation>
    </message>
    <message>
        <source>%1 can&apos;t init.</source>
        <translation>%1 を初期化できません。</translation>
    </message>
    <message>
        <source>Please select one MP4 file.</source>
        <translation>MP4 ファイルを 1 つ選択してください。</translation>
    </message>
    <message>
        <source>Please select a output folder</source>
        <translation>出力フォルダーを選択してください</translation>
    </message>
    <message>
        <source>Please convert to MP3 files.</source>
        <translation>先に MP3 ファイルに変換してください。</translation>
    </message>
    <message>
        <source>Can&apos;t play %1.</source>
        <translation>%1 を再生できません。</translation>
    </message>
    <message>
        <source>These choices apply until Tunelift is closed, but they could not be saved in %1.</source>
        <translation>これらの選択は Tunelift を閉じるまで有効ですが、%1 に保存できませんでした。</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>INFORMATION</source>
        <translation>情報</translation>
    </message>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n チャプター、チャプターごとに MP3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>no such file or folder</source>
        <translation>そのようなファイルやフォルダーはありません</translation>
    </message>
    <message>
        <source>not a file or folder</source>
        <translation>ファイルでもフォルダーでもありません</translation>
    </message>
    <message>
        <source>%1 leads out of the output folder (through a link); nothing was converted</source>
        <translation>%1 は (リンクを通じて) 出力フォルダーの外を指しています。何も変換しませんでした</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a line</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>%1/%2 done</source>
        <translation>%1/%2 完了</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>経過 %1</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <translation>残り約 %1</translation>
    </message>
    <message>
        <source>converted %1 -&gt; %2</source>
        <translation>変換済み %1 -&gt; %2</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>failed %1</source>
        <translation>失敗 %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>失敗 %1: %2</translation>
    </message>
    <message>
        <source>already there %1 -&gt; %2</source>
        <translation>既に存在 %1 -&gt; %2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>スキップ %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>%n 個中 %1 個を変換</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform>（%n 個は途中で切れています）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n 個は既にありました</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n 個は失敗</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n 個は取り消し</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n 個はスキップ</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>所要 %1</translation>
    </message>
    <message>
        <source>; MP3s in %1</source>
        <translation>。MP3 の場所: %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>停止: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n 件の進行状況の更新を表示しませんでした: 出力を時間内に読み取れませんでした</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n チャプター)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPresenter</name>
    <message>
        <source>Can&apos;t convert %1.</source>
        <translation>%1 を変換できません。</translation>
    </message>
    <message>
        <source>Skipped: %1 was there already.</source>
        <translation>スキップ: %1 は既にありました。</translation>
    </message>
    <message>
        <source>Can&apos;t convert audio.</source>
        <translation>音声を変換できません。</translation>
    </message>
    <message>
        <source>Conversion successfully, output MP3 files save in output folder.</source>
        <translation>変換が完了しました。MP3 ファイルは出力フォルダーに保存されています。</translation>
    </message>
</context>
</TS>
