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
        <source>Read the sheet NAME of each workbook (.xlsx, .ods, .xls) instead of its first.</source>
        <translation>Читать лист NAME каждой книги (.xlsx, .ods, .xls) вместо первого.</translation>
    </message>
    <message>
        <source>the first line must name the columns, and it names none: theme, category, value, question, answer and optional enabled (or тема, категория, стоимость, вопрос, ответ, включен)</source>
        <translation>первая строка должна называть столбцы, а в ней нет ни одного: тема, категория, стоимость, вопрос, ответ и необязательный включен (или theme, category, value, question, answer, enabled)</translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot;: the columns are theme, category, value, question, answer and enabled (or тема, категория, стоимость, вопрос, ответ, включен)</source>
        <translation>неизвестный столбец «%1»: столбцы — тема, категория, стоимость, вопрос, ответ и включен (или theme, category, value, question, answer, enabled)</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; appears twice</source>
        <translation>столбец «%1» указан дважды</translation>
    </message>
    <message>
        <source>the header lacks the column &quot;%1&quot;</source>
        <translation>в заголовке нет столбца «%1»</translation>
    </message>
    <message>
        <source>field %1 has no column in the header, which has %2</source>
        <translation>для поля %1 нет столбца в заголовке, в нём их %2</translation>
    </message>
    <message>
        <source>the %1 &quot;%2&quot; is not a whole number</source>
        <translation>%1 «%2» — не целое число</translation>
    </message>
    <message>
        <source>the theme is empty</source>
        <translation>тема пуста</translation>
    </message>
    <message>
        <source>the category is empty</source>
        <translation>категория пуста</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; is not a whole number</source>
        <translation>стоимость «%1» — не целое число</translation>
    </message>
    <message>
        <source>enabled is &quot;%1&quot;, neither 1 nor 0</source>
        <translation>включен — «%1», ни 1, ни 0</translation>
    </message>
    <message>
        <source>an OpenDocument spreadsheet (.ods)</source>
        <translation>таблица OpenDocument (.ods)</translation>
    </message>
    <message>
        <source>an OpenDocument spreadsheet (.ods, LibreOffice Calc): read as a workbook
  is</source>
        <translation>таблица OpenDocument (.ods, LibreOffice Calc): читается, как книга
  Excel</translation>
    </message>
    <message>
        <source>not an OpenDocument spreadsheet: not a ZIP archive of one</source>
        <translation>не таблица OpenDocument: не архив ZIP такой таблицы</translation>
    </message>
    <message>
        <source>an OpenDocument spreadsheet (likewise)</source>
        <translation>таблица OpenDocument (так же)</translation>
    </message>
    <message>
        <source>a text longer than %1 characters</source>
        <translation>текст длиннее %1 знаков</translation>
    </message>
    <message>
        <source>the workbook has no sheet</source>
        <translation>в книге нет ни одного листа</translation>
    </message>
    <message>
        <source>%1: no sheet &quot;%2&quot;: the workbook has %3</source>
        <translation>%1: нет листа «%2»: в книге есть %3</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Вопросы</translation>
    </message>
    <message>
        <source>%1: the text holds the character U+%2, which an OpenDocument file cannot hold: export to .xlsx or .csv</source>
        <translation>%1: в тексте знак U+%2, который файл OpenDocument хранить не может: экспортируйте в .xlsx или .csv</translation>
    </message>
    <message>
        <source>%1, row %2</source>
        <translation>%1, строка %2</translation>
    </message>
    <message>
        <source>the sheet goes past row %1, the last a spreadsheet has</source>
        <translation>лист идёт дальше строки %1, последней в электронной таблице</translation>
    </message>
    <message>
        <source>the row goes past column %1, the last a spreadsheet has</source>
        <translation>строка идёт дальше столбца %1, последнего в электронной таблице</translation>
    </message>
    <message>
        <source>the cell holds a date or a time (%1): the columns take text and whole numbers, so format the cell as text</source>
        <translation>в ячейке дата или время (%1): столбцы принимают текст и целые числа, задайте ячейке текстовый формат</translation>
    </message>
    <message>
        <source>the cell holds the error %1</source>
        <translation>в ячейке ошибка %1</translation>
    </message>
    <message>
        <source>the sheet is empty: it needs a header of theme, category, value, question and answer</source>
        <translation>лист пуст: нужен заголовок из столбцов тема, категория, стоимость, вопрос и ответ</translation>
    </message>
    <message>
        <source>no question to import: below its header the sheet holds only blank rows</source>
        <translation>нечего импортировать: под заголовком на листе только пустые строки</translation>
    </message>
    <message>
        <source>cannot make a temporary file in %1: %2</source>
        <translation>не удаётся создать временный файл в %1: %2</translation>
    </message>
    <message>
        <source>cannot write a temporary file: %1</source>
        <translation>не удаётся записать временный файл: %1</translation>
    </message>
    <message>
        <source>cannot read back a temporary file: %1</source>
        <translation>не удаётся прочитать временный файл: %1</translation>
    </message>
    <message>
        <source>holds more than the %1 bytes the archive&apos;s directory gives it</source>
        <translation>содержит больше %1 байт, указанных в оглавлении архива</translation>
    </message>
    <message>
        <source>%1: not a readable workbook: %2</source>
        <translation>%1: книгу не удаётся прочитать: %2</translation>
    </message>
    <message>
        <source>the workbook lacks this part</source>
        <translation>в книге нет этой части</translation>
    </message>
    <message>
        <source>unpacks to %1 bytes, more than the %2 such a part may have</source>
        <translation>распаковывается в %1 байт, больше допустимых для такой части %2</translation>
    </message>
    <message>
        <source>unpacks to %1 bytes, more than the %2 GB a part of a workbook may have</source>
        <translation>распаковывается в %1 байт, больше допустимых для части книги %2 ГБ</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>строка %1, позиция %2: %3</translation>
    </message>
    <message>
        <source>the part declares a document type, which a workbook&apos;s parts never do</source>
        <translation>часть объявляет тип документа, чего части книги никогда не делают</translation>
    </message>
    <message>
        <source>an Excel workbook (.xlsx)</source>
        <translation>книга Excel (.xlsx)</translation>
    </message>
    <message>
        <source>an Excel workbook (.xlsx, also from LibreOffice or an online spreadsheet):
  its first sheet (--sheet NAME picks another) read as a CSV file is,
  cells as the spreadsheet shows them; a date is refused with its cell</source>
        <translation>книга Excel (.xlsx, также из LibreOffice или онлайн-таблиц): её первый
  лист (--sheet NAME выбирает другой) читается, как файл CSV, ячейки — как
  их показывает таблица; дата отклоняется с указанием ячейки</translation>
    </message>
    <message>
        <source>not an Excel workbook: not a ZIP archive of one</source>
        <translation>не книга Excel: не архив ZIP такой книги</translation>
    </message>
    <message>
        <source>an Excel workbook (the CSV&apos;s columns, the header frozen)</source>
        <translation>книга Excel (столбцы как в CSV, строка заголовка закреплена)</translation>
    </message>
    <message>
        <source>%1: the sheet &quot;%2&quot; has no part in the archive</source>
        <translation>%1: для листа «%2» в архиве нет части</translation>
    </message>
    <message>
        <source>the cell names shared string %1, and the workbook has %2</source>
        <translation>ячейка ссылается на общую строку %1, а в книге их %2</translation>
    </message>
    <message>
        <source>row %1 comes after row %2</source>
        <translation>строка %1 идёт после строки %2</translation>
    </message>
</context>
</TS>
