<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>Quavermill はフリーウェアです。現状のまま無料で使用および再配布できますが、いかなる保証もありません。</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll（再生）: インターフェイス %1、SDL %2 と %3 を使用</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll（デコーダー）と aaccodec3.dll（エンコーダー）: libavformat %1、libavcodec %2、libswresample %3、libavutil %4 を使用</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>Quavermill について</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>フォルダー「%1」を開けません: %2。</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>「%1」に書き込めません: リンクです。</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>フォルダー「%1」を作成できません: 同じ名前のファイルがあります。</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>フォルダー「%1」を作成できません: %2。</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n: %2</source>
        <translation>
            <numerusform>%1/%n: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchPlacementDialog</name>
    <message>
        <source>Where the New Files Go</source>
        <translation>新しいファイルの保存先</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>保存先</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>1 つのフォルダーへ(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>元のファイルの隣へ(&amp;B)</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>元のフォルダー構成を 1 つのフォルダーの下に再現(&amp;M)</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>ファイル名のパターン</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>元のファイル名のまま</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>フィールド: %1。「/」でフォルダーを作ります。</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>パターン(&amp;P):</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>最初のファイル名</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>フィールドではないため、そのまま使います: %1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>別のファイルと同じ名前になるため、番号を付けます。</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... ほか %n 個</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>これらのうち %n 個の名前が重なるため、それぞれ番号を付けます。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Stop this job (Esc)</source>
        <translation>このジョブを中止 (Esc)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p% — 残り %1</translation>
    </message>
</context>
<context>
    <name>ChapterBox</name>
    <message>
        <source>Chapter</source>
        <translation>チャプター</translation>
    </message>
    <message>
        <source>Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)</source>
        <translation>チャプター: 選ぶとそこへ移動します (Ctrl+← と Ctrl+→ で前後のチャプターへ)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>チャプター %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Overwrite All</source>
        <translation>すべて上書き(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>スキップ(&amp;S)</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2 (リンク)</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>アーティスト</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>アルバム</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>ビットレート</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>AAC Audio Files</source>
        <translation>AAC オーディオファイル</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>ファイルサイズ</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>再生中</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>オーディオをデコード中...</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>オーディオのエンコードを開始中...</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>オーディオをエンコード中 </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill: 完了</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>ジョブが完了しました。</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill: 失敗</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>ジョブが失敗しました。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>「%1」が完了しました。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>「%1」が失敗しました。</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>%n 個のファイルを変換しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>%n 個のファイルすべてが失敗しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill: 完了、%n 件失敗</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>%n 個中 %1 個のファイルを変換し、%2 個が失敗しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>キャンセルしました: %n 個のファイルはどれも完了していません。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>キャンセルしました: %n 個中 1 個のファイルが完了し、保持されました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>キャンセルしました: %n 個中 %1 個のファイルが完了し、保持されました。</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>ファイルは「%1」に既に存在するため、そのまま保持しました。何も変換していません。</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n 個のファイルはすべて「%1」に既に存在するため、そのまま保持しました。何も変換していません。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleText</name>
    <message>
        <source>%1 MB</source>
        <comment>size in megabytes</comment>
        <translation>%1 MB</translation>
    </message>
    <message numerus="yes">
        <source>%n Bytes</source>
        <comment>size in bytes</comment>
        <translation>
            <numerusform>%n バイト</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <comment>size in kilobytes</comment>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1%</source>
        <comment>a percentage; the sign as the language writes it</comment>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Unknown Artist</source>
        <translation>不明なアーティスト</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>不明なアルバム</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>不明なジャンル</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
</context>
<context>
    <name>PlayerControls</name>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>Speed of the book, at the same pitch</source>
        <translation>再生速度 (音程は変わりません)</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>連続再生</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>連続再生: トラックが終わったら次の行を再生します</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>次へ: 次のチャプター、または次の行</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>前へ: 前のチャプター、または前の行</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>カバー</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>位置: ドラッグまたはクリックで移動します。左右キーで 5 秒、Page Up と Page Down で 30 秒移動します</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>経過時間と合計時間</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>Where the sound is, then the title of the chapter that sounds.</extracomment>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>VBR V%1</source>
        <translation>VBR V%1</translation>
    </message>
    <message>
        <source> (best)</source>
        <translation>（最高）</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation>（既定）</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation>（最小）</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>出力フォルダー</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>MP3 の品質</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 kbit/s</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>品質(&amp;Q):</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>AAC のビットレート</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>.aac (ADTS)</source>
        <translation>.aac (ADTS)</translation>
    </message>
    <message>
        <source>New AAC files as .aac (ADTS)</source>
        <translation>新しい AAC ファイルを .aac (ADTS) で保存</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>新しい AAC ファイルを .m4a (MPEG-4) で保存</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>ビットレート(&amp;B):</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>新しいファイル:</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>出力フォルダー</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>元のファイルと同じ場所</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>元のファイルと同じ場所に出力</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>このフォルダー:</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>選択したフォルダーに出力</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>選択(&amp;H)...</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>出力フォルダーを選択</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>「%1」に書き込めません。</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>ラウドネス</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>新しいファイルのラウドネスを測定してタグに書き込む (ReplayGain)(&amp;M)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>新しいファイルのラウドネスを測定</translation>
    </message>
</context>
<context>
    <name>TAACForm</name>
    <message>
        <source>Quavermill 1.2</source>
        <translation>Quavermill 1.2</translation>
    </message>
    <message>
        <source>AAC Files (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|AAC Files (*.aac)|*.aac|All Files (*.*)|*.*</source>
        <translation>AAC ファイル (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|AAC ファイル (*.aac)|*.aac|すべてのファイル (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>AAC ファイル (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>MP3 ファイル (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>AAC ファイルを追加</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>AAC ファイルに名前を付けて保存</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>変換する MP3 ファイルを選択</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>MP3 ファイルに名前を付けて保存</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>AAC から MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>MP3 から AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>フリーウェア</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>「aaccodec1.dll」のバージョンが正しくありません! </translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>「aaccodec1.dll」を初期化できません。</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>MP3 ファイルの保存先フォルダーを選択</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>AAC ファイルの保存先フォルダーを選択</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>書き込む %n 個のファイルのうち 1 個が「%1」に既に存在します。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>書き込む %n 個のファイルのうち %1 個が「%2」に既に存在します。</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation>すべて上書きしますか、スキップしますか、それともキャンセルしますか?</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>変換するファイルの一覧を書き込めません: %1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>設定(&amp;P)...</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>コーデックにエラーがあります。再インストールしてください。</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>「%1」は存在しません</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>%1 ファイル「%2」は既に存在します。上書きしますか?</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>「%1」に書き込めません。</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>「%1」をそれ自身に変換することはできません。</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>AAC ファイルを 1 つ選択してください。</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>AAC ファイル (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>「%1」を一覧に追加できません: 名前に改行が含まれています。</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n 個のファイル</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n 個のファイル</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>ファイル一覧を「%1」に保存できません: %2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>変換を開始するため、まだデコード中だった「%1」の再生を停止しました。</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>パス、タイトル、アーティスト、アルバムで検索 (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n</source>
        <translation>
            <numerusform>%n 件中 %1 件を表示</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the containing folder</source>
        <translation>このファイルのあるフォルダーを開く</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>パスをコピー</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>「%1」を開けません</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>その他の音声ファイル (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>%n 個のファイルのタグを読み込んでいます...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>書き込む %n 個のファイルのうち 1 個が元のファイルの隣に既に存在します。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>書き込む %n 個のファイルのうち %1 個が元のファイルの隣に既に存在します。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>書き込む %n 個のファイルのうち 1 個が「%1」以下に既に存在します。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>書き込む %n 個のファイルのうち %1 個が「%2」以下に既に存在します。</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>ファイルは元のファイルの隣に既に存在するため、そのまま残しました。何も変換していません。</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n 個のファイルはすべて元のファイルの隣に既に存在するため、そのまま残しました。何も変換していません。</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>ファイルは「%1」以下に既に存在するため、そのまま残しました。何も変換していません。</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n 個のファイルはすべて「%1」以下に既に存在するため、そのまま残しました。何も変換していません。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>「%1」には %n 個のチャプターがあります。1 つの MP3 ファイルに変換しますか、それとも専用のフォルダーにチャプターごとの MP3 ファイルとして変換しますか?</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>1 つの MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>チャプターごとに MP3</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>チャプターの MP3 ファイルを入れるフォルダー「%1」の場所を選んでください</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>AAC ファイルの一覧を管理し、再生し、AAC と MP3 の間で変換します。</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>一覧に追加する AAC ファイル。</translation>
    </message>
</context>
</TS>
