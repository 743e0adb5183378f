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
</context>
</TS>
