<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>Quavermill est un gratuiciel : il peut être utilisé et transmis gratuitement, tel quel, sans garantie d’aucune sorte.</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll (lecture) : interface %1, sur SDL %2 et %3</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll (décodeur) et aaccodec3.dll (encodeur) : sur libavformat %1, libavcodec %2, libswresample %3 et libavutil %4</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>À propos de Quavermill</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>Impossible d’ouvrir le dossier « %1 » : %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>Impossible d’écrire dans « %1 » : c’est un lien.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>Impossible de créer le dossier « %1 » : un fichier porte déjà ce nom.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>Impossible de créer le dossier « %1 » : %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n: %2</source>
        <translation>
            <numerusform>%1 sur %n : %2</numerusform>
            <numerusform>%1 sur %n : %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchPlacementDialog</name>
    <message>
        <source>Where the New Files Go</source>
        <translation>Emplacement des nouveaux fichiers</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>Emplacement des fichiers</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>&amp;Dans un seul dossier</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>À &amp;côté de chaque source</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>Les dossiers des sources &amp;reproduits sous un dossier</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Noms des fichiers</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Modèle de nom de fichier</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>Chaque fichier garde le nom de sa source</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>Champs : %1. Un « / » crée un dossier.</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>&amp;Modèle :</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>Les premiers noms</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>Pas un champ, conservé tel quel : %1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>Un autre fichier aurait ce nom : il est numéroté.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... et %n de plus</numerusform>
            <numerusform>... et %n de plus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>%n de ces noms est en conflit : chacun est numéroté.</numerusform>
            <numerusform>%n de ces noms sont en conflit : chacun est numéroté.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop this job (Esc)</source>
        <translation>Arrêter cette tâche (Échap)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p % – %1 restantes</translation>
    </message>
