<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>sqlite</name>
    <message>
        <source>file is not a database</source>
        <translation>файл — не база данных</translation>
    </message>
    <message>
        <source>database is locked</source>
        <translation>база занята другой программой</translation>
    </message>
    <message>
        <source>database table is locked</source>
        <translation>таблица базы занята</translation>
    </message>
    <message>
        <source>attempt to write a readonly database</source>
        <translation>попытка записи в базу только для чтения</translation>
    </message>
    <message>
        <source>disk I/O error</source>
        <translation>ошибка ввода-вывода диска</translation>
    </message>
    <message>
        <source>database disk image is malformed</source>
        <translation>файл базы повреждён</translation>
    </message>
    <message>
        <source>database or disk is full</source>
        <translation>база или диск заполнены</translation>
    </message>
    <message>
        <source>unable to open database file</source>
        <translation>не удаётся открыть файл базы</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>не хватает памяти</translation>
    </message>
    <message>
        <source>access permission denied</source>
        <translation>доступ запрещён</translation>
    </message>
    <message>
        <source>constraint failed</source>
        <translation>нарушено ограничение базы</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>прервано</translation>
    </message>
</context>
<context>
    <name>zorvenga</name>
    <message>
        <source>make a new base (sample content, or --empty)</source>
        <translation>создать новую базу (с примером или пустую: --empty)</translation>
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
        <source>FILE</source>
        <translation>ФАЙЛ</translation>
    </message>
    <message>
        <source>Tells whether the game can play the base FILE: the file&apos;s integrity,
the tables and columns the game and the editor need, categories and
questions that point nowhere, questions without text, value or answer,
and the board of theme 1 (at most 7 rows of 6 values).
Exits with 1 when the game could not play theme 1.</source>
        <translation>Проверяет, может ли игра играть базу ФАЙЛ: целость файла, таблицы и
