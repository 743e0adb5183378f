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
</context>
</TS>
