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
        <source>theme %1</source>
        <translation>тема %1</translation>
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
</context>
</TS>