столбцы, нужные игре и редактору, категории и вопросы, которые ни на что
не указывают, вопросы без текста, стоимости или ответа, и доску темы 1
(не больше 7 рядов по 6 стоимостей).
Завершается с кодом 1, когда игра не смогла бы играть тему 1.</translation>
    </message>
    <message>
        <source>%1: not exported: %2 that no theme has under key %3 (a deleted theme left them)</source>
        <translation>%1: не выгружено: %2 с ключом %3, которого нет ни у одной темы (их оставила удалённая тема)</translation>
    </message>
    <message>
        <source>FILE OUT [--theme N]</source>
        <translation>ФАЙЛ ВЫХОД [--theme N]</translation>
    </message>
    <message>
        <source>Export only the theme whose key is N (New game plays theme 1).</source>
        <translation>Выгрузить только тему с ключом N («Новая игра» играет тему 1).</translation>
    </message>
    <message>
        <source>%1: imported %2 in %3 and %4</source>
        <translation>%1: импортировано %2 в %3 и %4</translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <comment>imported</comment>
        <translation>
            <numerusform>%n вопрос</numerusform>
            <numerusform>%n вопроса</numerusform>
            <numerusform>%n вопросов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n theme(s)</source>
        <comment>in</comment>
        <translation>
            <numerusform>%n теме</numerusform>
            <numerusform>%n темах</numerusform>
            <numerusform>%n темах</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>in</comment>
        <translation>
            <numerusform>%n категории</numerusform>
            <numerusform>%n категориях</numerusform>
            <numerusform>%n категориях</numerusform>
        </translation>
    </message>
    <message>
        <source>; none kept off the board</source>
        <translation>; вне доски ни одного</translation>
    </message>
    <message>
        <source>nothing the game can show: a picture, a sound or a video alone</source>
        <translation>ничего, что игра может показать: только картинка, звук или видео</translation>
    </message>
    <message>
        <source>no question text</source>
        <translation>без текста вопроса</translation>
    </message>
    <message>
        <source>turned off in the source</source>
        <translation>выключены в источнике</translation>
    </message>
    <message numerus="yes">
        <source>; %n kept off the board (%1)</source>
        <translation>
            <numerusform>; %n вне доски (%1)</numerusform>
            <numerusform>; %n вне доски (%1)</numerusform>
            <numerusform>; %n вне доски (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>none of the %1 sources holds a theme of the board game: nothing to import</source>
        <translation>ни в одном из %1 источников нет темы для игры на доске: импортировать нечего</translation>
    </message>
    <message>
        <source>Adds the content of each SOURCE to the base FILE as new themes, categories
and questions, all in one transaction: on any error FILE is left as it was.

A SOURCE is told by its content, not its name:
</source>
        <translation>Добавляет содержимое каждого ИСТОЧНИКА в базу ФАЙЛ как новые темы,
категории и вопросы, всё в одной транзакции: при любой ошибке ФАЙЛ
остаётся таким, каким был.

ИСТОЧНИК узнаётся по содержимому, а не по имени:
</translation>
    </message>
    <message>
        <source>Give the first imported theme the key N, from 1 to 2147483647 (New game plays theme 1); a theme holding N moves to a free key.</source>
        <translation>Дать первой импортированной теме ключ N, от 1 до 2147483647 («Новая игра» играет тему 1); тема с ключом N переходит на свободный ключ.</translation>
    </message>
    <message>
        <source>Import only round K (from 1) of each quiz package, tour K of each question archive file.</source>
        <translation>Импортировать только раунд K (с 1) каждого пакета вопросов и тур K каждого файла архива вопросов.</translation>
    </message>
    <message>
        <source>Make FILE, with the game&apos;s tables, when it does not exist.</source>
        <translation>Создать ФАЙЛ с таблицами игры, если его нет.</translation>
    </message>
    <message>
        <source>--as-theme takes a key from 1 to %1, not %2</source>
        <translation>--as-theme принимает ключ от 1 до %1, а не %2</translation>
    </message>
    <message>
        <source>--as-theme gives new themes a key, --replace-theme puts one in the place of a theme: not both</source>
        <translation>--as-theme даёт новым темам ключ, --replace-theme ставит тему на место другой: не оба сразу</translation>
    </message>
    <message>
        <source>--round takes a round&apos;s number from 1, not %1</source>
        <translation>--round принимает номер раунда от 1, а не %1</translation>
    </message>
    <message>
        <source>%1: no such file (--create makes a new base)</source>
        <translation>%1: нет такого файла (--create создаёт новую базу)</translation>
    </message>
    <message>
        <source>%1: skipped %2 of %3 sources: they hold no theme of the board game</source>
        <translation>%1: пропущено источников: %2 из %3 — в них нет темы для игры на доске</translation>
    </message>
    <message>
        <source>FILE [--empty]</source>
        <translation>ФАЙЛ [--empty]</translation>
    </message>
    <message>
        <source>Makes a new base at FILE with the game&apos;s tables and the sample content, or no content with --empty.
An existing FILE is never replaced.</source>
        <translation>Создаёт новую базу ФАЙЛ с таблицами игры и примером содержимого, а с --empty — без содержимого.
Существующий ФАЙЛ никогда не заменяется.</translation>
    </message>
    <message>
        <source>Make the tables only.</source>
        <translation>Создать только таблицы.</translation>
    </message>
    <message>
        <source>FILE N</source>
        <translation>ФАЙЛ N</translation>
    </message>
    <message>
        <source>Makes theme N the one New game plays: keys 1 and N change places, each
with its categories, in one transaction. &apos;zorvenga-base themes FILE&apos;
lists the keys.</source>
        <translation>Делает тему N той, которую играет «Новая игра»: ключи 1 и N меняются
местами, каждый со своими категориями, в одной транзакции.
«zorvenga-base themes ФАЙЛ» перечисляет ключи.</translation>
    </message>
    <message>
        <source>%1: %2 already is the theme New game plays</source>
        <translation>%1: %2 — уже та тема, которую играет «Новая игра»</translation>
    </message>
    <message>
        <source>theme &quot;%1&quot; now has key %2</source>
        <translation>у темы «%1» теперь ключ %2</translation>
    </message>
    <message numerus="yes">
        <source>the %n categor(y|ies) that no theme had under key %1 now (has|have) key %2</source>
        <translation>
            <numerusform>у %n категории, чьего ключа %1 не было ни у одной темы, теперь ключ %2</numerusform>
            <numerusform>у %n категорий, чьего ключа %1 не было ни у одной темы, теперь ключ %2</numerusform>
            <numerusform>у %n категорий, чьего ключа %1 не было ни у одной темы, теперь ключ %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2, the theme New game plays; </source>
        <translation>%1: %2 — эту тему играет «Новая игра»; </translation>
    </message>
    <message>
        <source>no theme had key 1</source>
        <translation>ключа 1 не было ни у одной темы</translation>
    </message>
    <message>
        <source>FILE N...</source>
        <translation>ФАЙЛ N...</translation>
    </message>
    <message>
        <source>Removes the themes N... with their categories and questions, all in one
transaction: when one of them is not there, nothing is removed. A key
that only categories refer to (a deleted theme left them) removes those.
Without theme 1, New game finds nothing until a theme gets key 1
(&apos;zorvenga-base play FILE N&apos;).</source>
        <translation>Удаляет темы N... с их категориями и вопросами, всё в одной транзакции:
если какой-то из них нет, не удаляется ничего. Ключ, на который указывают
только категории (их оставила удалённая тема), удаляет эти категории.
Без темы 1 «Новая игра» ничего не находит, пока какая-нибудь тема не
получит ключ 1 («zorvenga-base play ФАЙЛ N»).</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>with</comment>
        <translation>%1 и %2</translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>with</comment>
        <translation>
            <numerusform>%n категорией</numerusform>
            <numerusform>%n категориями</numerusform>
            <numerusform>%n категориями</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <comment>with</comment>
        <translation>
            <numerusform>%n вопросом</numerusform>
            <numerusform>%n вопросами</numerusform>
            <numerusform>%n вопросами</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: removed theme %2 &quot;%3&quot; with %4</source>
        <translation>%1: удалена тема %2 «%3» с %4</translation>
    </message>
    <message>
        <source>%1: removed %2 that no theme had under key %3</source>
        <translation>%1: удалено: %2 с ключом %3, которого не было ни у одной темы</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>removed</comment>
        <translation>%1 и %2</translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>removed</comment>
        <translation>
            <numerusform>%n категория</numerusform>
            <numerusform>%n категории</numerusform>
            <numerusform>%n категорий</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <comment>removed</comment>
        <translation>
            <numerusform>%n вопрос</numerusform>
            <numerusform>%n вопроса</numerusform>
            <numerusform>%n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: New game will find nothing until a theme gets key 1 (&apos;zorvenga-base play %1 N&apos;)</source>
        <translation>%1: «Новая игра» ничего не найдёт, пока какая-нибудь тема не получит ключ 1 («zorvenga-base play %1 N»)</translation>
    </message>
    <message>
        <source>FILE N NAME</source>
        <translation>ФАЙЛ N ИМЯ</translation>
    </message>
    <message>
        <source>Gives theme N the name NAME, cut to the size of the name&apos;s column (50
characters in the game&apos;s base), and says when it was cut.</source>
        <translation>Даёт теме N имя ИМЯ, укороченное до размера столбца имени (50 символов
в базе игры), и говорит, если его пришлось укоротить.</translation>
    </message>
    <message>
        <source>%1: theme %2 is now named &quot;%3&quot;</source>
        <translation>%1: тема %2 теперь называется «%3»</translation>
    </message>
    <message>
        <source> (cut to the column&apos;s %1 characters)</source>
        <translation> (укорочено до %1 символов столбца)</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: нет такого файла</translation>
    </message>
    <message>
        <source>%1: theme %2 &quot;%3&quot; replaced: %4, %5 added, %6 removed, %7 left as they were</source>
        <translation>%1: тема %2 «%3» заменена: %4, добавлено: %5, удалено: %6, осталось как было: %7</translation>
    </message>
    <message numerus="yes">
        <source>%n question(s) changed</source>
        <translation>
            <numerusform>изменён %n вопрос</numerusform>
            <numerusform>изменено %n вопроса</numerusform>
            <numerusform>изменено %n вопросов</numerusform>
        </translation>
    </message>
    <message>
        <source>; categories: %1 added, %2 removed</source>
        <translation>; категории: добавлено %1, удалено %2</translation>
    </message>
    <message>
        <source>; %1 kept off the board</source>
        <translation>; вне доски: %1</translation>
    </message>
    <message>
        <source>FILE OUT.pdf [--theme N]</source>
        <translation>ФАЙЛ ВЫХОД.pdf [--theme N]</translation>
    </message>
    <message>
        <source>Writes the host&apos;s sheet of a theme of the base FILE as a PDF: the
board&apos;s categories in board order, each value with its question and
its answer, on numbered A4 pages.</source>
        <translation>Записывает лист ведущего для темы базы ФАЙЛ в PDF: категории доски в её
порядке, каждая стоимость с вопросом и ответом, на пронумерованных
страницах A4.</translation>
    </message>
    <message>
        <source>The theme&apos;s key (default 1, the theme New game plays).</source>
        <translation>Ключ темы (по умолчанию 1 — тема, которую играет «Новая игра»).</translation>
    </message>
    <message>
        <source>%1: OUT must end in .pdf</source>
        <translation>%1: ВЫХОД должен оканчиваться на .pdf</translation>
    </message>
    <message>
        <source>writing the sheet</source>
        <translation>запись листа</translation>
    </message>
    <message>
        <source>Lists the themes of the base FILE in key order: each theme&apos;s key and name,
its categories and questions, the values its board offers (at most 7 rows
of 6) and whether New game could play it (the rule of check). New game
plays theme 1. A key that only categories refer to (a deleted theme left
them) is listed too. Columns are aligned on a terminal and separated by
tabs otherwise.</source>
        <translation>Перечисляет темы базы ФАЙЛ по порядку ключей: ключ и имя каждой темы, её
категории и вопросы, стоимости, которые предлагает её доска (не больше
7 рядов по 6), и может ли «Новая игра» её играть (правило check).
«Новая игра» играет тему 1. Ключ, на который указывают только категории
(их оставила удалённая тема), тоже в списке. В терминале столбцы
выровнены, иначе разделены табуляцией.</translation>
    </message>
    <message>
        <source>key</source>
        <comment>column</comment>
        <translation>ключ</translation>
    </message>
    <message>
        <source>name</source>
        <comment>column</comment>
        <translation>имя</translation>
    </message>
    <message>
        <source>categories</source>
        <comment>column</comment>
        <translation>категорий</translation>
    </message>
    <message>
        <source>questions</source>
        <comment>column</comment>
        <translation>вопросов</translation>
    </message>
    <message>
        <source>on board</source>
        <comment>column</comment>
        <translation>на доске</translation>
    </message>
    <message>
        <source>playable</source>
        <comment>column</comment>
        <translation>играбельна</translation>
    </message>
    <message>
        <source>note</source>
        <comment>column</comment>
        <translation>примечание</translation>
    </message>
    <message>
        <source>New game plays it</source>
        <translation>её играет «Новая игра»</translation>
    </message>
    <message>
        <source>no theme row: categories a deleted theme left</source>
        <translation>нет строки темы: категории, оставленные удалённой темой</translation>
    </message>
    <message>
        <source>yes</source>
        <comment>playable</comment>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <comment>playable</comment>
        <translation>нет</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Показать эту справку.</translation>
    </message>
    <message>
        <source>missing arguments</source>
        <translation>не хватает аргументов</translation>
    </message>
    <message>
        <source>too many arguments</source>
        <translation>слишком много аргументов</translation>
    </message>
    <message>
        <source>--%1 takes a whole number, not &apos;%2&apos;</source>
        <translation>--%1 принимает целое число, а не «%2»</translation>
    </message>
    <message>
        <source>usage: zorvenga-base %1 %2</source>
        <translation>использование: zorvenga-base %1 %2</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>параметры:</translation>
    </message>
    <message>
        <source>a theme&apos;s key is a whole number, not &apos;%1&apos;</source>
        <translation>ключ темы — целое число, а не «%1»</translation>
    </message>
    <message>
        <source>%1:%2: a line of %3 characters, and the archive&apos;s lines hold some 72: not a question file</source>
        <translation>%1:%2: строка из %3 символов, а строки архива — около 72: это не файл вопросов</translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <translation>
            <numerusform>%n вопрос</numerusform>
            <numerusform>%n вопроса</numerusform>
            <numerusform>%n вопросов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n answer(s)</source>
        <translation>
            <numerusform>%n ответ</numerusform>
            <numerusform>%n ответа</numerusform>
            <numerusform>%n ответов</numerusform>
        </translation>
    </message>
    <message>
        <source>%1:%2: a line of %3 bytes, and the archive&apos;s lines hold some 72 characters: not a question file</source>
        <translation>%1:%2: строка из %3 байт, а строки архива — около 72 символов: это не файл вопросов</translation>
    </message>
    <message>
        <source>the theme &quot;%1&quot; has %2 questions, valued up to %3</source>
        <translation>в теме «%1» вопросов: %2, стоимости до %3</translation>
    </message>
    <message>
        <source>the theme &quot;%1&quot; has no answers</source>
        <translation>в теме «%1» нет ответов</translation>
    </message>
    <message>
        <source>the answers to the theme &quot;%1&quot; are not numbered: each of its questions has them all</source>
        <translation>ответы темы «%1» не пронумерованы: у каждого её вопроса все ответы</translation>
    </message>
    <message>
        <source>the theme &quot;%1&quot; has %2 and %3: matched in order</source>
        <translation>в теме «%1» %2 и %3: сопоставлены по порядку</translation>
    </message>
    <message>
        <source>%1: there is no tour %2: the file has %3</source>
        <translation>%1: нет тура %2: туров в файле: %3</translation>
    </message>
    <message>
        <source>tour %1 &quot;%2&quot; holds no theme of the board game</source>
        <translation>в туре %1 «%2» нет темы для игры на доске</translation>
    </message>
    <message>
        <source>holds no questions</source>
        <translation>не содержит вопросов</translation>
    </message>
    <message>
        <source>holds no theme of the board game: its questions are of another game (no Вид: Я)</source>
        <translation>не содержит темы для игры на доске: его вопросы для другой игры (нет «Вид: Я»)</translation>
    </message>
    <message>
        <source>holds no theme of the board game: none of its questions has numbered items</source>
        <translation>не содержит темы для игры на доске: ни в одном вопросе нет пронумерованных пунктов</translation>
    </message>
    <message>
        <source>an empty question: nothing imported</source>
        <translation>пустой вопрос: ничего не импортировано</translation>
    </message>
    <message>
        <source>a question without numbered items: imported as the category &quot;%1&quot; of one question</source>
        <translation>вопрос без пронумерованных пунктов: импортирован как категория «%1» из одного вопроса</translation>
    </message>
    <message>
        <source>tour %1%2: %3 of another game (Вид: %4) not imported</source>
        <translation>тур %1%2: %3 для другой игры (Вид: %4) не импортировано</translation>
    </message>
    <message>
        <source>%1: holds no theme of the board game: its questions are of another game (no Вид: Я)</source>
        <translation>%1: не содержит темы для игры на доске: его вопросы для другой игры (нет «Вид: Я»)</translation>
    </message>
    <message>
        <source>result: the game can play theme 1</source>
        <translation>итог: игра может играть тему 1</translation>
    </message>
    <message>
        <source>result: the game cannot play theme 1</source>
        <translation>итог: игра не может играть тему 1</translation>
    </message>
    <message>
        <source>integrity: ok</source>
        <translation>целость: ok</translation>
    </message>
    <message>
        <source>integrity: %1</source>
        <translation>целость: %1</translation>
    </message>
    <message>
        <source>integrity: and %1 more</source>
        <translation>целость: и ещё %1</translation>
    </message>
    <message>
        <source>table %1: missing</source>
        <translation>таблица %1: отсутствует</translation>
    </message>
    <message>
        <source>table %1: %2</source>
        <translation>таблица %1: %2</translation>
    </message>
    <message>
        <source>game: %1</source>
        <translation>игра: %1</translation>
    </message>
    <message>
        <source>editor: %1: %2</source>
        <translation>редактор: %1: %2</translation>
    </message>
    <message>
        <source>categories with no theme: %1</source>
        <translation>категории без темы: %1</translation>
    </message>
    <message>
        <source>questions in categories with no theme: %1</source>
        <translation>вопросы в категориях без темы: %1</translation>
    </message>
    <message>
        <source>questions with no category: %1</source>
        <translation>вопросы без категории: %1</translation>
    </message>
    <message>
        <source>questions without text: %1</source>
        <translation>вопросы без текста: %1</translation>
    </message>
    <message>
        <source>questions without value: %1</source>
        <translation>вопросы без стоимости: %1</translation>
    </message>
    <message>
        <source>questions without answer: %1</source>
        <translation>вопросы без ответа: %1</translation>
    </message>
    <message>
        <source>references: %1</source>
        <translation>ссылки: %1</translation>
    </message>
    <message>
        <source>board of theme 1: not built</source>
        <translation>доска темы 1: не построена</translation>
    </message>
    <message>
        <source>row %1: %2: %3</source>
        <translation>ряд %1: %2: %3</translation>
    </message>
    <message>
        <source>beyond the board: row %1 &apos;%2&apos;, values after the %3th: %4</source>
        <translation>за доской: ряд %1 «%2», стоимости после %3-й: %4</translation>
    </message>
    <message>
        <source>beyond the board: categories after row %1: %2</source>
        <translation>за доской: категории после ряда %1: %2</translation>
    </message>
    <message>
        <source>board of theme 1: %1, %2</source>
        <translation>доска темы 1: %1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n ряд</numerusform>
            <numerusform>%n ряда</numerusform>
            <numerusform>%n рядов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n value(s)</source>
        <translation>
            <numerusform>%n стоимость</numerusform>
            <numerusform>%n стоимости</numerusform>
            <numerusform>%n стоимостей</numerusform>
        </translation>
    </message>
    <message>
        <source>board of theme 1: no theme has key 1; New game plays categories that a deleted theme left</source>
        <translation>доска темы 1: ни у одной темы нет ключа 1; «Новая игра» играет категории, оставленные удалённой темой</translation>
    </message>
    <message>
        <source>board of theme 1: no value to press, so no game can end</source>
        <translation>доска темы 1: нет стоимости, которую можно нажать, поэтому никакая игра не сможет закончиться</translation>
    </message>
    <message>
        <source>board of theme 1: %1</source>
        <translation>доска темы 1: %1</translation>
    </message>
    <message>
        <source>file: %1</source>
        <translation>файл: %1</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>Поле «%1» не найдено</translation>
    </message>
    <message>
        <source>no theme %1</source>
        <translation>нет темы %1</translation>
    </message>
    <message>
        <source>question %1</source>
        <translation>вопрос %1</translation>
    </message>
    <message>
        <source>no such table: %1</source>
        <translation>нет такой таблицы: %1</translation>
    </message>
    <message>
        <source>key %1 is held by %2 that no theme has (a deleted theme left them)%3: remove them with &apos;zorvenga-base remove FILE %1&apos;, or choose another key</source>
        <translation>ключ %1 занят: %2 без темы (их оставила удалённая тема)%3: удалите их командой «zorvenga-base remove ФАЙЛ %1» или выберите другой ключ</translation>
    </message>
    <message>
        <source>, which New game plays</source>
        <translation>, которые играет «Новая игра»</translation>
    </message>
    <message>
        <source>nothing to commit</source>
        <translation>нечего записывать</translation>
    </message>
    <message>
        <source>theme %1 &quot;%2&quot;</source>
        <translation>тема %1 «%2»</translation>
    </message>
    <message numerus="yes">
        <source>the %n categor(y|ies) that no theme has under key %1</source>
        <translation>
            <numerusform>%n категория с ключом %1, которого нет ни у одной темы</numerusform>
            <numerusform>%n категории с ключом %1, которого нет ни у одной темы</numerusform>
            <numerusform>%n категорий с ключом %1, которого нет ни у одной темы</numerusform>
        </translation>
    </message>
    <message>
        <source>no theme %1, only %2 that a deleted theme left: there is no name to change</source>
        <translation>нет темы %1, только %2, оставленные удалённой темой: переименовывать нечего</translation>
    </message>
    <message>
        <source>the question key %1 appears twice (%2 too)</source>
        <translation>ключ вопроса %1 встречается дважды (ещё и в %2)</translation>
    </message>
    <message>
        <source>the question key %1 is that of a question of %2, not of theme %3</source>
        <translation>ключ вопроса %1 принадлежит вопросу из: %2, а не из темы %3</translation>
    </message>
    <message>
        <source>theme %1</source>
        <translation>тема %1</translation>
    </message>
    <message>
        <source>the question key %1 is that of a question of no category</source>
        <translation>ключ вопроса %1 принадлежит вопросу без категории</translation>
    </message>
    <message>
        <source>the sources hold no theme to put in place of theme %1</source>
        <translation>в источниках нет темы, которую можно поставить на место темы %1</translation>
    </message>
    <message>
        <source>one theme can take the place of theme %1, and the sources make %2 (--round K picks one round of a quiz package)</source>
        <translation>на место темы %1 может встать одна тема, а источники дают их %2 (--round K выбирает один раунд пакета вопросов)</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <source>the file is in UTF-16 (or UTF-32), neither UTF-8 nor Windows-1251: save it as CSV in UTF-8</source>
        <translation>файл в UTF-16 (или UTF-32), а не в UTF-8 и не в Windows-1251: сохраните его как CSV в UTF-8</translation>
    </message>
    <message>
        <source>the file is in UTF-32, neither UTF-8 nor Windows-1251: save it as CSV in UTF-8</source>
        <translation>файл в UTF-32, а не в UTF-8 и не в Windows-1251: сохраните его как CSV в UTF-8</translation>
    </message>
    <message>
        <source>which the file&apos;s byte-order mark says it is</source>
        <translation>хотя метка порядка байтов файла говорит, что он в UTF-8</translation>
    </message>
    <message>
        <source>yet line %1 reads as UTF-8</source>
        <translation>хотя строка %1 читается как UTF-8</translation>
    </message>
    <message>
        <source>the byte %1 is not UTF-8, %2: correct the byte, or save the whole file again as CSV in UTF-8</source>
        <translation>байт %1 — не UTF-8, %2: исправьте этот байт или сохраните весь файл заново как CSV в UTF-8</translation>
    </message>
    <message>
        <source>the file is neither UTF-8 nor Windows-1251 (the byte 0x98 here is in neither): save it as CSV in UTF-8</source>
        <translation>файл ни в UTF-8, ни в Windows-1251 (байта 0x98 здесь нет ни в той, ни в другой): сохраните его как CSV в UTF-8</translation>
    </message>
    <message>
        <source>the file holds zero bytes, as UTF-16 does: it is neither UTF-8 nor Windows-1251: save it as CSV in UTF-8</source>
        <translation>в файле есть нулевые байты, как в UTF-16: он ни в UTF-8, ни в Windows-1251: сохраните его как CSV в UTF-8</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>поле в кавычках не закрыто</translation>
    </message>
    <message>
        <source>text after the closing quote of a field</source>
        <translation>текст после закрывающей кавычки поля</translation>
    </message>
    <message>
        <source>the file is empty: it needs a header of theme, category, value, question and answer</source>
        <translation>файл пуст: нужен заголовок из столбцов тема, категория, стоимость, вопрос и ответ</translation>
    </message>
    <message>
        <source>; the file is not UTF-8 and was read as Windows-1251</source>
        <translation>; файл не в UTF-8 и прочитан как Windows-1251</translation>
    </message>
    <message>
        <source>the first line must name the columns, and it names none: theme, category, value, question, answer and optional enabled (or тема, категория, стоимость, вопрос, ответ, включен)</source>
        <translation>первая строка должна называть столбцы, а она не называет ни одного: тема, категория, стоимость, вопрос, ответ и необязательный включен (или theme, category, value, question, answer, enabled)</translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot;: the columns are theme, category, value, question, answer and enabled (or тема, категория, стоимость, вопрос, ответ, включен)</source>
        <translation>неизвестный столбец «%1»: столбцы — тема, категория, стоимость, вопрос, ответ и включен (или theme, category, value, question, answer, enabled)</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; appears twice</source>
        <translation>столбец «%1» встречается дважды</translation>
    </message>
    <message>
        <source>the header lacks the column &quot;%1&quot;</source>
        <translation>в заголовке нет столбца «%1»</translation>
    </message>
    <message>
        <source>field %1 has no column in the header, which has %2</source>
        <translation>для поля %1 нет столбца в заголовке, в нём столбцов: %2</translation>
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
        <translation>включен — «%1», а не 1 и не 0</translation>
    </message>
    <message>
        <source>%1: no question to import: below its header the file holds only blank lines</source>
        <translation>%1: нет вопросов для импорта: под заголовком в файле только пустые строки</translation>
    </message>
    <message>
        <source>the theme key %1 is the theme &quot;%2&quot; on line %3, not &quot;%4&quot;</source>
        <translation>ключ темы %1 — это тема «%2» в строке %3, а не «%4»</translation>
    </message>
    <message>
        <source>the question key %1 is on line %2 too</source>
        <translation>ключ вопроса %1 есть и в строке %2</translation>
    </message>
    <message>
        <source>%1: not a quiz package: not a ZIP archive</source>
        <translation>%1: не пакет вопросов: не архив ZIP</translation>
    </message>
    <message>
        <source>cannot make a pipe: %1</source>
        <translation>не удаётся создать канал: %1</translation>
    </message>
    <message>
        <source>cannot start a process: %1</source>
        <translation>не удаётся запустить процесс: %1</translation>
    </message>
    <message>
        <source>%1; it said: %2</source>
        <translation>%1; библиотека сообщила: %2</translation>
    </message>
    <message>
        <source>wrote more than %1 bytes of messages</source>
        <translation>выдала больше %1 байт сообщений</translation>
    </message>
    <message>
        <source>did not finish within %1 s</source>
        <translation>не закончила за %1 с</translation>
    </message>
    <message>
        <source>needed more than %1 MB of memory</source>
        <translation>потребовала больше %1 МБ памяти</translation>
    </message>
    <message>
        <source>ended by signal %1 (%2)</source>
        <translation>завершилась по сигналу %1 (%2)</translation>
    </message>
    <message>
        <source>ended without an answer (exit code %1)</source>
        <translation>завершилась без ответа (код выхода %1)</translation>
    </message>
    <message>
        <source>%1: libmdb cannot read the table %2</source>
        <translation>%1: libmdb не может прочитать таблицу %2</translation>
    </message>
    <message>
        <source>%1: the table %2 claims %3 columns, and an Access table has at most %4</source>
        <translation>%1: таблица %2 заявляет %3 столбцов, а в таблице Access их не больше %4</translation>
    </message>
    <message>
        <source>%1: table %2, row %3: libmdb cannot read the value of %4</source>
        <translation>%1: таблица %2, строка %3: libmdb не может прочитать значение %4</translation>
    </message>
    <message>
        <source>%1: an Access ACE (.accdb) database, which libmdb cannot read: save it from Access as an Access 2002-2003 (.mdb) database first</source>
        <translation>%1: база Access ACE (.accdb), которую libmdb прочитать не может: сначала сохраните её в Access как базу Access 2002-2003 (.mdb)</translation>
    </message>
    <message>
        <source>%1: not an Access (Jet) database</source>
        <translation>%1: не база Access (Jet)</translation>
    </message>
    <message>
        <source>%1: libmdb cannot read this Jet database</source>
        <translation>%1: libmdb не может прочитать эту базу Jet</translation>
    </message>
    <message>
        <source>%1: libmdb cannot read the list of tables</source>
        <translation>%1: libmdb не может прочитать список таблиц</translation>
    </message>
    <message>
        <source>%1: the table %2 has no column %3</source>
        <translation>%1: в таблице %2 нет столбца %3</translation>
    </message>
    <message>
        <source>%1: table %2, row %3: %4 is &quot;%5&quot;, not a whole number</source>
        <translation>%1: таблица %2, строка %3: %4 — «%5», а не целое число</translation>
    </message>
    <message>
        <source>%1: the Access base has no table %2 (the game&apos;s tables are Themes, Categories and Questions)</source>
        <translation>%1: в базе Access нет таблицы %2 (таблицы игры — Themes, Categories и Questions)</translation>
    </message>
    <message>
        <source>%1: libmdb failed reading it: %2</source>
        <translation>%1: libmdb не смогла его прочитать: %2</translation>
    </message>
    <message>
        <source>%1: libmdb failed reading it: the tables did not come back whole</source>
        <translation>%1: libmdb не смогла его прочитать: таблицы вернулись не целиком</translation>
    </message>
    <message>
        <source>table Questions, row %1</source>
        <translation>таблица Questions, строка %1</translation>
    </message>
    <message>
        <source>cannot write the PDF</source>
        <translation>не удаётся записать PDF</translation>
    </message>
    <message>
        <source>cannot compress: zlib failed to start</source>
        <translation>не удаётся сжать: zlib не запустилась</translation>
    </message>
    <message>
        <source>round %1 &quot;%2&quot;</source>
        <translation>раунд %1 «%2»</translation>
    </message>
    <message>
        <source>%1, theme &quot;%2&quot;</source>
        <translation>%1, тема «%2»</translation>
    </message>
    <message>
        <source>%1, question %2</source>
        <translation>%1, вопрос %2</translation>
    </message>
    <message>
        <source>%1: the price &quot;%2&quot; is not a whole number</source>
        <translation>%1: цена «%2» — не целое число</translation>
    </message>
    <message>
        <source>%1: not a readable quiz package: %2</source>
        <translation>%1: пакет вопросов не читается: %2</translation>
    </message>
    <message>
        <source>%1: %2: unpacks to %3 bytes, more than the %4 MB allowed</source>
        <translation>%1: %2: распаковывается в %3 байт, больше допустимых %4 МБ</translation>
    </message>
    <message>
        <source>%1: its picture of %2 bytes is larger than the %3 MB an import unpacks, so the package could not be imported: make the picture smaller, or export to CSV</source>
        <translation>%1: его картинка размером %2 байт больше %3 МБ, которые распаковывает импорт, так что пакет нельзя было бы импортировать: уменьшите картинку или выгрузите в CSV</translation>
    </message>
    <message>
        <source>cannot make a temporary file in %1: %2</source>
        <translation>не удаётся создать временный файл в %1: %2</translation>
    </message>
    <message>
        <source>cannot write a temporary file in %1: %2</source>
        <translation>не удаётся записать временный файл в %1: %2</translation>
    </message>
    <message>
        <source>a package is written theme by theme</source>
        <translation>пакет пишется тема за темой</translation>
    </message>
    <message>
        <source>a package is written category by category</source>
        <translation>пакет пишется категория за категорией</translation>
    </message>
    <message>
        <source>%1: with its picture, the package&apos;s pictures come to more than the %2 MB one import may store, so the package could not be imported: export the themes one at a time (--theme N)</source>
        <translation>%1: с его картинкой картинки пакета занимают больше %2 МБ, которые может сохранить один импорт, так что пакет нельзя было бы импортировать: выгружайте темы по одной (--theme N)</translation>
    </message>
    <message>
        <source>cannot read back the compressed content.xml: %1</source>
        <translation>не удаётся прочитать обратно сжатый content.xml: %1</translation>
    </message>
    <message>
        <source>the package would pass the 4 GB or 65,535 entries of a ZIP archive without its 64-bit extension</source>
        <translation>пакет превысил бы 4 ГБ или 65 535 записей архива ZIP без его 64-битного расширения</translation>
    </message>
    <message>
        <source>cannot compress: zlib failed</source>
        <translation>не удаётся сжать: ошибка zlib</translation>
    </message>
    <message>
        <source>cannot read back the compressed %1: %2</source>
        <translation>не удаётся прочитать обратно сжатый %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Не удаётся прочитать %1</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 уже существует</translation>
    </message>
    <message>
        <source>%1 with %2 (cat_id %3)</source>
        <translation>%1 с %2 (cat_id %3)</translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>held</comment>
        <translation>
            <numerusform>%n категория</numerusform>
            <numerusform>%n категории</numerusform>
            <numerusform>%n категорий</numerusform>
        </translation>
    </message>
    <message>
        <source>no key is left for a new theme: a theme or category holds key %1</source>
        <translation>для новой темы не осталось ключа: ключ %1 занят темой или категорией</translation>
    </message>
    <message>
        <source>Writes the content of the base FILE to OUT, as its name asks:
</source>
        <translation>Записывает содержимое базы ФАЙЛ в ВЫХОД — в тот вид, который называет его имя:
</translation>
    </message>
    <message>
        <source>Each theme becomes a round of a package, each category a theme of the
round, in the order the board shows them.
OUT is replaced only when the export succeeds.</source>
        <translation>Каждая тема становится раундом пакета, каждая категория — темой раунда, в
том порядке, в каком их показывает доска.
ВЫХОД заменяется, только когда выгрузка удалась.</translation>
    </message>
    <message>
        <source>Questions with no text the game can show are kept off the board, and so are
those the source turns off (enabled 0).</source>
        <translation>Вопросы без текста, который игра может показать, остаются вне доски, как и
те, что выключены в источнике (включен 0).</translation>
    </message>
    <message>
        <source>Put the imported theme (one: --round K picks a round) in the place of theme N, which keeps its key, and its name unless the source names it. Questions a CSV file names by key (its question key column, as export writes it) are changed in place, keeping their pictures, and their enabled flags when the file has no enabled column; rows without a key are added; the theme&apos;s questions and categories no row names are removed (a question holding a picture only with --drop-pictures). A key of another theme&apos;s question or category is refused. The board keeps the order it has: rows put in another order do not reorder it.</source>
        <translation>Поставить импортированную тему (одну: --round K выбирает раунд) на место темы N, которая сохраняет свой ключ, а имя — если источник не даёт другого. Вопросы, которые файл CSV называет по ключу (его столбец question key, как его пишет export), меняются на месте, сохраняя картинки, а также флаги enabled, если в файле нет столбца enabled; строки без ключа добавляются; вопросы и категории темы, не названные ни одной строкой, удаляются (вопрос с картинкой — только с --drop-pictures). Ключ вопроса или категории другой темы отклоняется. Доска сохраняет свой порядок: строки, переставленные в таблице, её не переставляют.</translation>
    </message>
    <message numerus="yes">
        <source>, %n renamed</source>
        <translation>
            <numerusform>, %n переименована</numerusform>
            <numerusform>, %n переименованы</numerusform>
            <numerusform>, %n переименовано</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: removed with its picture (--drop-pictures): %2</source>
        <translation>
            <numerusform>%1: удалён с картинкой (--drop-pictures): %2</numerusform>
            <numerusform>%1: удалены с картинками (--drop-pictures): %2</numerusform>
            <numerusform>%1: удалены с картинками (--drop-pictures): %2</numerusform>
        </translation>
    </message>
    <message>
        <source>question %1 &quot;%2&quot;</source>
        <translation>вопрос %1 «%2»</translation>
    </message>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
            <numerusform>и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>the category key %1 is that of a category of %2, not of theme %3</source>
        <translation>ключ категории %1 принадлежит категории из %2, а не темы %3</translation>
    </message>
    <message>
        <source>no theme</source>
        <translation>никакой темы</translation>
    </message>
    <message numerus="yes">
        <source>%n question(s) that no row names would be removed with its picture: %1 (a row without its question key is a new question): put the keys back, or give --drop-pictures to remove them</source>
        <translation>
            <numerusform>%n вопрос, не названный ни одной строкой, был бы удалён вместе с картинкой: %1 (строка без ключа вопроса — новый вопрос): верните ключи или укажите --drop-pictures, чтобы удалить их</numerusform>
            <numerusform>%n вопроса, не названные ни одной строкой, были бы удалены вместе с картинками: %1 (строка без ключа вопроса — новый вопрос): верните ключи или укажите --drop-pictures, чтобы удалить их</numerusform>
            <numerusform>%n вопросов, не названных ни одной строкой, были бы удалены вместе с картинками: %1 (строка без ключа вопроса — новый вопрос): верните ключи или укажите --drop-pictures, чтобы удалить их</numerusform>
        </translation>
    </message>
    <message>
        <source>the category key %1 is the category &quot;%2&quot; on line %3, not &quot;%4&quot;</source>
        <translation>ключ категории %1 — это категория «%2» в строке %3, а не «%4»</translation>
    </message>
    <message>
        <source>the theme &quot;%1&quot;</source>
        <translation>темы «%1»</translation>
    </message>
    <message>
        <source>the theme &quot;%1&quot; of key %2</source>
        <translation>темы «%1» с ключом %2</translation>
    </message>
    <message>
        <source>the category key %1 is &quot;%2&quot; of %3 on line %4, not of %5</source>
        <translation>ключ категории %1 — это «%2» из %3 в строке %4, а не из %5</translation>
    </message>
    <message>
        <source>With --replace-theme: remove the questions no row names also when they hold a picture, which goes with them (without it such a replace is refused, naming them).</source>
        <translation>С --replace-theme: удалять вопросы, не названные ни одной строкой, и тогда, когда у них есть картинка, которая удаляется вместе с ними (без этого такая замена отклоняется с их перечнем).</translation>
    </message>
    <message>
        <source>--drop-pictures goes with --replace-theme</source>
        <translation>--drop-pictures указывается вместе с --replace-theme</translation>
    </message>
    <message>
        <source>the folder %1 is read-only: no base can be made there</source>
        <translation>папка %1 доступна только для чтения: базу в ней создать нельзя</translation>
    </message>
    <message>
        <source>Read the sheet NAME of each workbook (.xlsx, .ods, .xls) instead of its first.</source>
        <translation>Читать лист ИМЯ каждой книги (.xlsx, .ods, .xls) вместо первого.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>an OpenDocument spreadsheet (.ods)</source>
        <translation>таблица OpenDocument (.ods)</translation>
    </message>
    <message>
        <source>an OpenDocument spreadsheet (.ods, LibreOffice Calc): read as a workbook
  is</source>
        <translation>таблица OpenDocument (.ods, из LibreOffice): читается, как книга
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
  лист (--sheet ИМЯ выбирает другой) читается, как файл CSV, ячейки — как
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
    <message>
        <source>the package&apos;s content.xml would unpack to %1 bytes from %2, more than %3 times what it packs to, which an import refuses: export to CSV instead</source>
        <translation>content.xml пакета распаковывался бы в %1 байт из %2 — больше чем в %3 раз против сжатого, а такой пакет импорт отвергает: выгрузите в CSV</translation>
    </message>
    <message>
        <source>%1: unpacks to %2 bytes from %3, more than %4 times what it packs to: a damaged or hostile package</source>
        <translation>%1: распаковывается в %2 байт из %3 — больше чем в %4 раз против сжатого: пакет повреждён или вредоносен</translation>
    </message>
    <message>
        <source>%1: unpacks to more than the %2 bytes the archive&apos;s directory declares: a damaged package</source>
        <translation>%1: распаковывается в больше байт, чем %2, заявленные в оглавлении архива: пакет повреждён</translation>
    </message>
    <message>
        <source>cannot make a folder for the import&apos;s copy in %1: %2</source>
        <translation>не удаётся создать папку для копии базы при импорте в %1: %2</translation>
    </message>
    <message>
        <source>other programs kept writing the base while the import was read; nothing was written: try again</source>
        <translation>пока импорт читался, другие программы всё время записывали базу; ничего не записано: попробуйте ещё раз</translation>
    </message>
    <message>
        <source>%1: could not read the base: %2</source>
        <translation>%1: не удалось прочитать базу: %2</translation>
    </message>
    <message>
        <source>stopped on request: nothing was written</source>
        <translation>остановлено по просьбе: ничего не записано</translation>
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
        <source>Cancel</source>
        <translation>Отмена</translation>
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
        <source>&amp;Import...</source>
        <translation>И&amp;мпорт...</translation>
    </message>
    <message>
        <source>Adds the themes of quiz packages, spreadsheets, Access bases and question archive files to the base</source>
        <translation>Добавляет в базу темы пакетов вопросов, таблиц, баз Access и файлов архива вопросов</translation>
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
        <source>Messages:</source>
        <translation>Сообщения:</translation>
    </message>
    <message>
        <source>Only a theme has a name to change: these are categories a deleted theme left</source>
        <translation>Название есть только у темы, а это категории, оставшиеся от удалённой темы</translation>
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
        <source>Shows what the files SOURCE... hold and, when you agree, imports them into your own base (as a file manager opens them with this window).</source>
        <translation>Показывает, что содержат файлы ИСТОЧНИК..., и с вашего согласия импортирует их в вашу собственную базу (так их открывает с этим окном файловый менеджер).</translation>
    </message>
    <message>
        <source>The base to open (with --import: the files to import).</source>
        <translation>База, которую открыть (с --import: файлы для импорта).</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is set</source>
        <translation>не задано ни XDG_DATA_HOME, ни HOME</translation>
    </message>
    <message>
        <source>add the content of quiz packages, CSV files, Access bases or question archive files</source>
        <translation>добавить содержимое пакетов вопросов, файлов CSV, баз Access или файлов архива вопросов</translation>
    </message>
    <message>
        <source>The most similar command is</source>
        <translation>Самая похожая команда:</translation>
    </message>
    <message>
        <source>%1: wrote %2, %3 and %4</source>
        <translation>%1: записано: %2, %3 и %4</translation>
    </message>
    <message numerus="yes">
        <source>, with %n picture(s)</source>
        <translation>
            <numerusform>, с %n картинкой</numerusform>
            <numerusform>, с %n картинками</numerusform>
            <numerusform>, с %n картинками</numerusform>
        </translation>
    </message>
    <message>
        <source>Import a theme also when the base holds one of the same name with the same categories and questions (such a theme is left out otherwise, and named).</source>
        <translation>Импортировать тему и тогда, когда в базе уже есть тема с тем же именем и теми же категориями и вопросами (иначе такая тема пропускается и называется).</translation>
    </message>
    <message>
        <source>Name every name or answer cut to its column&apos;s size and every question whose accepted answers or comment did not fit, not only the first few.</source>
        <translation>Назвать каждое имя или ответ, обрезанные по размеру столбца, и каждый вопрос, чьи засчитываемые ответы или комментарий не поместились, а не только первые несколько.</translation>
    </message>
    <message>
        <source>%1: made a new base with the game&apos;s tables and no content</source>
        <translation>%1: создана новая база с таблицами игры и без содержимого</translation>
    </message>
    <message>
        <source>%1: made a new base with the sample content</source>
        <translation>%1: создана новая база с примером содержимого</translation>
    </message>
    <message numerus="yes">
        <source>%1: wrote the sheet of theme %2 on %n page(s)</source>
        <translation>
            <numerusform>%1: лист темы %2 записан на %n странице</numerusform>
            <numerusform>%1: лист темы %2 записан на %n страницах</numerusform>
            <numerusform>%1: лист темы %2 записан на %n страницах</numerusform>
        </translation>
    </message>
    <message>
        <source>%1:%2: this line is in %3, and the file before it in %4 (line %5): save the whole file in one encoding</source>
        <translation>%1:%2: эта строка в кодировке %3, а файл до неё — в %4 (строка %5): сохраните весь файл в одной кодировке</translation>
    </message>
    <message numerus="yes">
        <source>%1: the file ends inside a character (cut short?): its last %n byte(s) were left out</source>
        <translation>
            <numerusform>%1: файл кончается посреди символа (обрезан?): его последний %n байт пропущен</numerusform>
            <numerusform>%1: файл кончается посреди символа (обрезан?): его последние %n байта пропущены</numerusform>
            <numerusform>%1: файл кончается посреди символа (обрезан?): его последние %n байтов пропущены</numerusform>
        </translation>
    </message>
    <message>
        <source>%1:%2:%3: the byte 0x%4 is not UTF-8, yet line %5 reads as UTF-8: this part of the file is in another encoding; save the whole file in one</source>
        <translation>%1:%2:%3: байт 0x%4 — не UTF-8, хотя строка %5 читается как UTF-8: эта часть файла в другой кодировке; сохраните весь файл в одной</translation>
    </message>
    <message>
        <source>the category &quot;%1&quot;</source>
        <translation>категория «%1»</translation>
    </message>
    <message>
        <source>the answer</source>
        <translation>ответ</translation>
    </message>
    <message>
        <source>the file is not text: %1 of its first %2 bytes are control characters (%3 of them zero bytes), as in a picture, an archive or a program; it is no quiz package, no Access base, no question archive file and no CSV file</source>
        <translation>файл не текстовый: %1 из его первых %2 байтов — управляющие символы (из них %3 нулевых байтов), как в картинке, архиве или программе; это не пакет вопросов, не база Access, не файл архива вопросов и не файл CSV</translation>
    </message>
    <message>
        <source>a picture or a sound named in the text that the source does not carry</source>
        <translation>картинка или звук, названные в тексте, которых нет в источнике</translation>
    </message>
    <message numerus="yes">
        <source>; and %n more (--verbose names all)</source>
        <translation>
            <numerusform>; и ещё %n (--verbose называет все)</numerusform>
            <numerusform>; и ещё %n (--verbose называет все)</numerusform>
            <numerusform>; и ещё %n (--verbose называет все)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more theme(s)</source>
        <translation>
            <numerusform>%n дополнительной теме</numerusform>
            <numerusform>%n дополнительных темах</numerusform>
            <numerusform>%n дополнительных темах</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more categor(y|ies)</source>
        <translation>
            <numerusform>%n дополнительной категории</numerusform>
            <numerusform>%n дополнительных категориях</numerusform>
            <numerusform>%n дополнительных категориях</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n question(s) beyond the 7 rows of 6 values of their theme&apos;s board, kept as the source has them</source>
        <translation>
            <numerusform>%1: %n вопрос за пределами 7 строк по 6 стоимостей доски своей темы, сохранён, как в источнике</numerusform>
            <numerusform>%1: %n вопроса за пределами 7 строк по 6 стоимостей доски своей темы, сохранены, как в источнике</numerusform>
            <numerusform>%1: %n вопросов за пределами 7 строк по 6 стоимостей доски своей темы, сохранены, как в источнике</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; (theme %2)</source>
        <translation>«%1» (тема %2)</translation>
    </message>
    <message numerus="yes">
        <source>%1: left out %n theme(s) the base holds already, with the same questions (--again imports them anyway): %2</source>
        <translation>
            <numerusform>%1: пропущена %n тема, которая уже есть в базе с теми же вопросами (--again импортирует их всё равно): %2</numerusform>
            <numerusform>%1: пропущены %n темы, которые уже есть в базе с теми же вопросами (--again импортирует их всё равно): %2</numerusform>
            <numerusform>%1: пропущено %n тем, которые уже есть в базе с теми же вопросами (--again импортирует их всё равно): %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: the theme &quot;%2&quot; that held key %3 now has key %4</source>
        <translation>%1: тема «%2», у которой был ключ %3, теперь имеет ключ %4</translation>
    </message>
    <message numerus="yes">
        <source>%1: the accepted answers or comment of %n question(s) did not fit the answer&apos;s column and were left out: %2</source>
        <translation>
            <numerusform>%1: засчитываемые ответы или комментарий %n вопроса не поместились в столбец ответа и не вошли: %2</numerusform>
            <numerusform>%1: засчитываемые ответы или комментарии %n вопросов не поместились в столбец ответа и не вошли: %2</numerusform>
            <numerusform>%1: засчитываемые ответы или комментарии %n вопросов не поместились в столбец ответа и не вошли: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>FILE SOURCE... [--as-theme N | --replace-theme N] [--round K] [--sheet NAME] [--create] [--again] [--verbose]</source>
        <translation>ФАЙЛ ИСТОЧНИК... [--as-theme N | --replace-theme N] [--round K] [--sheet ИМЯ] [--create] [--again] [--verbose]</translation>
    </message>
    <message>
        <source>the write left its transaction open</source>
        <translation>запись оставила свою транзакцию открытой</translation>
    </message>
    <message>
        <source>an Excel 97-2003 workbook (.xls)</source>
        <translation>книга Excel 97-2003 (.xls)</translation>
    </message>
    <message>
        <source>an Excel 97-2003 workbook (.xls): read as a workbook is</source>
        <translation>книга Excel 97-2003 (.xls): читается, как книга Excel</translation>
    </message>
    <message>
        <source>not an Excel 97-2003 workbook: it lacks the header of one</source>
        <translation>не книга Excel 97-2003: у файла нет её заголовка</translation>
    </message>
    <message>
        <source>not enough memory to read it</source>
        <translation>не хватает памяти, чтобы её прочитать</translation>
    </message>
    <message>
        <source>its text is in a code page that cannot be read</source>
        <translation>её текст в кодировке, которую не прочитать</translation>
    </message>
    <message>
        <source>it holds no workbook (another Office document?)</source>
        <translation>в ней нет книги (другой документ Office?)</translation>
    </message>
    <message>
        <source>damaged or not an Excel 97-2003 workbook (FreeXL error %1)</source>
        <translation>повреждена или не книга Excel 97-2003 (ошибка библиотеки чтения %1)</translation>
    </message>
    <message>
        <source>%1: %2 bytes, more than the %3 MB an Excel 97-2003 workbook is read to</source>
        <translation>%1: %2 байт, больше %3 МБ, до которых читается книга Excel 97-2003</translation>
    </message>
    <message>
        <source>%1: not a readable Excel 97-2003 workbook: %2</source>
        <translation>%1: книгу Excel 97-2003 не прочитать: %2</translation>
    </message>
    <message>
        <source>%1: the workbook is protected by a password: save it without one</source>
        <translation>%1: книга защищена паролем: сохраните её без пароля</translation>
    </message>
    <message>
        <source>%1: the workbook has no sheet</source>
        <translation>%1: в книге нет ни одного листа</translation>
    </message>
    <message>
        <source>%1: the sheet &quot;%2&quot; cannot be read</source>
        <translation>%1: лист «%2» не прочитать</translation>
    </message>
    <message numerus="yes">
        <source>%n theme(s)</source>
        <comment>wrote</comment>
        <translation>
            <numerusform>%n тему</numerusform>
            <numerusform>%n темы</numerusform>
            <numerusform>%n тем</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>wrote</comment>
        <translation>
            <numerusform>%n категорию</numerusform>
            <numerusform>%n категории</numerusform>
            <numerusform>%n категорий</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <comment>wrote</comment>
        <translation>
            <numerusform>%n вопрос</numerusform>
            <numerusform>%n вопроса</numerusform>
            <numerusform>%n вопросов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n picture(s) not written: %1 holds none</source>
        <translation>
            <numerusform>; %n картинка не записана: %1 не хранит картинок</numerusform>
            <numerusform>; %n картинки не записаны: %1 не хранит картинок</numerusform>
            <numerusform>; %n картинок не записано: %1 не хранит картинок</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n name(s) or answer(s) cut to their column&apos;s size</source>
        <translation>
            <numerusform>%1: %n имя или ответ укорочены до размера столбца</numerusform>
            <numerusform>%1: %n имени или ответа укорочены до размера столбца</numerusform>
            <numerusform>%1: %n имён или ответов укорочены до размера столбца</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: so that every question is on a board, what one board could not show goes on in %2 of their own, named with their part (&quot;... (2)&quot;)</source>
        <translation>%1: чтобы каждый вопрос был на доске, то, что не помещается на одну доску, продолжено в %2 (с номером части в имени: «... (2)»)</translation>
    </message>
    <message>
        <source> and </source>
        <translation> и </translation>
    </message>
    <message>
        <source>Writes the selected themes to one quiz package or spreadsheet file</source>
        <translation>Записывает выделенные темы в один пакет вопросов или файл таблицы</translation>
    </message>
    <message>
        <source>Export &amp;all themes...</source>
        <translation>Экспорт &amp;всех тем...</translation>
    </message>
    <message>
        <source>Writes every theme of the base to one quiz package or spreadsheet file</source>
        <translation>Записывает все темы базы в один пакет вопросов или файл таблицы</translation>
    </message>
    <message>
        <source>Reading the themes...</source>
        <translation>Чтение тем...</translation>
    </message>
    <message>
        <source>Export every theme</source>
        <translation>Экспорт всех тем</translation>
    </message>
    <message numerus="yes">
        <source>Export %n theme(s)</source>
        <translation>
            <numerusform>Экспорт %n темы</numerusform>
            <numerusform>Экспорт %n тем</numerusform>
            <numerusform>Экспорт %n тем</numerusform>
        </translation>
    </message>
    <message>
        <source>Give the first theme the &amp;key</source>
        <translation>Дать первой теме &amp;ключ</translation>
    </message>
    <message>
        <source>Import a&amp;gain the themes the base already holds</source>
        <translation>Импортировать &amp;снова темы, которые уже есть в базе</translation>
    </message>
    <message numerus="yes">
        <source>Import %n file(s)</source>
        <translation>
            <numerusform>Импорт %n файла</numerusform>
            <numerusform>Импорт %n файлов</numerusform>
            <numerusform>Импорт %n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>The files to import, each with its kind</source>
        <translation>Файлы для импорта, каждый со своим видом</translation>
    </message>
    <message>
        <source>Gives the first imported theme the key beside; a theme holding it moves to a free key</source>
        <translation>Даёт первой импортированной теме ключ, указанный рядом; тема с этим ключом переходит на свободный ключ</translation>
    </message>
    <message>
        <source>Key of the first theme</source>
        <translation>Ключ первой темы</translation>
    </message>
    <message>
        <source>New game plays the theme of key 1</source>
        <translation>«Новая игра» играет тему с ключом 1</translation>
    </message>
    <message>
        <source>(1: the theme New game plays)</source>
        <translation>(1 — тема, которую играет «Новая игра»)</translation>
    </message>
    <message>
        <source>every round</source>
        <translation>все раунды</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Раунд</translation>
    </message>
    <message>
        <source>Imports only this round of each quiz package, this tour of each question archive file</source>
        <translation>Импортирует только этот раунд каждого пакета вопросов, этот тур каждого файла архива вопросов</translation>
    </message>
    <message>
        <source>Only quiz packages and question archive files have rounds</source>
        <translation>Раунды есть только у пакетов вопросов и файлов архива вопросов</translation>
    </message>
    <message>
        <source>the first</source>
        <translation>первый</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Лист</translation>
    </message>
    <message>
        <source>The name of the sheet to read in each workbook; the first when empty</source>
        <translation>Название листа, который читать в каждой книге; первый, если пусто</translation>
    </message>
    <message>
        <source>Only workbooks (.xlsx, .ods, .xls) have sheets</source>
        <translation>Листы есть только у книг (.xlsx, .ods, .xls)</translation>
    </message>
    <message>
        <source>A theme the base holds already, with the same name and questions, is left out unless this is checked</source>
        <translation>Тема, которая уже есть в базе с тем же названием и вопросами, пропускается, если это не отмечено</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Файлы:</translation>
    </message>
    <message>
        <source>&amp;Round:</source>
        <translation>&amp;Раунд:</translation>
    </message>
    <message>
        <source>&amp;Sheet:</source>
        <translation>&amp;Лист:</translation>
    </message>
    <message>
        <source>Imports the files with these choices</source>
        <translation>Импортирует файлы с этими настройками</translation>
    </message>
    <message>
        <source>Imports nothing</source>
        <translation>Ничего не импортирует</translation>
    </message>
    <message>
        <source>To import them anyway, import the files again with &quot;%1&quot; checked.</source>
        <translation>Чтобы импортировать их всё равно, импортируйте файлы снова, отметив «%1».</translation>
    </message>
    <message>
        <source>the part cannot be read</source>
        <translation>часть не прочитать</translation>
    </message>
    <message>
        <source>the text is not valid in the part&apos;s encoding</source>
        <translation>текст не соответствует кодировке части</translation>
    </message>
    <message>
        <source>a tag longer than %1 bytes</source>
        <translation>тег длиннее %1 байт</translation>
    </message>
    <message>
        <source>the XML declaration does not end</source>
        <translation>объявление XML не закончено</translation>
    </message>
    <message>
        <source>the part is written in %1, an encoding this program cannot read</source>
        <translation>часть записана в кодировке %1, которую программа не читает</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8</source>
        <translation>текст не в правильной кодировке UTF-8</translation>
    </message>
    <message>
        <source>a character XML cannot hold (U+%1)</source>
        <translation>символ, которого не может быть в XML (U+%1)</translation>
    </message>
    <message>
        <source>a reference (&amp;) that does not end with ;</source>
        <translation>ссылка (&amp;) без завершающей ;</translation>
    </message>
    <message>
        <source>the entity &amp;%1; is not declared</source>
        <translation>сущность &amp;%1; не объявлена</translation>
    </message>
    <message>
        <source>a reference to a character XML cannot hold (&amp;%1;)</source>
        <translation>ссылка на символ, которого не может быть в XML (&amp;%1;)</translation>
    </message>
    <message>
        <source>a &lt; inside an attribute&apos;s value</source>
        <translation>знак &lt; внутри значения атрибута</translation>
    </message>
    <message>
        <source>the namespace prefix %1 is not declared</source>
        <translation>префикс пространства имён %1 не объявлен</translation>
    </message>
    <message>
        <source>the attribute %1 is given twice</source>
        <translation>атрибут %1 указан дважды</translation>
    </message>
    <message>
        <source>a name that XML does not allow here</source>
        <translation>имя, которое XML здесь не допускает</translation>
    </message>
    <message>
        <source>a character that does not belong here</source>
        <translation>символ, которому здесь не место</translation>
    </message>
    <message>
        <source>an attribute without a value</source>
        <translation>атрибут без значения</translation>
    </message>
    <message>
        <source>an attribute&apos;s value without quotes</source>
        <translation>значение атрибута без кавычек</translation>
    </message>
    <message>
        <source>more than %1 attributes in one element</source>
        <translation>больше %1 атрибутов в одном элементе</translation>
    </message>
    <message>
        <source>an element after the document&apos;s element</source>
        <translation>элемент после корневого элемента документа</translation>
    </message>
    <message>
        <source>elements nested deeper than %1</source>
        <translation>элементы вложены глубже %1 уровней</translation>
    </message>
    <message>
        <source>an end tag &lt;/%1&gt; with no element open</source>
        <translation>закрывающий тег &lt;/%1&gt; без открытого элемента</translation>
    </message>
    <message>
        <source>the end tag &lt;/%1&gt; does not match the start tag &lt;%2&gt;</source>
        <translation>закрывающий тег &lt;/%1&gt; не соответствует открывающему &lt;%2&gt;</translation>
    </message>
    <message>
        <source>the document ends inside a comment or an instruction</source>
        <translation>документ кончается внутри комментария или инструкции</translation>
    </message>
    <message>
        <source>an XML declaration that is not at the start</source>
        <translation>объявление XML не в начале документа</translation>
    </message>
    <message>
        <source>text outside the document&apos;s element</source>
        <translation>текст вне корневого элемента документа</translation>
    </message>
    <message>
        <source>]]&gt; in text</source>
        <translation>]]&gt; в тексте</translation>
    </message>
    <message>
        <source>the document ends before its element &lt;%1&gt; is closed</source>
        <translation>документ кончается прежде, чем закрыт его элемент &lt;%1&gt;</translation>
    </message>
    <message>
        <source>the document has no element</source>
        <translation>в документе нет ни одного элемента</translation>
    </message>
    <message>
        <source>the document ends inside a CDATA section</source>
        <translation>документ кончается внутри раздела CDATA</translation>
    </message>
    <message>
        <source>the document ends inside a reference or a character</source>
        <translation>документ кончается внутри ссылки или символа</translation>
    </message>
    <message>
        <source>the document ends inside a tag</source>
        <translation>документ кончается внутри тега</translation>
    </message>
    <message>
        <source>the merged range &quot;%1&quot; is no range of cells</source>
        <translation>объединённая область «%1» — не область ячеек</translation>
    </message>
    <message>
        <source>the sheet merges more than %1 ranges</source>
        <translation>на листе объединено больше %1 областей</translation>
    </message>
    <message>
        <source>merged ranges overlap</source>
        <translation>объединённые области перекрываются</translation>
    </message>
    <message>
        <source>Add them as &amp;new themes</source>
        <translation>Добавить как &amp;новые темы</translation>
    </message>
    <message>
        <source>In &amp;place of theme %1 &quot;%2&quot;</source>
        <translation>&amp;Вместо темы %1 «%2»</translation>
    </message>
    <message>
        <source>In &amp;place of the chosen theme</source>
        <translation>&amp;Вместо выбранной темы</translation>
    </message>
    <message>
        <source>Remove also the questions with a &amp;picture that no row names</source>
        <translation>&amp;Удалить и вопросы с картинкой, которых нет ни в одной строке</translation>
    </message>
    <message>
        <source>The themes get the next free keys</source>
        <translation>Темы получают следующие свободные ключи</translation>
    </message>
    <message>
        <source>The one theme of the files takes the chosen theme&apos;s place and key: the questions a spreadsheet exported from this base names by key are changed in place, rows without a key are added, the questions no row names are removed</source>
        <translation>Единственная тема файлов занимает место и ключ выбранной темы: вопросы, которые таблица, выгруженная из этой базы, называет по ключу, меняются на месте, строки без ключа добавляются, вопросы, которых нет ни в одной строке, удаляются</translation>
    </message>
    <message>
        <source>Without it, a replace that would remove a question holding a picture is refused, naming it</source>
        <translation>Без этого замена, которая удалила бы вопрос с картинкой, отклоняется с указанием вопроса</translation>
    </message>
</context>
</TS>
