<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>Quavermill ist Freeware: Es darf kostenlos und so, wie es ist, benutzt und weitergegeben werden, ohne jede Gewährleistung.</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll (Wiedergabe): Schnittstelle %1, auf SDL %2 und %3</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll (Decoder) und aaccodec3.dll (Encoder): auf libavformat %1, libavcodec %2, libswresample %3 und libavutil %4</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>Über Quavermill</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>Der Ordner „%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>In „%1“ kann nicht geschrieben werden: Es ist eine Verknüpfung.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden: Eine Datei dieses Namens ist im Weg.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n: %2</source>
        <translation>
            <numerusform>%1 von %n: %2</numerusform>
            <numerusform>%1 von %n: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchPlacementDialog</name>
    <message>
        <source>Where the New Files Go</source>
        <translation>Wohin die neuen Dateien kommen</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>Wohin die Dateien kommen</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>&amp;In einen Ordner</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>&amp;Neben jede Quelle</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>Die Ordner der Quellen unter einem Ordner &amp;nachgebildet</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Dateinamen</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Muster für Dateinamen</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>Jede Datei behält den Namen ihrer Quelle</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>Felder: %1. Ein „/“ legt einen Ordner an.</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>&amp;Muster:</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>Die ersten Namen</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>Kein Feld, bleibt wie geschrieben: %1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>Eine andere Datei hätte diesen Namen: Er wird nummeriert.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... und %n weiterer</numerusform>
            <numerusform>... und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>%n dieser Namen ist doppelt: Jeder wird nummeriert.</numerusform>
            <numerusform>%n dieser Namen sind doppelt: Jeder wird nummeriert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop this job (Esc)</source>
        <translation>Diesen Auftrag abbrechen (Esc)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p % – noch %1</translation>
    </message>