</context>
<context>
    <name>ChapterBox</name>
    <message>
        <source>Chapter</source>
        <translation>Chapitre</translation>
    </message>
    <message>
        <source>Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)</source>
        <translation>Chapitres : choisissez-en un pour y aller (Ctrl+Gauche et Ctrl+Droite vont au précédent et au suivant)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Chapitre %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Overwrite All</source>
        <translation>Tout é&amp;craser</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2 (un lien)</translation>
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
        <translation>Titre</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Débit</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>AAC Audio Files</source>
        <translation>Fichiers audio AAC</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Taille du fichier</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Lecture en cours</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>Décodage de l’audio…</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>Démarrage de l’encodage de l’audio…</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>Encodage de l’audio </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill : terminé</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>La tâche est terminée.</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill : échec</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>La tâche a échoué.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>« %1 » est terminé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>« %1 » a échoué.</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>%n fichier converti.</numerusform>
            <numerusform>%n fichiers convertis.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>Le fichier a échoué.</numerusform>
            <numerusform>Les %n fichiers ont tous échoué.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill : terminé, %n échec</numerusform>
            <numerusform>Quavermill : terminé, %n échecs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>%1 fichier sur %n converti, %2 en échec.</numerusform>
            <numerusform>%1 fichiers sur %n convertis, %2 en échec.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>Annulé : le fichier n’a pas été terminé.</numerusform>
            <numerusform>Annulé : aucun des %n fichiers n’a été terminé.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>Annulé : 1 fichier sur %n a été terminé et conservé.</numerusform>
            <numerusform>Annulé : 1 fichier sur %n a été terminé et conservé.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>Annulé : %1 fichiers sur %n ont été terminés et conservés.</numerusform>
            <numerusform>Annulé : %1 fichiers sur %n ont été terminés et conservés.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Le fichier existe déjà dans « %1 » et a été conservé tel quel : rien n’a été converti.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Le fichier existe déjà dans « %1 » et a été conservé tel quel : rien n’a été converti.</numerusform>
            <numerusform>Les %n fichiers existent déjà dans « %1 » et ont été conservés tels quels : rien n’a été converti.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleText</name>
    <message>
        <source>%1 MB</source>
        <comment>size in megabytes</comment>
        <translation>%1 Mo</translation>
    </message>
    <message numerus="yes">
        <source>%n Bytes</source>
        <comment>size in bytes</comment>
        <translation>
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <comment>size in kilobytes</comment>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1%</source>
        <comment>a percentage; the sign as the language writes it</comment>
        <translation>%1&#x202f;%</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Unknown Artist</source>
        <translation>Artiste inconnu</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>Album inconnu</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>Genre inconnu</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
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
        <translation>Vitesse de lecture, à hauteur de son constante</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Enchaîner</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>Enchaîner : lire la ligne suivante à la fin d&apos;une piste</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>Suivant : chapitre suivant, ou ligne suivante</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>Précédent : chapitre précédent, ou ligne précédente</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>Pochette</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>Position : faites glisser ou cliquez pour vous déplacer ; Gauche et Droite avancent de 5 secondes, Page préc. et Page suiv. de 30 secondes</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>Temps écoulé et durée totale</translation>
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
        <translation> (meilleure)</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (par défaut)</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation> (la plus petite)</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>Qualité MP3</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 kbit/s</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualité :</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>Débit AAC</translation>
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
        <translation>Nouveaux fichiers AAC en .aac (ADTS)</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>Nouveaux fichiers AAC en .m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>&amp;Débit :</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>Nouveaux fichiers :</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>à côté de la source</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>Sortie à côté de la source</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>dans ce dossier :</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>Sortie dans un dossier choisi</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>C&amp;hoisir…</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Impossible d’écrire dans « %1 ».</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Sonie</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>&amp;Mesurer la sonie des nouveaux fichiers et l’inscrire dans leurs étiquettes (ReplayGain)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>Mesurer la sonie des nouveaux fichiers</translation>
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
        <translation>Fichiers AAC (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|Fichiers AAC (*.aac)|*.aac|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>Fichiers AAC (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>Fichiers MP3 (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>Ajouter des fichiers AAC</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>Enregistrer le fichier AAC sous</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>Choisir le fichier MP3 à convertir</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>Enregistrer le fichier MP3 sous</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>AAC vers MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>MP3 vers AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>gratuiciel</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>La version de « aaccodec1.dll » est erronée ! </translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>Impossible d’initialiser « aaccodec1.dll ».</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>Choisir le dossier des fichiers MP3</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>Choisir le dossier des fichiers AAC</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 des %n fichiers à écrire existe déjà dans « %1 ».</numerusform>
            <numerusform>1 des %n fichiers à écrire existe déjà dans « %1 ».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 des %n fichiers à écrire existent déjà dans « %2 ».</numerusform>
            <numerusform>%1 des %n fichiers à écrire existent déjà dans « %2 ».</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation> Tout écraser, les ignorer ou annuler ?</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>Impossible d’écrire la liste des fichiers à convertir : %1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Préférences…</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>Le codec est défectueux, veuillez réinstaller.</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>« %1 » n’existe pas</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>Le fichier %1 « %2 » existe, voulez-vous l’écraser ?</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Impossible d’écrire dans « %1 ».</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>Impossible de convertir « %1 » en lui-même.</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>Veuillez sélectionner un fichier AAC.</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>Fichiers AAC (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>Impossible d’ajouter « %1 » à la liste : son nom contient un saut de ligne.</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n fichier</numerusform>
            <numerusform> %n fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n fichier</numerusform>
            <numerusform> %n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>Impossible d’enregistrer la liste des fichiers dans « %1 » : %2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>La lecture de « %1 », encore en cours de décodage, a été arrêtée pour démarrer la conversion.</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>Rechercher par chemin, titre, artiste ou album (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n</source>
        <translation>
            <numerusform>%1 sur %n affiché</numerusform>
            <numerusform>%1 sur %n affichés</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the containing folder</source>
        <translation>Ouvrir le dossier parent</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>Copier le chemin</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>Impossible d’ouvrir « %1 »</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>Autres fichiers audio (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>Lecture des étiquettes de %n fichier...</numerusform>
            <numerusform>Lecture des étiquettes de %n fichiers...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>1 des %n fichiers à écrire existe déjà à côté de sa source.</numerusform>
            <numerusform>1 des %n fichiers à écrire existe déjà à côté de sa source.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>%1 des %n fichiers à écrire existent déjà à côté de leurs sources.</numerusform>
            <numerusform>%1 des %n fichiers à écrire existent déjà à côté de leurs sources.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 des %n fichiers à écrire existe déjà sous « %1 ».</numerusform>
            <numerusform>1 des %n fichiers à écrire existe déjà sous « %1 ».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 des %n fichiers à écrire existent déjà sous « %2 ».</numerusform>
            <numerusform>%1 des %n fichiers à écrire existent déjà sous « %2 ».</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>Le fichier existe déjà à côté de sa source et a été conservé tel quel : rien n’a été converti.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Le fichier existe déjà à côté de sa source et a été conservé tel quel : rien n’a été converti.</numerusform>
            <numerusform>Les %n fichiers existent déjà à côté de leurs sources et ont été conservés tels quels : rien n’a été converti.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Le fichier existe déjà sous « %1 » et a été conservé tel quel : rien n’a été converti.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>Le fichier existe déjà sous « %1 » et a été conservé tel quel : rien n’a été converti.</numerusform>
            <numerusform>Les %n fichiers existent déjà sous « %1 » et ont été conservés tels quels : rien n’a été converti.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>« %1 » a %n chapitre. Le convertir en un seul fichier MP3, ou en un fichier MP3 par chapitre dans un dossier à part ?</numerusform>
            <numerusform>« %1 » a %n chapitres. Le convertir en un seul fichier MP3, ou en un fichier MP3 par chapitre dans un dossier à part ?</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>Un seul MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Un MP3 par chapitre</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>Choisissez où placer le dossier « %1 » contenant les fichiers MP3 des chapitres</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>Tient une liste de fichiers AAC, les lit et convertit entre AAC et MP3.</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>Fichiers AAC à ajouter à la liste.</translation>
    </message>
</context>
</TS>
