<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>Quavermill es software gratuito: puede usarse y distribuirse sin coste, tal cual, sin garantía de ningún tipo.</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll (reproducción): interfaz %1, sobre SDL %2 y %3</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll (decodificador) y aaccodec3.dll (codificador): sobre libavformat %1, libavcodec %2, libswresample %3 y libavutil %4</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>Acerca de Quavermill</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>No se puede abrir la carpeta «%1»: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>No se puede escribir en «%1»: es un enlace.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>No se puede crear la carpeta «%1»: ya existe un archivo con ese nombre.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>No se puede crear la carpeta «%1»: %2.</translation>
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
        <translation>Dónde van los archivos nuevos</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>Dónde van los archivos</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>&amp;En una carpeta</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>&amp;Junto a cada origen</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>Las carpetas de los orígenes &amp;reproducidas bajo una carpeta</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Nombres de archivo</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Patrón de nombre de archivo</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>Cada archivo conserva el nombre de su origen</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>Campos: %1. Una «/» crea una carpeta.</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>&amp;Patrón:</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>Los primeros nombres</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>No es un campo, se conserva tal cual: %1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>Otro archivo tendría este nombre: se numera.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... y %n más</numerusform>
            <numerusform>... y %n más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>%n de estos nombres coincide: cada uno se numera.</numerusform>
            <numerusform>%n de estos nombres coinciden: cada uno se numera.</numerusform>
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
        <translation>Detener este trabajo (Esc)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p% — quedan %1</translation>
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
        <translation>Capítulos: elija uno para ir a él (Ctrl+Izquierda y Ctrl+Derecha van al anterior y al siguiente)</translation>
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
        <translation>&amp;Sobrescribir todos</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Omitir</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2 (un enlace)</translation>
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
        <translation>Duración</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Tasa de bits</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>AAC Audio Files</source>
        <translation>Archivos de audio AAC</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Tamaño del archivo</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Reproduciendo</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>Decodificando audio...</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>Iniciando la codificación del audio...</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>Codificando audio </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill: terminado</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>El trabajo ha terminado.</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill: falló</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>El trabajo ha fallado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>«%1» ha terminado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>«%1» ha fallado.</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>%n archivo convertido.</numerusform>
            <numerusform>%n archivos convertidos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>El archivo ha fallado.</numerusform>
            <numerusform>Los %n archivos han fallado.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill: terminado, %n falló</numerusform>
            <numerusform>Quavermill: terminado, %n fallaron</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>%1 de %n archivo convertidos, %2 fallaron.</numerusform>
            <numerusform>%1 de %n archivos convertidos, %2 fallaron.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>Cancelado: el archivo no se terminó.</numerusform>
            <numerusform>Cancelado: no se terminó ninguno de los %n archivos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>Cancelado: se terminó y conservó 1 de %n archivo.</numerusform>
            <numerusform>Cancelado: se terminó y conservó 1 de %n archivos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>Cancelado: se terminaron y conservaron %1 de %n archivo.</numerusform>
            <numerusform>Cancelado: se terminaron y conservaron %1 de %n archivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>El archivo ya existe en «%1» y se ha conservado tal cual: no se ha convertido nada.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>El archivo ya existe en «%1» y se ha conservado tal cual: no se ha convertido nada.</numerusform>
            <numerusform>Los %n archivos ya existen en «%1» y se han conservado tal cual: no se ha convertido nada.</numerusform>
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
        <translation>%1&#xa0;%</translation>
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
        <translation>Artista desconocido</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>Álbum desconocido</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>Género desconocido</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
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
        <translation>Velocidad de reproducción, con el mismo tono</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>Continuar: reproducir la fila siguiente cuando termine una pista</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>Siguiente: el capítulo siguiente, o la fila siguiente</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>Anterior: el capítulo anterior, o la fila anterior</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>Portada</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>Posición: arrastre o pulse para moverse; Izquierda y Derecha mueven 5 segundos, Re Pág y Av Pág 30 segundos</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>Tiempo transcurrido y total</translation>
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
        <translation> (mejor)</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (predeterminado)</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation> (más pequeño)</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>Calidad MP3</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 kbit/s</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Calidad:</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>Tasa de bits AAC</translation>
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
        <translation>Archivos AAC nuevos como .aac (ADTS)</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>Archivos AAC nuevos como .m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>&amp;Tasa de bits:</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>Archivos nuevos:</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>junto al original</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>Salida junto al original</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>en esta carpeta:</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>Salida en una carpeta elegida</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>&amp;Elegir...</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Elegir la carpeta de salida</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>No se puede escribir en «%1».</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Sonoridad</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>&amp;Medir la sonoridad de los archivos nuevos y guardarla en sus etiquetas (ReplayGain)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>Medir la sonoridad de los archivos nuevos</translation>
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
        <translation>Archivos AAC (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|Archivos AAC (*.aac)|*.aac|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>Archivos AAC (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>Archivos MP3 (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>Añadir archivos AAC</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>Guardar el archivo AAC como</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>Elija el archivo MP3 que convertir</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>Guardar el archivo MP3 como</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>AAC a MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>MP3 a AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>software gratuito</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>¡La versión de «aaccodec1.dll» es errónea! </translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>No se puede inicializar «aaccodec1.dll».</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>Elija la carpeta para los archivos MP3</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>Elija la carpeta para los archivos AAC</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 de los %n archivos que escribir ya existe en «%1».</numerusform>
            <numerusform>1 de los %n archivos que escribir ya existe en «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 de los %n archivos que escribir ya existen en «%2».</numerusform>
            <numerusform>%1 de los %n archivos que escribir ya existen en «%2».</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation> ¿Sobrescribirlos todos, omitirlos o cancelar?</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>No se puede escribir la lista de archivos que convertir: %1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Preferencias...</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>El códec tiene un error; reinstale el programa.</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>«%1» no existe</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>El archivo %1 «%2» ya existe, ¿quiere sobrescribirlo?</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>No se puede escribir en «%1».</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>No se puede convertir «%1» en sí mismo.</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>Seleccione un archivo AAC.</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>Archivos AAC (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>No se puede añadir «%1» a la lista: su nombre contiene un salto de línea.</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n archivo</numerusform>
            <numerusform> %n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n archivo</numerusform>
            <numerusform> %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>No se puede guardar la lista de archivos en «%1»: %2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>Se ha detenido la reproducción de «%1», que aún se estaba decodificando, para iniciar la conversión.</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>Buscar por ruta, título, artista o álbum (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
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
        <translation>Abrir la carpeta contenedora</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>Copiar la ruta</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>No se puede abrir «%1»</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>Otros archivos de audio (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>Leyendo las etiquetas de %n archivo...</numerusform>
            <numerusform>Leyendo las etiquetas de %n archivos...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>1 de los %n archivos que escribir ya existe junto a su origen.</numerusform>
            <numerusform>1 de los %n archivos que escribir ya existe junto a su origen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>%1 de los %n archivos que escribir ya existen junto a sus orígenes.</numerusform>
            <numerusform>%1 de los %n archivos que escribir ya existen junto a sus orígenes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 de los %n archivos que escribir ya existe bajo «%1».</numerusform>
            <numerusform>1 de los %n archivos que escribir ya existe bajo «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 de los %n archivos que escribir ya existen bajo «%2».</numerusform>
            <numerusform>%1 de los %n archivos que escribir ya existen bajo «%2».</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>El archivo ya existe junto a su origen y se ha conservado tal cual: no se ha convertido nada.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>El archivo ya existe junto a su origen y se ha conservado tal cual: no se ha convertido nada.</numerusform>
            <numerusform>Los %n archivos ya existen junto a sus orígenes y se han conservado tal cual: no se ha convertido nada.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>El archivo ya existe bajo «%1» y se ha conservado tal cual: no se ha convertido nada.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>El archivo ya existe bajo «%1» y se ha conservado tal cual: no se ha convertido nada.</numerusform>
            <numerusform>Los %n archivos ya existen bajo «%1» y se han conservado tal cual: no se ha convertido nada.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>«%1» tiene %n capítulo. ¿Convertirlo en un solo archivo MP3 o en un archivo MP3 por capítulo en una carpeta propia?</numerusform>
            <numerusform>«%1» tiene %n capítulos. ¿Convertirlo en un solo archivo MP3 o en un archivo MP3 por capítulo en una carpeta propia?</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>Un solo MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Un MP3 por capítulo</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>Elija dónde va la carpeta «%1» con los archivos MP3 de los capítulos</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>Mantiene una lista de archivos AAC, los reproduce y convierte entre AAC y MP3.</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>Archivos AAC que añadir a la lista.</translation>
    </message>
</context>
</TS>