</context>
<context>
    <name>ChapterBox</name>
    <message>
        <source>Chapter</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)</source>
        <translation>Kapitel: eines auswählen, um dorthin zu springen (Strg+Links und Strg+Rechts springen zum vorherigen und nächsten)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Kapitel %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Overwrite All</source>
        <translation>Alle &amp;überschreiben</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2 (eine Verknüpfung)</translation>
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
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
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
        <translation>AAC-Audiodateien</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Dateigröße</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Wird wiedergegeben</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>Audio wird dekodiert …</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>Kodierung des Audios wird gestartet …</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>Audio wird kodiert </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill: fertig</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>Der Auftrag ist erledigt.</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill: fehlgeschlagen</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>Der Auftrag ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>„%1“ ist fertig.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>„%1“ ist fehlgeschlagen.</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>%n Datei umgewandelt.</numerusform>
            <numerusform>%n Dateien umgewandelt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>Die Datei ist fehlgeschlagen.</numerusform>
            <numerusform>Alle %n Dateien sind fehlgeschlagen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill: fertig, %n fehlgeschlagen</numerusform>
            <numerusform>Quavermill: fertig, %n fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>%1 von %n Datei umgewandelt, %2 fehlgeschlagen.</numerusform>
            <numerusform>%1 von %n Dateien umgewandelt, %2 fehlgeschlagen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>Abgebrochen: Die Datei wurde nicht fertig.</numerusform>
            <numerusform>Abgebrochen: Keine der %n Dateien wurde fertig.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>Abgebrochen: 1 von %n Datei wurde fertig und behalten.</numerusform>
            <numerusform>Abgebrochen: 1 von %n Dateien wurde fertig und behalten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>Abgebrochen: %1 von %n Datei wurden fertig und behalten.</numerusform>
            <numerusform>Abgebrochen: %1 von %n Dateien wurden fertig und behalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Die Datei ist in „%1“ bereits vorhanden und wurde unverändert behalten: Es wurde nichts umgewandelt.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Die Datei ist in „%1“ bereits vorhanden und wurde unverändert behalten: Es wurde nichts umgewandelt.</numerusform>
            <numerusform>Alle %n Dateien sind in „%1“ bereits vorhanden und wurden unverändert behalten: Es wurde nichts umgewandelt.</numerusform>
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
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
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
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Unknown Artist</source>
        <translation>Unbekannter Interpret</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>Unbekanntes Album</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>Unbekanntes Genre</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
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
        <translation>Wiedergabegeschwindigkeit, bei gleicher Tonhöhe</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiterspielen</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>Weiterspielen: am Ende eines Titels die nächste Zeile abspielen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>Weiter: zum nächsten Kapitel oder zur nächsten Zeile</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>Zurück: zum vorherigen Kapitel oder zur vorherigen Zeile</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>Position: zum Verschieben ziehen oder klicken; Links und Rechts springen 5 Sekunden, Bild auf und Bild ab 30 Sekunden</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>Vergangene und Gesamtzeit</translation>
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
        <translation> (beste)</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (Standard)</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation> (kleinste)</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>MP3-Qualität</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 kbit/s</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualität:</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>AAC-Bitrate</translation>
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
        <translation>Neue AAC-Dateien als .aac (ADTS)</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>Neue AAC-Dateien als .m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>&amp;Bitrate:</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>Neue Dateien:</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>neben der Quelle</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>Ausgabe neben der Quelle</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>in diesem Ordner:</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>Ausgabe in einen gewählten Ordner</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>&amp;Auswählen …</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Ausgabeordner auswählen</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>In „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>Lautheit neuer Dateien &amp;messen und als Tag speichern (ReplayGain)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>Lautheit neuer Dateien messen</translation>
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
        <translation>AAC-Dateien (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|AAC-Dateien (*.aac)|*.aac|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>AAC-Dateien (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>MP3-Dateien (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>AAC-Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>AAC-Datei speichern unter</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>Umzuwandelnde MP3-Datei auswählen</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>MP3-Datei speichern unter</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>AAC zu MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>MP3 zu AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>Freeware</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>Die Version von „aaccodec1.dll“ ist falsch! </translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>„aaccodec1.dll“ kann nicht initialisiert werden.</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>Ordner für die MP3-Dateien auswählen</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>Ordner für die AAC-Dateien auswählen</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 der %n zu schreibenden Datei ist in „%1“ bereits vorhanden.</numerusform>
            <numerusform>1 der %n zu schreibenden Dateien ist in „%1“ bereits vorhanden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 der %n zu schreibenden Datei sind in „%2“ bereits vorhanden.</numerusform>
            <numerusform>%1 der %n zu schreibenden Dateien sind in „%2“ bereits vorhanden.</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation> Alle überschreiben, überspringen oder abbrechen?</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>Die Liste der umzuwandelnden Dateien kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen …</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>Der Codec ist fehlerhaft, bitte neu installieren.</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>„%1“ existiert nicht</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>Die %1-Datei „%2“ ist bereits vorhanden. Soll sie überschrieben werden?</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>In „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>„%1“ kann nicht in sich selbst umgewandelt werden.</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>Bitte eine AAC-Datei auswählen.</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>AAC-Dateien (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>„%1“ kann nicht in die Liste aufgenommen werden: Der Name enthält einen Zeilenumbruch.</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n Datei</numerusform>
            <numerusform> %n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n Datei</numerusform>
            <numerusform> %n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>Die Dateiliste kann nicht in „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>Die Wiedergabe von „%1“, das noch dekodiert wurde, wurde beendet, um die Umwandlung zu starten.</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>Nach Pfad, Titel, Interpret oder Album suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n</source>
        <translation>
            <numerusform>%1 von %n angezeigt</numerusform>
            <numerusform>%1 von %n angezeigt</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the containing folder</source>
        <translation>Enthaltenden Ordner öffnen</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>Pfad kopieren</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>„%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>Andere Audiodateien (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>Die Tags von %n Datei werden gelesen...</numerusform>
            <numerusform>Die Tags von %n Dateien werden gelesen...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>1 der %n zu schreibenden Datei ist neben ihrer Quelle bereits vorhanden.</numerusform>
            <numerusform>1 der %n zu schreibenden Dateien ist neben ihrer Quelle bereits vorhanden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>%1 der %n zu schreibenden Datei sind neben ihren Quellen bereits vorhanden.</numerusform>
            <numerusform>%1 der %n zu schreibenden Dateien sind neben ihren Quellen bereits vorhanden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 der %n zu schreibenden Datei ist unter „%1“ bereits vorhanden.</numerusform>
            <numerusform>1 der %n zu schreibenden Dateien ist unter „%1“ bereits vorhanden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 der %n zu schreibenden Datei sind unter „%2“ bereits vorhanden.</numerusform>
            <numerusform>%1 der %n zu schreibenden Dateien sind unter „%2“ bereits vorhanden.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>Die Datei ist neben ihrer Quelle bereits vorhanden und wurde unverändert behalten: Es wurde nichts umgewandelt.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Die Datei ist neben ihrer Quelle bereits vorhanden und wurde unverändert behalten: Es wurde nichts umgewandelt.</numerusform>
            <numerusform>Alle %n Dateien sind neben ihren Quellen bereits vorhanden und wurden unverändert behalten: Es wurde nichts umgewandelt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Die Datei ist unter „%1“ bereits vorhanden und wurde unverändert behalten: Es wurde nichts umgewandelt.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Die Datei ist unter „%1“ bereits vorhanden und wurde unverändert behalten: Es wurde nichts umgewandelt.</numerusform>
            <numerusform>Alle %n Dateien sind unter „%1“ bereits vorhanden und wurden unverändert behalten: Es wurde nichts umgewandelt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>„%1“ hat %n Kapitel. In eine MP3-Datei umwandeln oder in eine MP3-Datei je Kapitel in einem eigenen Ordner?</numerusform>
            <numerusform>„%1“ hat %n Kapitel. In eine MP3-Datei umwandeln oder in eine MP3-Datei je Kapitel in einem eigenen Ordner?</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>Eine MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Eine MP3 je Kapitel</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>Wählen Sie, wohin der Ordner „%1“ mit den MP3-Dateien der Kapitel kommt</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>Führt eine Liste von AAC-Dateien, spielt sie ab und wandelt zwischen AAC und MP3 um.</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>AAC-Dateien, die der Liste hinzugefügt werden.</translation>
    </message>
</context>
</TS>
