<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Quavermill is freeware: it may be used and passed on free of charge, as it is, without warranty of any kind.</source>
        <translation>Quavermill — бесплатная программа: её можно использовать и передавать другим бесплатно, как есть, без каких-либо гарантий.</translation>
    </message>
    <message>
        <source>aaccodec1.dll (playback): interface %1, on SDL %2 and %3</source>
        <translation>aaccodec1.dll (воспроизведение): интерфейс %1, на SDL %2 и %3</translation>
    </message>
    <message>
        <source>aaccodec2.dll (decoder) and aaccodec3.dll (encoder): on libavformat %1, libavcodec %2, libswresample %3 and libavutil %4</source>
        <translation>aaccodec2.dll (декодер) и aaccodec3.dll (кодировщик): на libavformat %1, libavcodec %2, libswresample %3 и libavutil %4</translation>
    </message>
    <message>
        <source>About Quavermill</source>
        <translation>О программе Quavermill</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Can&apos;t open the folder &quot;%1&quot;: %2.</source>
        <translation>Не удаётся открыть папку «%1»: %2.</translation>
    </message>
    <message>
        <source>Can&apos;t write into &quot;%1&quot;: it is a link.</source>
        <translation>Не удаётся записать в «%1»: это ссылка.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: a file of that name is in the way.</source>
        <translation>Не удаётся создать папку «%1»: уже есть файл с таким именем.</translation>
    </message>
    <message>
        <source>Can&apos;t make the folder &quot;%1&quot;: %2.</source>
        <translation>Не удаётся создать папку «%1»: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n: %2</source>
        <translation>
            <numerusform>%1 из %n: %2</numerusform>
            <numerusform>%1 из %n: %2</numerusform>
            <numerusform>%1 из %n: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BatchPlacementDialog</name>
    <message>
        <source>Where the New Files Go</source>
        <translation>Куда пойдут новые файлы</translation>
    </message>
    <message>
        <source>Where the files go</source>
        <translation>Куда пойдут файлы</translation>
    </message>
    <message>
        <source>&amp;Into one folder</source>
        <translation>&amp;В одну папку</translation>
    </message>
    <message>
        <source>&amp;Beside each source</source>
        <translation>&amp;Рядом с каждым источником</translation>
    </message>
    <message>
        <source>The sources&apos; folders &amp;mirrored under one folder</source>
        <translation>Папки источников, &amp;повторённые в одной папке</translation>
    </message>
    <message>
        <source>File names</source>
        <translation>Имена файлов</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Шаблон имени файла</translation>
    </message>
    <message>
        <source>Each file keeps its source&apos;s name</source>
        <translation>Каждый файл сохраняет имя своего источника</translation>
    </message>
    <message>
        <source>Fields: %1. A &quot;/&quot; makes a folder.</source>
        <translation>Поля: %1. Знак «/» создаёт папку.</translation>
    </message>
    <message>
        <source>&amp;Pattern:</source>
        <translation>&amp;Шаблон:</translation>
    </message>
    <message>
        <source>The first names</source>
        <translation>Первые имена</translation>
    </message>
    <message>
        <source>Not a field, kept as written: %1</source>
        <translation>Не поле, остаётся как написано: %1</translation>
    </message>
    <message>
        <source>Another file would have this name: it is numbered.</source>
        <translation>Это имя было бы и у другого файла: к нему добавлен номер.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of these names clash: each is numbered.</source>
        <translation>
            <numerusform>%n из этих имён совпадает с другим: к каждому добавлен номер.</numerusform>
            <numerusform>%n из этих имён совпадают: к каждому добавлен номер.</numerusform>
            <numerusform>%n из этих имён совпадают: к каждому добавлен номер.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BusyOverlay</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Stop this job (Esc)</source>
        <translation>Остановить это задание (Esc)</translation>
    </message>
    <message>
        <source>%p% — %1 left</source>
        <translation>%p% — осталось %1</translation>
    </message>
</context>
<context>
    <name>ChapterBox</name>
    <message>
        <source>Chapter</source>
        <translation>Глава</translation>
    </message>
    <message>
        <source>Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)</source>
        <translation>Главы: выберите главу, чтобы перейти к ней (Ctrl+Влево и Ctrl+Вправо — к предыдущей и следующей)</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Глава %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Overwrite All</source>
        <translation>&amp;Заменить все</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Пропустить</translation>
    </message>
    <message>
        <source>%1 → %2 (a link)</source>
        <translation>%1 → %2 (ссылка)</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 кбит/с</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Исполнитель</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Альбом</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Битрейт</translation>
    </message>
