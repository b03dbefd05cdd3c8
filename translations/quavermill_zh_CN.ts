<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>Quavermill 是免费软件：可按原样免费使用和传播，不提供任何形式的担保。</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll（播放）：接口 %1，基于 SDL %2 和 %3</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll（解码器）和 aaccodec3.dll（编码器）：基于 libavformat %1、libavcodec %2、libswresample %3 和 libavutil %4</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>关于 Quavermill</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>无法打开文件夹“%1”：%2。</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>无法写入“%1”：它是一个链接。</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>无法创建文件夹“%1”：已有同名文件。</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>无法创建文件夹“%1”：%2。</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n: %2</source>
        <translation>
            <numerusform>第 %1 个，共 %n 个：%2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchPlacementDialog</name>
    <message>
        <source>Where the New Files Go</source>
        <translation>新文件的位置</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>文件位置</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>放入一个文件夹(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>放在每个源文件旁(&amp;B)</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>在一个文件夹下重建源文件夹结构(&amp;M)</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>文件名模式</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>每个文件保留其源文件的名称</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>字段：%1。“/”会创建文件夹。</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>模式(&amp;P)：</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>前几个名称</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>不是字段，按原样保留：%1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>另一个文件也会使用此名称：已加上编号。</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... 及另外 %n 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>其中 %n 个名称重复：各自加上编号。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Stop this job (Esc)</source>
        <translation>停止此任务 (Esc)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p% — 剩余 %1</translation>
    </message>
</context>
<context>
    <name>ChapterBox</name>
    <message>
        <source>Chapter</source>
        <translation>章节</translation>
    </message>
    <message>
        <source>Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)</source>
        <translation>章节：选择一章即可跳转 (Ctrl+左 和 Ctrl+右 转到上一章和下一章)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>第 %1 章</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Overwrite All</source>
        <translation>全部覆盖(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>跳过(&amp;S)</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2（链接）</translation>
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
        <translation>标题</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>艺术家</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>专辑</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>比特率</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>AAC Audio Files</source>
        <translation>AAC 音频文件</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>正在播放</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>正在解码音频...</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>正在开始编码音频...</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>正在编码音频 </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill：完成</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>任务已完成。</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill：失败</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>任务失败。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>“%1”已完成。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>“%1”失败。</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>已转换 %n 个文件。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>全部 %n 个文件均失败。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill：完成，%n 个失败</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>已转换 %n 个文件中的 %1 个，%2 个失败。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>已取消：%n 个文件均未完成。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>已取消：%n 个文件中有 1 个已完成并保留。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>已取消：%n 个文件中有 %1 个已完成并保留。</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>文件已存在于“%1”中，已按原样保留：未转换任何文件。</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>全部 %n 个文件已存在于“%1”中，已按原样保留：未转换任何文件。</numerusform>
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
            <numerusform>%n 字节</numerusform>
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
        <translation>显示</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Unknown Artist</source>
        <translation>未知艺人</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>未知专辑</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>未知流派</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>无标题</translation>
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
        <translation>播放速度，音调不变</translation>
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
        <translation>连续播放</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>连续播放：曲目结束时播放下一行</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>下一个：下一章，或下一行</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>上一个：上一章，或上一行</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>封面</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>位置：拖动或单击以移动；左右方向键移动 5 秒，Page Up 和 Page Down 移动 30 秒</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>已播放时间和总时长</translation>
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
        <translation>（最佳）</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation>（默认）</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation>（最小）</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>MP3 质量</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 kbit/s</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>质量(&amp;Q)：</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>AAC 比特率</translation>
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
        <translation>新 AAC 文件使用 .aac (ADTS)</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>新 AAC 文件使用 .m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>比特率(&amp;B)：</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>新文件：</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>源文件旁边</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>输出到源文件旁边</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>此文件夹：</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>输出到所选文件夹</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>选择(&amp;H)...</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>选择输出文件夹</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>无法写入“%1”。</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>响度</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>测量新文件的响度并写入标签 (ReplayGain)(&amp;M)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>测量新文件的响度</translation>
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
        <translation>AAC 文件 (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|AAC 文件 (*.aac)|*.aac|所有文件 (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>AAC 文件 (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>MP3 文件 (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>添加 AAC 文件</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>将 AAC 文件另存为</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>选择要转换的 MP3 文件</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>将 MP3 文件另存为</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>AAC 转 MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>MP3 转 AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>免费软件</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>“aaccodec1.dll”的版本有误！</translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>无法初始化“aaccodec1.dll”。</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>选择 MP3 文件的文件夹</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>选择 AAC 文件的文件夹</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>要写入的 %n 个文件中有 1 个已存在于“%1”中。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>要写入的 %n 个文件中有 %1 个已存在于“%2”中。</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation>要全部覆盖、跳过，还是取消？</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>无法写入待转换文件列表：%1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>首选项(&amp;P)...</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>编解码器出错，请重新安装。</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>“%1”不存在</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>%1 文件“%2”已存在，是否覆盖？</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>无法写入“%1”。</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>无法将“%1”转换为其自身。</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>请选择一个 AAC 文件。</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>AAC 文件 (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>无法列出“%1”：其名称包含换行符。</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>无法将文件列表保存到“%1”：%2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>为开始转换，已停止播放仍在解码的“%1”。</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>按路径、标题、艺人或专辑查找 (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n</source>
        <translation>
            <numerusform>显示 %n 个中的 %1 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the containing folder</source>
        <translation>打开所在文件夹</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>复制路径</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>无法打开“%1”</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>其他音频文件 (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>正在读取 %n 个文件的标签...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>要写入的 %n 个文件中有 1 个已存在于其源文件旁。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>要写入的 %n 个文件中有 %1 个已存在于其源文件旁。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>要写入的 %n 个文件中有 1 个已存在于“%1”下。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>要写入的 %n 个文件中有 %1 个已存在于“%2”下。</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>该文件已存在于其源文件旁，已原样保留：未转换任何文件。</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>全部 %n 个文件均已存在于其源文件旁，已原样保留：未转换任何文件。</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>该文件已存在于“%1”下，已原样保留：未转换任何文件。</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>全部 %n 个文件均已存在于“%1”下，已原样保留：未转换任何文件。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>“%1”有 %n 个章节。要转换为一个 MP3 文件，还是在单独的文件夹中每章转换为一个 MP3 文件？</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>一个 MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>每章一个 MP3</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>选择存放各章 MP3 文件的文件夹“%1”的位置</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>维护 AAC 文件列表，播放这些文件，并在 AAC 和 MP3 之间转换。</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>要添加到列表的 AAC 文件。</translation>
    </message>
</context>
</TS>
