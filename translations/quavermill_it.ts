<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>Quavermill è freeware: può essere usato e distribuito gratuitamente, così com’è, senza garanzia di alcun tipo.</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll (riproduzione): interfaccia %1, su SDL %2 e %3</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll (decodificatore) e aaccodec3.dll (codificatore): su libavformat %1, libavcodec %2, libswresample %3 e libavutil %4</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>Informazioni su Quavermill</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>Impossibile aprire la cartella «%1»: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>Impossibile scrivere in «%1»: è un collegamento.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>Impossibile creare la cartella «%1»: esiste già un file con questo nome.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>Impossibile creare la cartella «%1»: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n: %2</source>
        <translation>
            <numerusform>%1 di %n: %2</numerusform>
            <numerusform>%1 di %n: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchPlacementDialog</name>
    <message>
        <source>Where the New Files Go</source>
        <translation>Dove vanno i nuovi file</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>Dove vanno i file</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>&amp;In una cartella</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>&amp;Accanto a ogni sorgente</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>Le cartelle delle sorgenti &amp;riprodotte sotto una cartella</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Nomi dei file</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Modello del nome file</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>Ogni file mantiene il nome della sua sorgente</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>Campi: %1. Una «/» crea una cartella.</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>&amp;Modello:</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>I primi nomi</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>Non è un campo, mantenuto così com’è: %1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>Un altro file avrebbe questo nome: viene numerato.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... e altri %n</numerusform>
            <numerusform>... e altri %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>%n di questi nomi è in conflitto: ognuno viene numerato.</numerusform>
            <numerusform>%n di questi nomi sono in conflitto: ognuno viene numerato.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Stop this job (Esc)</source>
        <translation>Interrompi questa operazione (Esc)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p% — mancano %1</translation>
    </message>
