<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>O Quavermill é freeware: pode ser usado e repassado gratuitamente, como está, sem garantia de qualquer tipo.</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll (reprodução): interface %1, sobre SDL %2 e %3</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll (decodificador) e aaccodec3.dll (codificador): sobre libavformat %1, libavcodec %2, libswresample %3 e libavutil %4</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>Sobre o Quavermill</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>Não foi possível abrir a pasta “%1”: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>Não foi possível gravar em “%1”: é um link.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>Não foi possível criar a pasta “%1”: já existe um arquivo com esse nome.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>Não foi possível criar a pasta “%1”: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n: %2</source>
        <translation>
            <numerusform>%1 de %n: %2</numerusform>
            <numerusform>%1 de %n: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchPlacementDialog</name>
    <message>
        <source>Where the New Files Go</source>
        <translation>Para onde vão os novos arquivos</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>Para onde vão os arquivos</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>&amp;Em uma pasta</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>&amp;Ao lado de cada origem</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>As pastas das origens &amp;reproduzidas sob uma pasta</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Nomes de arquivo</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Padrão de nome de arquivo</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>Cada arquivo mantém o nome de sua origem</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>Campos: %1. Uma “/” cria uma pasta.</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>&amp;Padrão:</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>Os primeiros nomes</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>Não é um campo, mantido como escrito: %1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>Outro arquivo teria este nome: ele é numerado.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... e mais %n</numerusform>
            <numerusform>... e mais %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>%n destes nomes coincide: cada um é numerado.</numerusform>
            <numerusform>%n destes nomes coincidem: cada um é numerado.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stop this job (Esc)</source>
        <translation>Parar esta tarefa (Esc)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p% — faltam %1</translation>
    </message>
