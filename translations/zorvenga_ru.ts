<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>zorvenga</name>
    <message>
        <source>make a new base (sample content, or --empty)</source>
        <translation>создать новую базу (с примером или пустую: --empty)</translation>
    </message>
    <message>
        <source>add the content of quiz packages, CSV files or Access bases</source>
        <translation>добавить содержимое пакетов вопросов, файлов CSV или баз Access</translation>
    </message>
    <message>
        <source>write a base&apos;s content as a quiz package or a CSV file</source>
        <translation>записать содержимое базы в пакет вопросов или файл CSV</translation>
    </message>
    <message>
        <source>print the host&apos;s sheet of a theme as a PDF</source>
        <translation>напечатать лист ведущего для темы в PDF</translation>
    </message>
    <message>
        <source>tell whether the game can play a base</source>
        <translation>проверить, может ли игра играть базу</translation>
    </message>
    <message>
        <source>list the themes of a base</source>
        <translation>перечислить темы базы</translation>
    </message>
    <message>
        <source>make a theme the one New game plays</source>
        <translation>сделать тему той, которую играет «Новая игра»</translation>
    </message>
    <message>
        <source>rename a theme</source>
        <translation>переименовать тему</translation>
    </message>
    <message>
        <source>remove themes with their categories and questions</source>
        <translation>удалить темы с их категориями и вопросами</translation>
    </message>
    <message>
        <source>usage: zorvenga-base COMMAND [ARGS...]</source>
        <translation>использование: zorvenga-base КОМАНДА [АРГУМЕНТЫ...]</translation>
    </message>
    <message>
        <source>commands:</source>
        <translation>команды:</translation>
    </message>
    <message>
        <source>&apos;zorvenga-base COMMAND --help&apos; describes each command.</source>
        <translation>«zorvenga-base КОМАНДА --help» описывает каждую команду.</translation>
    </message>
    <message>
        <source>Try &apos;zorvenga-base %1 --help&apos;.</source>
        <translation>Попробуйте «zorvenga-base %1 --help».</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a command</source>
        <translation>«%1» — не команда</translation>
    </message>
    <message>
        <source>%1: %2 (while reading %3)</source>
        <translation>%1: %2 (при чтении %3)</translation>
    </message>
    <message>
        <source>%1: %2 (while reading %3, %4)</source>
        <translation>%1: %2 (при чтении %3, %4)</translation>
    </message>
    <message>
        <source>the disk is full, or your quota on it is used up: there is no room in %1 for the changes</source>
        <translation>диск заполнен или ваша квота на нём исчерпана: в %1 нет места для изменений</translation>
    </message>
    <message>
        <source>the folder %1 is read-only: the base can be written only where its journal can be made beside it, so its folder must be writable too</source>
        <translation>папка %1 доступна только для чтения: базу можно изменить, лишь если рядом с ней можно создать её журнал, поэтому и папка должна быть доступна для записи</translation>
    </message>
    <message>
        <source>the base is read-only (write-protected)</source>
        <translation>база доступна только для чтения (защищена от записи)</translation>
    </message>
    <message>
        <source>the disk could not be read or written in %1 (%2)</source>
        <translation>не удалось прочитать или записать диск в %1 (%2)</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>недостаточно памяти</translation>
    </message>
    <message>
        <source>the base is in use by another program, which is writing it: try again when it has finished</source>
        <translation>база занята другой программой, которая сейчас пишет в неё: повторите, когда она закончит</translation>
    </message>
    <message>
        <source>the journal %1 beside the base holds what it needs to be whole again: keep it with the base (never copy or move the base without it) until the base is next opened, which restores it</source>
        <translation>журнал %1 рядом с базой хранит то, что нужно для её восстановления: держите его рядом с базой (не копируйте и не переносите базу без него), пока база не будет открыта снова — тогда она восстановится</translation>
    </message>
    <message>
        <source>the write was undone after an error: nothing of it was kept</source>
        <translation>запись отменена после ошибки: ничего из неё не сохранено</translation>
    </message>
    <message>
        <source>a question archive file</source>
        <translation>файл архива вопросов</translation>
    </message>
    <message>
        <source>a text file of the question archive (KOI8-R, UTF-8 or Windows-1251):
  each tour of a board-game tournament becomes a theme, each of its
  themes a category; files of other games are skipped</source>
        <translation>текстовый файл архива вопросов (KOI8-R, UTF-8 или Windows-1251):
  каждый тур турнира своей игры становится темой, каждая его тема —
  категорией; файлы других игр пропускаются</translation>
    </message>
    <message>
        <source>%1: a base of the game, not a source to import: to copy its themes, export them (zorvenga-base export %1 themes.siq) and import that file</source>
        <translation>%1: это база игры, а не источник для импорта: чтобы перенести её темы, экспортируйте их (zorvenga-base export %1 themes.siq) и импортируйте этот файл</translation>
    </message>
    <message>
        <source>a base of the game</source>
        <translation>база игры</translation>
    </message>
    <message>
        <source>%1: its first %2 bytes hold no line break: not a text file of questions</source>
        <translation>%1: в первых %2 байтах нет перевода строки: это не текстовый файл вопросов</translation>
    </message>
    <message>
        <source>a CSV file</source>
        <translation>файл CSV</translation>
    </message>
    <message>
        <source>a CSV file: a header of theme, category, value, question, answer and
  optional enabled (or тема, категория, стоимость, вопрос, ответ, включен),
  in UTF-8 or Windows-1251, separated by , ; or a tab; the key columns of
  an export (theme key, category key, question key) tell apart rows that
  share a name</source>
        <translation>файл CSV: заголовок из тема, категория, стоимость, вопрос, ответ и
  необязательного включен (или theme, category, value, question, answer,
  enabled), в UTF-8 или Windows-1251, с разделителем , ; или табуляцией;
  ключевые столбцы экспорта (theme key, category key, question key)
  различают строки с одинаковыми именами</translation>
    </message>
    <message>
        <source>a CSV file (UTF-8)</source>
        <translation>файл CSV (UTF-8)</translation>
    </message>
    <message>
        <source>%1: is a folder</source>
        <translation>%1: это папка</translation>
    </message>
    <message>
        <source>%1: --round picks a round of a quiz package or a tour of a question archive file, and this is %2</source>
        <translation>%1: --round выбирает раунд пакета вопросов или тур файла архива вопросов, а это %2</translation>
    </message>
    <message>
        <source>%1: --sheet picks a sheet of a workbook, and this is %2</source>
        <translation>%1: --sheet выбирает лист книги электронной таблицы, а это %2</translation>
    </message>
    <message>
        <source>%1: the file is empty</source>
        <translation>%1: файл пуст</translation>
    </message>
    <message>
        <source>OUT must end in %1</source>
        <translation>имя ВЫХОДА должно оканчиваться на %1</translation>
    </message>
    <message>
        <source>OUT must end in %1 or %2</source>
        <translation>имя ВЫХОДА должно оканчиваться на %1 или %2</translation>
    </message>
    <message>
        <source>- %1 when OUT ends in %2