</context>
<context>
    <name>FileListView</name>
    <message>
        <source>AAC Audio Files</source>
        <translation>Аудиофайлы AAC</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Размер файла</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Воспроизводится</translation>
    </message>
</context>
<context>
    <name>JobController</name>
    <message>
        <source>Decoding audio ...</source>
        <translation>Декодирование звука...</translation>
    </message>
    <message>
        <source>Starting to encode audio ...</source>
        <translation>Начинается кодирование звука...</translation>
    </message>
    <message>
        <source>Encoding audio </source>
        <translation>Кодирование звука </translation>
    </message>
</context>
<context>
    <name>JobEnd</name>
    <message>
        <source>Quavermill: done</source>
        <translation>Quavermill: готово</translation>
    </message>
    <message>
        <source>The job is done.</source>
        <translation>Задание выполнено.</translation>
    </message>
    <message>
        <source>Quavermill: failed</source>
        <translation>Quavermill: ошибка</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>Задание не выполнено.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is done.</source>
        <translation>Файл «%1» готов.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; failed.</source>
        <translation>Не удалось обработать «%1».</translation>
    </message>
    <message numerus="yes">
        <source>%n files converted.</source>
        <translation>
            <numerusform>Преобразован %n файл.</numerusform>
            <numerusform>Преобразовано %n файла.</numerusform>
            <numerusform>Преобразовано %n файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n files failed.</source>
        <translation>
            <numerusform>Не удалось обработать %n файл.</numerusform>
            <numerusform>Не удалось обработать все %n файла.</numerusform>
            <numerusform>Не удалось обработать все %n файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Quavermill: done, %n failed</source>
        <translation>
            <numerusform>Quavermill: готово, %n ошибка</numerusform>
            <numerusform>Quavermill: готово, %n ошибки</numerusform>
            <numerusform>Quavermill: готово, %n ошибок</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files converted, %2 failed.</source>
        <translation>
            <numerusform>Преобразовано %1 из %n файла, не удалось: %2.</numerusform>
            <numerusform>Преобразовано %1 из %n файлов, не удалось: %2.</numerusform>
            <numerusform>Преобразовано %1 из %n файлов, не удалось: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: none of the %n files was finished.</source>
        <translation>
            <numerusform>Отменено: файл не завершён.</numerusform>
            <numerusform>Отменено: не завершён ни один из %n файлов.</numerusform>
            <numerusform>Отменено: не завершён ни один из %n файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: 1 of %n files was finished and kept.</source>
        <translation>
            <numerusform>Отменено: завершён и сохранён 1 из %n файла.</numerusform>
            <numerusform>Отменено: завершён и сохранён 1 из %n файлов.</numerusform>
            <numerusform>Отменено: завершён и сохранён 1 из %n файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 of %n files were finished and kept.</source>
        <translation>
            <numerusform>Отменено: завершено и сохранено %1 из %n файла.</numerusform>
            <numerusform>Отменено: завершено и сохранено %1 из %n файлов.</numerusform>
            <numerusform>Отменено: завершено и сохранено %1 из %n файлов.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists in &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Файл уже есть в «%1» и оставлен как есть: ничего не преобразовано.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist in &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n файл уже есть в «%1» и оставлен как есть: ничего не преобразовано.</numerusform>
            <numerusform>Все %n файла уже есть в «%1» и оставлены как есть: ничего не преобразовано.</numerusform>
            <numerusform>Все %n файлов уже есть в «%1» и оставлены как есть: ничего не преобразовано.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleText</name>
    <message>
        <source>%1 MB</source>
        <comment>size in megabytes</comment>
        <translation>%1 МБ</translation>
    </message>
    <message numerus="yes">
        <source>%n Bytes</source>
        <comment>size in bytes</comment>
        <translation>
            <numerusform>%n байт</numerusform>
            <numerusform>%n байта</numerusform>
            <numerusform>%n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <comment>size in kilobytes</comment>
        <translation>%1 КБ</translation>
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
        <translation>Показать</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>Unknown Artist</source>
        <translation>Неизвестный исполнитель</translation>
    </message>
    <message>
        <source>Unknown Album</source>
        <translation>Неизвестный альбом</translation>
    </message>
    <message>
        <source>Unknown Genre</source>
        <translation>Неизвестный жанр</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без названия</translation>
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
        <translation>Скорость воспроизведения без изменения высоты звука</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжать</translation>
    </message>
    <message>
        <source>Continue: play the next row when a track ends</source>
        <translation>Продолжать: по окончании дорожки воспроизводить следующую строку</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <source>Next: the next chapter, or the next row</source>
        <translation>Следующий: следующая глава или следующая строка</translation>
    </message>
    <message>
        <source>Previous: the previous chapter, or the previous row</source>
        <translation>Предыдущий: предыдущая глава или предыдущая строка</translation>
    </message>
