<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>Quavermill jest programem darmowym: można go używać i przekazywać bezpłatnie, w obecnej postaci, bez żadnej gwarancji.</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll (odtwarzanie): interfejs %1, na SDL %2 i %3</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll (dekoder) i aaccodec3.dll (koder): na libavformat %1, libavcodec %2, libswresample %3 i libavutil %4</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>O programie Quavermill</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>Nie można otworzyć katalogu „%1”: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>Nie można zapisać w „%1”: to jest dowiązanie.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>Nie można utworzyć katalogu „%1”: istnieje już plik o tej nazwie.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>Nie można utworzyć katalogu „%1”: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n: %2</source>
        <translation>
            <numerusform>%1 z %n: %2</numerusform>
            <numerusform>%1 z %n: %2</numerusform>
            <numerusform>%1 z %n: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchPlacementDialog</name>
    <message>
        <source>Where the New Files Go</source>
        <translation>Gdzie trafią nowe pliki</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>Gdzie trafią pliki</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>&amp;Do jednego katalogu</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>&amp;Obok każdego źródła</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>Katalogi źródeł &amp;odtworzone w jednym katalogu</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Nazwy plików</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Wzorzec nazwy pliku</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>Każdy plik zachowuje nazwę swojego źródła</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>Pola: %1. Znak „/” tworzy katalog.</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>&amp;Wzorzec:</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>Pierwsze nazwy</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>To nie jest pole, pozostaje bez zmian: %1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>Inny plik miałby tę nazwę: zostaje ponumerowana.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... i %n więcej</numerusform>
            <numerusform>... i %n więcej</numerusform>
            <numerusform>... i %n więcej</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>%n z tych nazw się powtarza: każda zostaje ponumerowana.</numerusform>
            <numerusform>%n z tych nazw się powtarzają: każda zostaje ponumerowana.</numerusform>
            <numerusform>%n z tych nazw się powtarza: każda zostaje ponumerowana.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Stop this job (Esc)</source>
        <translation>Zatrzymaj to zadanie (Esc)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p% — pozostało %1</translation>
    </message>