</source>
        <translation>- %1, когда ВЫХОД оканчивается на %2
</translation>
    </message>
    <message>
        <source>an Access (Jet) base</source>
        <translation>база Access (Jet)</translation>
    </message>
    <message>
        <source>an Access (Jet) base with the tables Themes, Categories and Questions
  (into an empty base its keys are kept)</source>
        <translation>база Access (Jet) с таблицами Themes, Categories и Questions
  (в пустую базу её ключи переносятся как есть)</translation>
    </message>
    <message>
        <source>not an Access database: it lacks the Jet or ACE header</source>
        <translation>не база Access: у неё нет заголовка Jet или ACE</translation>
    </message>
    <message>
        <source>an Access (ACE) base</source>
        <translation>база Access (ACE)</translation>
    </message>
    <message>
        <source>a quiz package</source>
        <translation>пакет вопросов</translation>
    </message>
    <message>
        <source>a quiz package (.siq, versions 4 and 5): each round becomes a theme,
  each of its themes a category</source>
        <translation>пакет вопросов (.siq, версии 4 и 5): каждый раунд становится темой,
  каждая его тема — категорией</translation>
    </message>
    <message>
        <source>not a quiz package: not a ZIP archive</source>
        <translation>не пакет вопросов: не архив ZIP</translation>
    </message>
    <message>
        <source>a quiz package (version 5, with the pictures)</source>
        <translation>пакет вопросов (версии 5, с картинками)</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>★ New game plays it</source>
        <translation>★ играет «Новая игра»</translation>
    </message>
    <message>
        <source>no theme row: categories a deleted theme left</source>
        <translation>нет строки темы: категории, оставленные удалённой темой</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Ключ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Категорий</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Вопросов</translation>
    </message>
    <message>
        <source>On board</source>
        <translation>На табло</translation>
    </message>
    <message>
        <source>Playable</source>
        <translation>Играется</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: нет такого файла</translation>
    </message>
    <message>
        <source>theme %1 &quot;%2&quot;</source>
        <translation>тема %1 «%2»</translation>
    </message>
    <message numerus="yes">
        <source>the %n category(ies) that no theme had under key %1</source>
        <translation>
            <numerusform>%n категория, которой под ключом %1 не было ни у одной темы</numerusform>
            <numerusform>%n категории, которых под ключом %1 не было ни у одной темы</numerusform>
            <numerusform>%n категорий, которых под ключом %1 не было ни у одной темы</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 already is the theme New game plays</source>
        <translation>%1 уже играет «Новая игра»</translation>
    </message>
    <message>
        <source>%1 now has key 1: New game plays it</source>
        <translation>%1 теперь под ключом 1: её играет «Новая игра»</translation>
    </message>
    <message>
        <source>(%1 now has key %2)</source>
        <translation>(%1 теперь под ключом %2)</translation>
    </message>
    <message>
        <source>theme %1 is now named &quot;%2&quot;</source>
        <translation>тема %1 теперь называется «%2»</translation>
    </message>
    <message numerus="yes">
        <source>(cut to the column&apos;s %n character(s))</source>
        <translation>
            <numerusform>(укорочено до %n символа столбца)</numerusform>
            <numerusform>(укорочено до %n символов столбца)</numerusform>
            <numerusform>(укорочено до %n символов столбца)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <translation>
            <numerusform>%n вопрос</numerusform>
            <numerusform>%n вопроса</numerusform>
            <numerusform>%n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; (%3)</source>
        <translation>%1 «%2» (%3)</translation>
    </message>
    <message>
        <source>%1, categories of a deleted theme (%2)</source>
        <translation>%1, категории удалённой темы (%2)</translation>
    </message>
    <message numerus="yes">
        <source>Remove %n theme(s) with their categories and questions?</source>
        <translation>
            <numerusform>Удалить %n тему с её категориями и вопросами?</numerusform>
            <numerusform>Удалить %n темы с их категориями и вопросами?</numerusform>
            <numerusform>Удалить %n тем с их категориями и вопросами?</numerusform>
        </translation>
    </message>
    <message>
        <source>New game will find nothing until another theme is played.</source>
        <translation>«Новая игра» ничего не найдёт, пока другая тема не станет играемой.</translation>
    </message>
    <message>
        <source>removed %1 with %2</source>
        <translation>удалена %1, в ней %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: wrote %n question(s)</source>
        <translation>
            <numerusform>%1: записан %n вопрос</numerusform>
            <numerusform>%1: записано %n вопроса</numerusform>
            <numerusform>%1: записано %n вопросов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the host&apos;s sheet of theme %2, %n page(s)</source>
        <translation>
            <numerusform>%1: лист ведущего темы %2, %n страница</numerusform>
            <numerusform>%1: лист ведущего темы %2, %n страницы</numerusform>
            <numerusform>%1: лист ведущего темы %2, %n страниц</numerusform>
        </translation>
    </message>
    <message>
        <source>Board of the theme</source>
        <translation>Табло темы</translation>
    </message>
    <message>
        <source>The board as New game shows it; press a value to see its question and answer</source>
        <translation>Табло, каким его покажет «Новая игра»; нажмите стоимость, чтобы увидеть вопрос и ответ</translation>
    </message>
    <message>
        <source>No theme is chosen.</source>
        <translation>Тема не выбрана.</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>без стоимости</translation>
    </message>
    <message>
        <source>This theme&apos;s board is empty: New game would show no value.</source>
        <translation>Табло этой темы пусто: «Новая игра» не покажет ни одной стоимости.</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>не удаётся создать папку %1</translation>
    </message>
    <message>
        <source>cannot write in %1</source>
        <translation>не удаётся записать в %1</translation>
    </message>
    <message>
        <source>cannot make %1: %2</source>
        <translation>не удаётся создать %1: %2</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>The text of the chosen value&apos;s question</source>
        <translation>Текст вопроса выбранной стоимости</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Ответ</translation>
    </message>
    <message>
        <source>The answer of the chosen value&apos;s question</source>
        <translation>Ответ на вопрос выбранной стоимости</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>What was done to the base, and what was refused</source>
        <translation>Что сделано с базой и в чём отказано</translation>
    </message>
    <message>
        <source>Find a theme by name</source>
        <translation>Найти тему по названию</translation>
    </message>
    <message>
        <source>Find a theme</source>
        <translation>Поиск темы</translation>
    </message>
    <message>
        <source>Shows only the themes whose name holds what is typed here</source>
        <translation>Показывает только темы, в названии которых есть набранное здесь</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>Themes</source>
        <translation>Темы</translation>
    </message>
    <message>
        <source>Every theme of the base; New game plays the one marked with a star</source>
        <translation>Все темы базы; «Новая игра» играет отмеченную звёздочкой</translation>
    </message>
    <message>
        <source>Chosen value</source>
        <translation>Выбранная стоимость</translation>
    </message>
    <message>
        <source>&amp;Play this theme</source>
        <translation>&amp;Играть эту тему</translation>
    </message>
    <message>
        <source>Makes the chosen theme the one New game plays (key 1)</source>
        <translation>Делает выбранную тему той, что играет «Новая игра» (ключ 1)</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>Пере&amp;именовать</translation>
    </message>
    <message>
        <source>Edits the chosen theme&apos;s name in the table</source>
        <translation>Изменяет название выбранной темы прямо в таблице</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Removes the selected themes with their categories and questions, after asking</source>
        <translation>Удаляет выделенные темы с их категориями и вопросами, спросив сначала</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Экспорт...</translation>
    </message>
    <message>
        <source>Writes the chosen theme as a quiz package or a spreadsheet file</source>
        <translation>Записывает выбранную тему пакетом вопросов или файлом таблицы</translation>
    </message>
    <message>
        <source>Host&apos;s &amp;sheet...</source>
        <translation>&amp;Лист ведущего...</translation>
    </message>
    <message>
        <source>Writes the host&apos;s sheet of the chosen theme as a PDF: each value with its question and answer</source>
        <translation>Записывает лист ведущего выбранной темы в PDF: каждая стоимость с вопросом и ответом</translation>
    </message>
    <message>
        <source>&amp;Check the base</source>
        <translation>&amp;Проверить базу</translation>
    </message>
    <message>
        <source>Tells whether the game can play the base, in the pane of messages</source>
        <translation>Сообщает в панели сообщений, может ли игра играть эту базу</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>Reads the themes again, as another program may have changed them</source>
        <translation>Читает темы заново: их могла изменить другая программа</translation>
    </message>
    <message>
        <source>Fi&amp;nd</source>
        <translation>&amp;Поиск</translation>
    </message>
    <message>
        <source>Moves to the box that finds a theme by name</source>
        <translation>Переходит к полю поиска темы по названию</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>Closes the window</source>
        <translation>Закрывает окно</translation>
    </message>
    <message>
        <source>&amp;Base</source>
        <translation>&amp;База</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Тема</translation>
    </message>
    <message>
        <source>&amp;Question:</source>
        <translation>&amp;Вопрос:</translation>
    </message>
    <message>
        <source>&amp;Answer:</source>
        <translation>&amp;Ответ:</translation>
    </message>
    <message>
        <source>Messages:</source>
        <translation>Сообщения:</translation>
    </message>
    <message>
        <source>Only a theme has a name to change: these are categories a deleted theme left</source>
        <translation>Название есть только у темы, а это категории, оставшиеся от удалённой темы</translation>
    </message>
    <message>
        <source>Export the theme</source>
        <translation>Экспорт темы</translation>
    </message>
    <message>
        <source>The host&apos;s sheet</source>
        <translation>Лист ведущего</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Zorvenga themes</source>
        <translation>Темы Зорвенги</translation>
    </message>
    <message>
        <source>The themes of a base of Zorvenga: the one New game plays, import, export, the host&apos;s sheet.