</context>
<context>
    <name>ChapterBox</name>
    <message>
        <source>Chapter</source>
        <translation>Capitolo</translation>
    </message>
    <message>
        <source>Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)</source>
        <translation>Capitoli: sceglierne uno per andarci (Ctrl+Sinistra e Ctrl+Destra vanno al precedente e al successivo)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Capitolo %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Overwrite All</source>
        <translation>S&amp;ovrascrivi tutti</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Salta</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2 (un collegamento)</translation>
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
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artista</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Bitrate</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>AAC Audio Files</source>
        <translation>File audio AAC</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Dimensione file</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>In riproduzione</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>Decodifica dell’audio...</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>Avvio della codifica dell’audio...</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>Codifica dell’audio </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill: completato</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>L’operazione è completata.</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill: non riuscito</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>L’operazione non è riuscita.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>«%1» è completato.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>«%1» non è riuscito.</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>%n file convertito.</numerusform>
            <numerusform>%n file convertiti.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>Il file non è riuscito.</numerusform>
            <numerusform>Tutti i %n file non sono riusciti.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill: completato, %n non riuscito</numerusform>
            <numerusform>Quavermill: completato, %n non riusciti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>%1 di %n file convertiti, %2 non riusciti.</numerusform>
            <numerusform>%1 di %n file convertiti, %2 non riusciti.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>Annullato: il file non è stato completato.</numerusform>
            <numerusform>Annullato: nessuno dei %n file è stato completato.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>Annullato: 1 file su %n è stato completato e mantenuto.</numerusform>
            <numerusform>Annullato: 1 file su %n è stato completato e mantenuto.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>Annullato: %1 file su %n sono stati completati e mantenuti.</numerusform>
            <numerusform>Annullato: %1 file su %n sono stati completati e mantenuti.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Il file esiste già in «%1» ed è stato mantenuto così com’è: non è stato convertito nulla.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Il file esiste già in «%1» ed è stato mantenuto così com’è: non è stato convertito nulla.</numerusform>
            <numerusform>Tutti i %n file esistono già in «%1» e sono stati mantenuti così come sono: non è stato convertito nulla.</numerusform>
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
            <numerusform>%n byte</numerusform>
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
        <translation>Mostra</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Unknown Artist</source>
        <translation>Artista sconosciuto</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>Album sconosciuto</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>Genere sconosciuto</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Senza titolo</translation>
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
        <translation>Velocità di riproduzione, con la stessa intonazione</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>Continua: riproduci la riga successiva al termine di una traccia</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Successivo</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>Successivo: il capitolo successivo, o la riga successiva</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>Precedente: il capitolo precedente, o la riga precedente</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>Copertina</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>Posizione: trascina o fai clic per spostarti; Sinistra e Destra spostano di 5 secondi, Pagina su e Pagina giù di 30 secondi</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>Tempo trascorso e totale</translation>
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
        <translation> (migliore)</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (predefinita)</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation> (più piccola)</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>Qualità MP3</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 kbit/s</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualità:</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>Bitrate AAC</translation>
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
        <translation>Nuovi file AAC come .aac (ADTS)</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>Nuovi file AAC come .m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>&amp;Bitrate:</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>Nuovi file:</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>accanto all’originale</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>Destinazione accanto all’originale</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>in questa cartella:</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>Destinazione in una cartella scelta</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>S&amp;cegli...</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Scegli la cartella di destinazione</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Impossibile scrivere in «%1».</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>&amp;Misura la loudness dei nuovi file e scrivila nei tag (ReplayGain)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>Misura la loudness dei nuovi file</translation>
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
        <translation>File AAC (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|File AAC (*.aac)|*.aac|Tutti i file (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>File AAC (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>File MP3 (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>Aggiungi file AAC</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>Salva il file AAC come</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>Scegli il file MP3 da convertire</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>Salva il file MP3 come</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>Da AAC a MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>Da MP3 a AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>freeware</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>La versione di «aaccodec1.dll» è errata! </translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>Impossibile inizializzare «aaccodec1.dll».</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>Scegli la cartella per i file MP3</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>Scegli la cartella per i file AAC</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 dei %n file da scrivere esiste già in «%1».</numerusform>
            <numerusform>1 dei %n file da scrivere esiste già in «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 dei %n file da scrivere esistono già in «%2».</numerusform>
            <numerusform>%1 dei %n file da scrivere esistono già in «%2».</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation> Sovrascriverli tutti, saltarli o annullare?</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>Impossibile scrivere l’elenco dei file da convertire: %1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Preferenze...</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>Il codec è danneggiato, reinstallare il programma.</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>«%1» non esiste</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>Il file %1 «%2» esiste, sovrascriverlo?</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Impossibile scrivere in «%1».</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>Impossibile convertire «%1» in sé stesso.</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>Selezionare un file AAC.</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>File AAC (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>Impossibile aggiungere «%1» all’elenco: il nome contiene un a capo.</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n file</numerusform>
            <numerusform> %n file</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n file</numerusform>
            <numerusform> %n file</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>Impossibile salvare l’elenco dei file in «%1»: %2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>La riproduzione di «%1», ancora in fase di decodifica, è stata fermata per avviare la conversione.</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>Cerca per percorso, titolo, artista o album (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Cerca</translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n</source>
        <translation>
            <numerusform>%1 di %n mostrati</numerusform>
            <numerusform>%1 di %n mostrati</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the containing folder</source>
        <translation>Apri la cartella che lo contiene</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>Copia percorso</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>Impossibile aprire «%1»</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>Altri file audio (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>Lettura dei tag di %n file...</numerusform>
            <numerusform>Lettura dei tag di %n file...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>1 dei %n file da scrivere esiste già accanto alla sua sorgente.</numerusform>
            <numerusform>1 dei %n file da scrivere esiste già accanto alla sua sorgente.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>%1 dei %n file da scrivere esistono già accanto alle loro sorgenti.</numerusform>
            <numerusform>%1 dei %n file da scrivere esistono già accanto alle loro sorgenti.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 dei %n file da scrivere esiste già sotto «%1».</numerusform>
            <numerusform>1 dei %n file da scrivere esiste già sotto «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 dei %n file da scrivere esistono già sotto «%2».</numerusform>
            <numerusform>%1 dei %n file da scrivere esistono già sotto «%2».</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>Il file esiste già accanto alla sua sorgente ed è stato mantenuto così com’è: non è stato convertito nulla.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Il file esiste già accanto alla sua sorgente ed è stato mantenuto così com’è: non è stato convertito nulla.</numerusform>
            <numerusform>Tutti i %n file esistono già accanto alle loro sorgenti e sono stati mantenuti così come sono: non è stato convertito nulla.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Il file esiste già sotto «%1» ed è stato mantenuto così com’è: non è stato convertito nulla.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Il file esiste già sotto «%1» ed è stato mantenuto così com’è: non è stato convertito nulla.</numerusform>
            <numerusform>Tutti i %n file esistono già sotto «%1» e sono stati mantenuti così come sono: non è stato convertito nulla.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>«%1» ha %n capitolo. Convertirlo in un solo file MP3 o in un file MP3 per capitolo in una cartella a sé?</numerusform>
            <numerusform>«%1» ha %n capitoli. Convertirlo in un solo file MP3 o in un file MP3 per capitolo in una cartella a sé?</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>Un solo MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Un MP3 per capitolo</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>Scegliere dove va la cartella «%1» con i file MP3 dei capitoli</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>Tiene un elenco di file AAC, li riproduce e converte tra AAC e MP3.</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>File AAC da aggiungere all’elenco.</translation>
    </message>
</context>
</TS>