</context>
<context>
    <name>ChapterBox</name>
    <message>
        <source>Chapter</source>
        <translation>Rozdział</translation>
    </message>
    <message>
        <source>Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)</source>
        <translation>Rozdziały: wybierz jeden, aby do niego przejść (Ctrl+Lewo i Ctrl+Prawo przechodzą do poprzedniego i następnego)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Rozdział %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Overwrite All</source>
        <translation>Zas&amp;tąp wszystkie</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Pomiń</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2 (dowiązanie)</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kb/s</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Tytuł</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Wykonawca</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Długość</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Przepływność</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>AAC Audio Files</source>
        <translation>Pliki dźwiękowe AAC</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Rozmiar pliku</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Odtwarzanie</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>Dekodowanie dźwięku...</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>Rozpoczynanie kodowania dźwięku...</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>Kodowanie dźwięku </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill: gotowe</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>Zadanie zostało ukończone.</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill: niepowodzenie</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>Zadanie nie powiodło się.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>Plik „%1” jest gotowy.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>Plik „%1” nie powiódł się.</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>Przekonwertowano %n plik.</numerusform>
            <numerusform>Przekonwertowano %n pliki.</numerusform>
            <numerusform>Przekonwertowano %n plików.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>Nie udało się przetworzyć %n pliku.</numerusform>
            <numerusform>Nie udało się przetworzyć żadnego z %n plików.</numerusform>
            <numerusform>Nie udało się przetworzyć żadnego z %n plików.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill: gotowe, %n niepowodzenie</numerusform>
            <numerusform>Quavermill: gotowe, %n niepowodzenia</numerusform>
            <numerusform>Quavermill: gotowe, %n niepowodzeń</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>Przekonwertowano %1 z %n pliku, nie powiodło się: %2.</numerusform>
            <numerusform>Przekonwertowano %1 z %n plików, nie powiodło się: %2.</numerusform>
            <numerusform>Przekonwertowano %1 z %n plików, nie powiodło się: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>Anulowano: nie ukończono %n pliku.</numerusform>
            <numerusform>Anulowano: nie ukończono żadnego z %n plików.</numerusform>
            <numerusform>Anulowano: nie ukończono żadnego z %n plików.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>Anulowano: ukończono i zachowano 1 z %n pliku.</numerusform>
            <numerusform>Anulowano: ukończono i zachowano 1 z %n plików.</numerusform>
            <numerusform>Anulowano: ukończono i zachowano 1 z %n plików.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>Anulowano: ukończono i zachowano %1 z %n pliku.</numerusform>
            <numerusform>Anulowano: ukończono i zachowano %1 z %n plików.</numerusform>
            <numerusform>Anulowano: ukończono i zachowano %1 z %n plików.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Plik już istnieje w „%1” i został zachowany bez zmian: niczego nie przekonwertowano.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n plik już istnieje w „%1” i został zachowany bez zmian: niczego nie przekonwertowano.</numerusform>
            <numerusform>Wszystkie %n pliki już istnieją w „%1” i zostały zachowane bez zmian: niczego nie przekonwertowano.</numerusform>
            <numerusform>Wszystkie %n plików już istnieje w „%1” i zostały zachowane bez zmian: niczego nie przekonwertowano.</numerusform>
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
            <numerusform>%n bajt</numerusform>
            <numerusform>%n bajty</numerusform>
            <numerusform>%n bajtów</numerusform>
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
        <translation>Pokaż</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Unknown Artist</source>
        <translation>Nieznany wykonawca</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>Nieznany album</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>Nieznany gatunek</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Bez tytułu</translation>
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
        <translation>Prędkość odtwarzania, bez zmiany wysokości dźwięku</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Prędkość</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Głośność</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Odtwarzaj dalej</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>Odtwarzaj dalej: po zakończeniu utworu odtwórz następny wiersz</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Następny</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Poprzedni</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>Następny: następny rozdział lub następny wiersz</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>Poprzedni: poprzedni rozdział lub poprzedni wiersz</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>Okładka</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Pozycja</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>Pozycja: przeciągnij lub kliknij, aby przesunąć; strzałki w lewo i w prawo przesuwają o 5 sekund, Page Up i Page Down o 30 sekund</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>Czas, który upłynął, i czas całkowity</translation>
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
        <translation> (najlepsza)</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (domyślna)</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation> (najmniejsza)</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Katalog wyjściowy</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencje</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>Jakość MP3</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 kbit/s</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Jakość:</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>Przepływność AAC</translation>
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
        <translation>Nowe pliki AAC jako .aac (ADTS)</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>Nowe pliki AAC jako .m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>&amp;Przepływność:</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>Nowe pliki:</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Katalog wyjściowy</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>obok pliku źródłowego</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>Wyniki obok pliku źródłowego</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>w tym katalogu:</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>Wyniki w wybranym katalogu</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>&amp;Wybierz...</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Wybierz katalog wyjściowy</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Nie można zapisać w „%1”.</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Głośność</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>&amp;Mierz głośność nowych plików i zapisuj ją w znacznikach (ReplayGain)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>Mierz głośność nowych plików</translation>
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
        <translation>Pliki AAC (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|Pliki AAC (*.aac)|*.aac|Wszystkie pliki (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>Pliki AAC (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>Pliki MP3 (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>Dodaj pliki AAC</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>Zapisz plik AAC jako</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>Wybierz plik MP3 do konwersji</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>Zapisz plik MP3 jako</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>AAC do MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>MP3 do AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>program darmowy</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>Wersja „aaccodec1.dll” jest błędna! </translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>Nie można zainicjować „aaccodec1.dll”.</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>Wybierz katalog dla plików MP3</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>Wybierz katalog dla plików AAC</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 z %n pliku do zapisania już istnieje w „%1”.</numerusform>
            <numerusform>1 z %n plików do zapisania już istnieje w „%1”.</numerusform>
            <numerusform>1 z %n plików do zapisania już istnieje w „%1”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 z %n pliku do zapisania już istnieje w „%2”.</numerusform>
            <numerusform>%1 z %n plików do zapisania już istnieje w „%2”.</numerusform>
            <numerusform>%1 z %n plików do zapisania już istnieje w „%2”.</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation> Zastąpić wszystkie, pominąć je czy anulować?</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>Nie można zapisać listy plików do konwersji: %1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Preferencje...</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>Kodek jest uszkodzony, zainstaluj program ponownie.</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>„%1” nie istnieje</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>Plik %1 „%2” istnieje. Czy chcesz go zastąpić?</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Nie można zapisać w „%1”.</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>Nie można przekonwertować „%1” na ten sam plik.</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>Zaznacz jeden plik AAC.</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>Pliki AAC (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>Nie można dodać „%1” do listy: nazwa zawiera znak końca wiersza.</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n plik</numerusform>
            <numerusform> %n pliki</numerusform>
            <numerusform> %n plików</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n plik</numerusform>
            <numerusform> %n pliki</numerusform>
            <numerusform> %n plików</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>Nie można zapisać listy plików w „%1”: %2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>Zatrzymano odtwarzanie „%1”, który był jeszcze dekodowany, aby rozpocząć konwersję.</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>Znajdź według ścieżki, tytułu, wykonawcy lub albumu (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Znajdź</translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n</source>
        <translation>
            <numerusform>Wyświetlono %1 z %n</numerusform>
            <numerusform>Wyświetlono %1 z %n</numerusform>
            <numerusform>Wyświetlono %1 z %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the containing folder</source>
        <translation>Otwórz katalog zawierający</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>Kopiuj ścieżkę</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>Nie można otworzyć „%1”</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>Inne pliki dźwiękowe (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>Odczytywanie znaczników %n pliku...</numerusform>
            <numerusform>Odczytywanie znaczników %n plików...</numerusform>
            <numerusform>Odczytywanie znaczników %n plików...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>1 z %n pliku do zapisania już istnieje obok swojego źródła.</numerusform>
            <numerusform>1 z %n plików do zapisania już istnieje obok swojego źródła.</numerusform>
            <numerusform>1 z %n plików do zapisania już istnieje obok swojego źródła.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>%1 z %n pliku do zapisania już istnieje obok swoich źródeł.</numerusform>
            <numerusform>%1 z %n plików do zapisania już istnieje obok swoich źródeł.</numerusform>
            <numerusform>%1 z %n plików do zapisania już istnieje obok swoich źródeł.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 z %n pliku do zapisania już istnieje w „%1” lub jego podkatalogach.</numerusform>
            <numerusform>1 z %n plików do zapisania już istnieje w „%1” lub jego podkatalogach.</numerusform>
            <numerusform>1 z %n plików do zapisania już istnieje w „%1” lub jego podkatalogach.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 z %n pliku do zapisania już istnieje w „%2” lub jego podkatalogach.</numerusform>
            <numerusform>%1 z %n plików do zapisania już istnieje w „%2” lub jego podkatalogach.</numerusform>
            <numerusform>%1 z %n plików do zapisania już istnieje w „%2” lub jego podkatalogach.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>Plik już istnieje obok swojego źródła i został zachowany bez zmian: nic nie zostało przekonwertowane.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n plik już istnieje obok swojego źródła i został zachowany bez zmian: nic nie zostało przekonwertowane.</numerusform>
            <numerusform>Wszystkie %n pliki już istnieją obok swoich źródeł i zostały zachowane bez zmian: nic nie zostało przekonwertowane.</numerusform>
            <numerusform>Wszystkie %n plików już istnieje obok swoich źródeł i zostały zachowane bez zmian: nic nie zostało przekonwertowane.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Plik już istnieje w „%1” lub jego podkatalogach i został zachowany bez zmian: nic nie zostało przekonwertowane.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n plik już istnieje w „%1” lub jego podkatalogach i został zachowany bez zmian: nic nie zostało przekonwertowane.</numerusform>
            <numerusform>Wszystkie %n pliki już istnieją w „%1” lub jego podkatalogach i zostały zachowane bez zmian: nic nie zostało przekonwertowane.</numerusform>
            <numerusform>Wszystkie %n plików już istnieje w „%1” lub jego podkatalogach i zostały zachowane bez zmian: nic nie zostało przekonwertowane.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>„%1” ma %n rozdział. Przekonwertować go na jeden plik MP3 czy na osobny plik MP3 dla każdego rozdziału we własnym folderze?</numerusform>
            <numerusform>„%1” ma %n rozdziały. Przekonwertować go na jeden plik MP3 czy na osobny plik MP3 dla każdego rozdziału we własnym folderze?</numerusform>
            <numerusform>„%1” ma %n rozdziałów. Przekonwertować go na jeden plik MP3 czy na osobny plik MP3 dla każdego rozdziału we własnym folderze?</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>Jeden MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Jeden MP3 na rozdział</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>Wybierz, gdzie ma się znaleźć folder „%1” z plikami MP3 rozdziałów</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>Prowadzi listę plików AAC, odtwarza je i konwertuje między formatami AAC i MP3.</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>Pliki AAC do dodania do listy.</translation>
    </message>
</context>
</TS>