Without BASE, the base the game plays: base.mdb of this folder when there is one, otherwise
your own (made from the sample content the first time).</source>
        <translation>Темы базы Зорвенги: какую играет «Новая игра», импорт, экспорт, лист ведущего.
Без БАЗЫ открывается база, которую играет игра: base.mdb этой папки, если он есть, иначе
ваша собственная (в первый раз она создаётся из образца).</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is set</source>
        <translation>не задано ни XDG_DATA_HOME, ни HOME</translation>
    </message>
    <message>
        <source>stopped on request: nothing was written</source>
        <translation>остановлено по просьбе: ничего не записано</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2, %n theme(s)</source>
        <translation>
            <numerusform>%1: %2, %n тема</numerusform>
            <numerusform>%1: %2, %n темы</numerusform>
            <numerusform>%1: %2, %n тем</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n categor(y|ies)</source>
        <translation>
            <numerusform>, %n категория</numerusform>
            <numerusform>, %n категории</numerusform>
            <numerusform>, %n категорий</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n question(s)</source>
        <translation>
            <numerusform>, %n вопрос</numerusform>
            <numerusform>, %n вопроса</numerusform>
            <numerusform>, %n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>И&amp;мпорт...</translation>
    </message>
    <message>
        <source>Adds the themes of quiz packages, spreadsheets, Access bases and question archive files to the base</source>
        <translation>Добавляет в базу темы пакетов вопросов, таблиц, баз Access и файлов архива вопросов</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>How much of the files the import has read</source>
        <translation>Какую часть файлов импорт уже прочитал</translation>
    </message>
    <message>
        <source>Cancel the import</source>
        <translation>Отменить импорт</translation>
    </message>
    <message>
        <source>Stops the import: the base stays as it was (Escape)</source>
        <translation>Останавливает импорт: база остаётся как была (Escape)</translation>
    </message>
    <message>
        <source>Importing:</source>
        <translation>Импорт:</translation>
    </message>
    <message>
        <source>Everything import reads (%1)</source>
        <translation>Всё, что читает импорт (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Import into the base</source>
        <translation>Импорт в базу</translation>
    </message>
    <message>
        <source>An import is running: wait for it to end, or cancel it</source>
        <translation>Идёт импорт: дождитесь его конца или отмените его</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>Импорт %1...</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Чтение %1...</translation>
    </message>
    <message>
        <source>Import cancelled: the base is as it was.</source>
        <translation>Импорт отменён: база осталась как была.</translation>
    </message>
    <message>
        <source>Reading cancelled: nothing was imported.</source>
        <translation>Чтение отменено: ничего не импортировано.</translation>
    </message>
    <message>
        <source>Import these files into %1?</source>
        <translation>Импортировать эти файлы в %1?</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Ничего не импортировано.</translation>
    </message>
    <message>
        <source>Shows what the files SOURCE... hold and, when you agree, imports them into your own base (as a file manager opens them with this window).</source>
        <translation>Показывает, что содержат файлы ИСТОЧНИК..., и с вашего согласия импортирует их в вашу собственную базу (так их открывает с этим окном файловый менеджер).</translation>
    </message>
    <message>
        <source>The base to open (with --import: the files to import).</source>
        <translation>База, которую открыть (с --import: файлы для импорта).</translation>
    </message>
</context>
</TS>