</context>
<context>
    <name>PositionToolBar</name>
    <message>
        <source>Cover</source>
        <translation>Обложка</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Position: drag or click to move; Left and Right move 5 seconds, Page Up and Page Down 30 seconds</source>
        <translation>Позиция: перетащите или щёлкните для перемещения; Влево и Вправо — на 5 секунд, Page Up и Page Down — на 30 секунд</translation>
    </message>
    <message>
        <source>Elapsed and total time</source>
        <translation>Прошедшее и общее время</translation>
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
        <translation> (лучшее)</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (по умолчанию)</translation>
    </message>
    <message>
        <source> (smallest)</source>
        <translation> (наименьший размер)</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Папка для результатов</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>MP3 quality</source>
        <translation>Качество MP3</translation>
    </message>
    <message>
        <source>CBR %1 kbit/s</source>
        <translation>CBR %1 кбит/с</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Качество:</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation>AAC</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>Битрейт AAC</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> кбит/с</translation>
    </message>
    <message>
        <source>.aac (ADTS)</source>
        <translation>.aac (ADTS)</translation>
    </message>
    <message>
        <source>New AAC files as .aac (ADTS)</source>
        <translation>Новые файлы AAC как .aac (ADTS)</translation>
    </message>
    <message>
        <source>.m4a (MPEG-4)</source>
        <translation>.m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>New AAC files as .m4a (MPEG-4)</source>
        <translation>Новые файлы AAC как .m4a (MPEG-4)</translation>
    </message>
    <message>
        <source>&amp;Bit rate:</source>
        <translation>&amp;Битрейт:</translation>
    </message>
    <message>
        <source>New files:</source>
        <translation>Новые файлы:</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Папка для результатов</translation>
    </message>
    <message>
        <source>beside the source</source>
        <translation>рядом с исходным файлом</translation>
    </message>
    <message>
        <source>Output beside the source</source>
        <translation>Результат рядом с исходным файлом</translation>
    </message>
    <message>
        <source>in this folder:</source>
        <translation>в этой папке:</translation>
    </message>
    <message>
        <source>Output in a chosen folder</source>
        <translation>Результат в выбранной папке</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>&amp;Выбрать...</translation>
    </message>
    <message>
        <source>Choose output folder</source>
        <translation>Выбрать папку для результатов</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Не удалось записать в «%1».</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>&amp;Measure the loudness of new files and tag it (ReplayGain)</source>
        <translation>&amp;Измерять громкость новых файлов и записывать её в теги (ReplayGain)</translation>
    </message>
    <message>
        <source>Measure the loudness of new files</source>
        <translation>Измерять громкость новых файлов</translation>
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
        <translation>Файлы AAC (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|Файлы AAC (*.aac)|*.aac|Все файлы (*.*)|*.*</translation>
    </message>
    <message>
        <source>AAC Files (*.aac)|*.aac</source>
        <translation>Файлы AAC (*.aac)|*.aac</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3)|*.mp3</source>
        <translation>Файлы MP3 (*.mp3)|*.mp3</translation>
    </message>
    <message>
        <source>Add AAC files</source>
        <translation>Добавить файлы AAC</translation>
    </message>
    <message>
        <source>Save the AAC file as</source>
        <translation>Сохранить файл AAC как</translation>
    </message>
    <message>
        <source>Choose the MP3 file to convert</source>
        <translation>Выберите файл MP3 для преобразования</translation>
    </message>
    <message>
        <source>Save the MP3 file as</source>
        <translation>Сохранить файл MP3 как</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Играть</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>AAC to MP3</source>
        <translation>AAC в MP3</translation>
    </message>
    <message>
        <source>MP3 to AAC</source>
        <translation>MP3 в AAC</translation>
    </message>
    <message>
        <source>freeware</source>
        <translation>бесплатно</translation>
    </message>
    <message>
        <source>&quot;aaccodec1.dll&quot; version is error! </source>
        <translation>Неверная версия «aaccodec1.dll»! </translation>
    </message>
    <message>
        <source>Can&apos;t init &quot;aaccodec1.dll&quot;.</source>
        <translation>Не удалось инициализировать «aaccodec1.dll».</translation>
    </message>
    <message>
        <source>Choose the folder for the MP3 files</source>
        <translation>Выберите папку для файлов MP3</translation>
    </message>
    <message>
        <source>Choose the folder for the AAC files</source>
        <translation>Выберите папку для файлов AAC</translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists in &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 из %n файла для записи уже есть в «%1».</numerusform>
            <numerusform>1 из %n файлов для записи уже есть в «%1».</numerusform>
            <numerusform>1 из %n файлов для записи уже есть в «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist in &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 из %n файла для записи уже есть в «%2».</numerusform>
            <numerusform>%1 из %n файлов для записи уже есть в «%2».</numerusform>
            <numerusform>%1 из %n файлов для записи уже есть в «%2».</numerusform>
        </translation>
    </message>
    <message>
        <source> Overwrite them all, skip them, or cancel?</source>
        <translation> Заменить все, пропустить их или отменить?</translation>
    </message>
    <message>
        <source>Can&apos;t write the list of files to convert: %1</source>
        <translation>Не удалось записать список файлов для преобразования: %1</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Параметры...</translation>
    </message>
    <message>
        <source>Codec is error, please re-install.</source>
        <translation>Ошибка кодека, переустановите программу.</translation>
    </message>
    <message>
        <source>Not exists &quot;%1&quot;</source>
        <translation>«%1» не существует</translation>
    </message>
    <message>
        <source>The %1 file &quot;%2&quot; exists, do you want to overwrite it?</source>
        <translation>Файл %1 «%2» существует. Заменить его?</translation>
    </message>
    <message>
        <source>Can&apos;t write to &quot;%1&quot;.</source>
        <translation>Не удалось записать в «%1».</translation>
    </message>
    <message>
        <source>Can&apos;t convert &quot;%1&quot; into itself.</source>
        <translation>Нельзя преобразовать «%1» в самого себя.</translation>
    </message>
    <message>
        <source>Please select one AAC file.</source>
        <translation>Выберите один файл AAC.</translation>
    </message>
    <message>
        <source>AAC Files (*.m4a)|*.m4a</source>
        <translation>Файлы AAC (*.m4a)|*.m4a</translation>
    </message>
    <message>
        <source>Can&apos;t list &quot;%1&quot;: its name holds a line break.</source>
        <translation>Не удалось добавить «%1» в список: имя содержит перевод строки.</translation>
    </message>
    <message numerus="yes">
        <source> %n file</source>
        <translation>
            <numerusform> %n файл</numerusform>
            <numerusform> %n файла</numerusform>
            <numerusform> %n файлов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n files</source>
        <translation>
            <numerusform> %n файл</numerusform>
            <numerusform> %n файла</numerusform>
            <numerusform> %n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>Can&apos;t save the file list to &quot;%1&quot;: %2</source>
        <translation>Не удалось сохранить список файлов в «%1»: %2</translation>
    </message>
    <message>
        <source>Stopped playing &quot;%1&quot;, which was still being decoded, to start the conversion.</source>
        <translation>Воспроизведение «%1», который ещё декодировался, остановлено, чтобы начать преобразование.</translation>
    </message>
    <message>
        <source>Find by path, title, artist or album (Ctrl+F)</source>
        <translation>Поиск по пути, названию, исполнителю или альбому (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n</source>
        <translation>
            <numerusform>Показано %1 из %n</numerusform>
            <numerusform>Показано %1 из %n</numerusform>
            <numerusform>Показано %1 из %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Open the containing folder</source>
        <translation>Открыть содержащую папку</translation>
    </message>
    <message>
        <source>Copy path</source>
        <translation>Копировать путь</translation>
    </message>
    <message>
        <source>Can&apos;t open &quot;%1&quot;</source>
        <translation>Не удалось открыть «%1»</translation>
    </message>
    <message>
        <source>Other audio files (%1)</source>
        <translation>Другие аудиофайлы (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Reading the tags of %n files...</source>
        <translation>
            <numerusform>Чтение тегов %n файла...</numerusform>
            <numerusform>Чтение тегов %n файлов...</numerusform>
            <numerusform>Чтение тегов %n файлов...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists beside its source already.</source>
        <translation>
            <numerusform>1 из %n файла для записи уже есть рядом со своим источником.</numerusform>
            <numerusform>1 из %n файлов для записи уже есть рядом со своим источником.</numerusform>
            <numerusform>1 из %n файлов для записи уже есть рядом со своим источником.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist beside their sources already.</source>
        <translation>
            <numerusform>%1 из %n файла для записи уже есть рядом со своими источниками.</numerusform>
            <numerusform>%1 из %n файлов для записи уже есть рядом со своими источниками.</numerusform>
            <numerusform>%1 из %n файлов для записи уже есть рядом со своими источниками.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>1 of the %n files to write exists under &quot;%1&quot; already.</source>
        <translation>
            <numerusform>1 из %n файла для записи уже есть в «%1» или её подпапках.</numerusform>
            <numerusform>1 из %n файлов для записи уже есть в «%1» или её подпапках.</numerusform>
            <numerusform>1 из %n файлов для записи уже есть в «%1» или её подпапках.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of the %n files to write exist under &quot;%2&quot; already.</source>
        <translation>
            <numerusform>%1 из %n файла для записи уже есть в «%2» или её подпапках.</numerusform>
            <numerusform>%1 из %n файлов для записи уже есть в «%2» или её подпапках.</numerusform>
            <numerusform>%1 из %n файлов для записи уже есть в «%2» или её подпапках.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists beside its source already and was kept as it is: nothing was converted.</source>
        <translation>Файл уже есть рядом со своим источником и оставлен как есть: ничего не преобразовано.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist beside their sources already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n файл уже есть рядом со своим источником и оставлен как есть: ничего не преобразовано.</numerusform>
            <numerusform>Все %n файла уже есть рядом со своими источниками и оставлены как есть: ничего не преобразовано.</numerusform>
            <numerusform>Все %n файлов уже есть рядом со своими источниками и оставлены как есть: ничего не преобразовано.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file exists under &quot;%1&quot; already and was kept as it is: nothing was converted.</source>
        <translation>Файл уже есть в «%1» или её подпапках и оставлен как есть: ничего не преобразовано.</translation>
    </message>
    <message numerus="yes">
        <source>All %n files exist under &quot;%1&quot; already and were kept as they are: nothing was converted.</source>
        <translation>
            <numerusform>%n файл уже есть в «%1» или её подпапках и оставлен как есть: ничего не преобразовано.</numerusform>
            <numerusform>Все %n файла уже есть в «%1» или её подпапках и оставлены как есть: ничего не преобразовано.</numerusform>
            <numerusform>Все %n файлов уже есть в «%1» или её подпапках и оставлены как есть: ничего не преобразовано.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; has %n chapters. Convert it into one MP3 file, or into one MP3 file per chapter in a folder of its own?</source>
        <translation>
            <numerusform>В «%1» %n глава. Преобразовать его в один файл MP3 или в отдельный файл MP3 для каждой главы в собственной папке?</numerusform>
            <numerusform>В «%1» %n главы. Преобразовать его в один файл MP3 или в отдельный файл MP3 для каждой главы в собственной папке?</numerusform>
            <numerusform>В «%1» %n глав. Преобразовать его в один файл MP3 или в отдельный файл MP3 для каждой главы в собственной папке?</numerusform>
        </translation>
    </message>
    <message>
        <source>One MP3</source>
        <translation>Один MP3</translation>
    </message>
    <message>
        <source>One MP3 per chapter</source>
        <translation>Один MP3 на главу</translation>
    </message>
    <message>
        <source>Choose where the folder &quot;%1&quot; with the chapters&apos; MP3 files goes</source>
        <translation>Выберите, где будет папка «%1» с файлами MP3 глав</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Keeps a list of AAC files, plays them, and converts between AAC and MP3.</source>
        <translation>Ведёт список файлов AAC, воспроизводит их и преобразует между AAC и MP3.</translation>
    </message>
    <message>
        <source>AAC files to add to the list.</source>
        <translation>Файлы AAC для добавления в список.</translation>
    </message>
</context>
</TS>