</context>
<context>
    <name>ChapterBox</name>
    <message>
        <source>Chapter</source>
        <translation>Capítulo</translation>
    </message>
    <message>
        <source>Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)</source>
        <translation>Capítulos: escolha um para ir até ele (Ctrl+Esquerda e Ctrl+Direita vão para o anterior e o próximo)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Capítulo %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Overwrite All</source>
        <translation>S&amp;obrescrever todos</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Pular</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2 (um link)</translation>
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
        <translation>Título</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artista</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Álbum</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Taxa de bits</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>AAC Audio Files</source>
        <translation>Arquivos de áudio AAC</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Tamanho do arquivo</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Reproduzindo</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>Decodificando áudio...</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>Iniciando a codificação do áudio...</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>Codificando áudio </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill: concluído</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>A tarefa foi concluída.</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill: falhou</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>A tarefa falhou.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>“%1” foi concluído.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>“%1” falhou.</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>%n arquivo convertido.</numerusform>
            <numerusform>%n arquivos convertidos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>O arquivo falhou.</numerusform>
            <numerusform>Todos os %n arquivos falharam.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill: concluído, %n falhou</numerusform>
            <numerusform>Quavermill: concluído, %n falharam</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>%1 de %n arquivo convertidos, %2 falharam.</numerusform>
            <numerusform>%1 de %n arquivos convertidos, %2 falharam.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>Cancelado: o arquivo não foi concluído.</numerusform>
            <numerusform>Cancelado: nenhum dos %n arquivos foi concluído.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>Cancelado: 1 de %n arquivo foi concluído e mantido.</numerusform>
            <numerusform>Cancelado: 1 de %n arquivos foi concluído e mantido.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>Cancelado: %1 de %n arquivo foram concluídos e mantidos.</numerusform>
            <numerusform>Cancelado: %1 de %n arquivos foram concluídos e mantidos.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>O arquivo já existe em “%1” e foi mantido como está: nada foi convertido.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>O arquivo já existe em “%1” e foi mantido como está: nada foi convertido.</numerusform>
            <numerusform>Todos os %n arquivos já existem em “%1” e foram mantidos como estão: nada foi convertido.</numerusform>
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
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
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
        <translation>Mostrar</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Unknown Artist</source>
        <translation>Artista desconhecido</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>Álbum desconhecido</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>Gênero desconhecido</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sem título</translation>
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
        <translation>Velocidade de reprodução, com o mesmo tom</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidade</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>Continuar: reproduzir a próxima linha quando uma faixa terminar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>Próximo: o próximo capítulo, ou a próxima linha</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>Anterior: o capítulo anterior, ou a linha anterior</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>Capa</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>Posição: arraste ou clique para mover; Esquerda e Direita movem 5 segundos, Page Up e Page Down 30 segundos</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>Tempo decorrido e total</translation>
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
        <translation> (melhor)</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (padrão)</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation> (menor)</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>Qualidade do MP3</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 kbit/s</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualidade:</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>Taxa de bits do AAC</translation>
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
        <translation>Novos arquivos AAC como .aac (ADTS)</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>Novos arquivos AAC como .m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>&amp;Taxa de bits:</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>Novos arquivos:</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>junto ao original</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>Saída junto ao original</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>nesta pasta:</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>Saída em uma pasta escolhida</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>&amp;Escolher...</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Escolher a pasta de saída</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Não foi possível gravar em “%1”.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Volume percebido</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>&amp;Medir o volume percebido dos novos arquivos e gravá-lo nas etiquetas (ReplayGain)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>Medir o volume percebido dos novos arquivos</translation>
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
        <translation>Arquivos AAC (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|Arquivos AAC (*.aac)|*.aac|Todos os arquivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>Arquivos AAC (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>Arquivos MP3 (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>Adicionar arquivos AAC</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>Salvar o arquivo AAC como</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>Escolha o arquivo MP3 a converter</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>Salvar o arquivo MP3 como</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>AAC para MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>MP3 para AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>freeware</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>A versão de “aaccodec1.dll” está errada! </translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>Não foi possível inicializar “aaccodec1.dll”.</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>Escolha a pasta para os arquivos MP3</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>Escolha a pasta para os arquivos AAC</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 dos %n arquivos a gravar já existe em “%1”.</numerusform>
            <numerusform>1 dos %n arquivos a gravar já existe em “%1”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 dos %n arquivos a gravar já existem em “%2”.</numerusform>
            <numerusform>%1 dos %n arquivos a gravar já existem em “%2”.</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation> Sobrescrever todos, pulá-los ou cancelar?</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>Não foi possível gravar a lista de arquivos a converter: %1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Preferências...</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>O codec está com erro; reinstale o programa.</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>“%1” não existe</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>O arquivo %1 “%2” já existe, deseja sobrescrevê-lo?</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Não foi possível gravar em “%1”.</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>Não é possível converter “%1” nele mesmo.</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>Selecione um arquivo AAC.</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>Arquivos AAC (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>Não foi possível listar “%1”: o nome contém uma quebra de linha.</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n arquivo</numerusform>
            <numerusform> %n arquivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n arquivo</numerusform>
            <numerusform> %n arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>Não foi possível salvar a lista de arquivos em “%1”: %2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>A reprodução de “%1”, que ainda estava sendo decodificado, foi parada para iniciar a conversão.</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>Localizar por caminho, título, artista ou álbum (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Localizar</translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n</source>
        <translation>
            <numerusform>Mostrando %1 de %n</numerusform>
            <numerusform>Mostrando %1 de %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the containing folder</source>
        <translation>Abrir a pasta que o contém</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>Copiar caminho</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>Não foi possível abrir “%1”</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>Outros arquivos de áudio (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>Lendo as etiquetas de %n arquivo...</numerusform>
            <numerusform>Lendo as etiquetas de %n arquivos...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>1 dos %n arquivos a gravar já existe ao lado de sua origem.</numerusform>
            <numerusform>1 dos %n arquivos a gravar já existe ao lado de sua origem.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>%1 dos %n arquivos a gravar já existem ao lado de suas origens.</numerusform>
            <numerusform>%1 dos %n arquivos a gravar já existem ao lado de suas origens.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 dos %n arquivos a gravar já existe em “%1” ou em suas subpastas.</numerusform>
            <numerusform>1 dos %n arquivos a gravar já existe em “%1” ou em suas subpastas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 dos %n arquivos a gravar já existem em “%2” ou em suas subpastas.</numerusform>
            <numerusform>%1 dos %n arquivos a gravar já existem em “%2” ou em suas subpastas.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>O arquivo já existe ao lado de sua origem e foi mantido como está: nada foi convertido.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>O arquivo já existe ao lado de sua origem e foi mantido como está: nada foi convertido.</numerusform>
            <numerusform>Todos os %n arquivos já existem ao lado de suas origens e foram mantidos como estão: nada foi convertido.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>O arquivo já existe em “%1” ou em suas subpastas e foi mantido como está: nada foi convertido.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>O arquivo já existe em “%1” ou em suas subpastas e foi mantido como está: nada foi convertido.</numerusform>
            <numerusform>Todos os %n arquivos já existem em “%1” ou em suas subpastas e foram mantidos como estão: nada foi convertido.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>&quot;%1&quot; tem %n capítulo. Convertê-lo em um único arquivo MP3 ou em um arquivo MP3 por capítulo numa pasta própria?</numerusform>
            <numerusform>&quot;%1&quot; tem %n capítulos. Convertê-lo em um único arquivo MP3 ou em um arquivo MP3 por capítulo numa pasta própria?</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>Um único MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Um MP3 por capítulo</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>Escolha onde fica a pasta &quot;%1&quot; com os arquivos MP3 dos capítulos</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>Mantém uma lista de arquivos AAC, reproduz esses arquivos e converte entre AAC e MP3.</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>Arquivos AAC a adicionar à lista.</translation>
    </message>
</context>
</TS>
