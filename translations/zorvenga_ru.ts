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
        <source>%1: --sheet picks a sheet of a workbook (.xlsx, .ods, .xls), and this is %2</source>
        <translation>%1: --sheet выбирает лист книги (.xlsx, .ods, .xls), а это %2</translation>
    </message>
    <message>
        <source>%1: not a workbook: not a ZIP archive</source>
        <translation>%1: не книга электронной таблицы: не архив ZIP</translation>
    </message>
    <message>
        <source>%1: not an Excel 97-2003 workbook: it lacks the header of one</source>
        <translation>%1: не книга Excel 97-2003: у файла нет её заголовка</translation>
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
    <message>
        <source>Questions</source>
        <translation>Вопросы</translation>
    </message>
    <message>
        <source>%1: the text holds the character U+%2, which an OpenDocument file cannot hold: export to .xlsx or .csv</source>
        <translation>%1: в тексте знак U+%2, который файл OpenDocument хранить не может: экспортируйте в .xlsx или .csv</translation>
    </message>
</context>
</TS>
