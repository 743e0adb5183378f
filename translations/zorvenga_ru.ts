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
</context>
</TS>
