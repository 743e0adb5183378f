<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>zorvenga</name>
    <message numerus="yes">
        <source>%n question(s)</source>
        <comment>imported</comment>
        <translation>
            <numerusform>%n question</numerusform>
            <numerusform>%n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n theme(s)</source>
        <comment>in</comment>
        <translation>
            <numerusform>%n theme</numerusform>
            <numerusform>%n themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>in</comment>
        <translation>
            <numerusform>%n category</numerusform>
            <numerusform>%n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n kept off the board (%1)</source>
        <translation>
            <numerusform>; %n kept off the board (%1)</numerusform>
            <numerusform>; %n kept off the board (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %n categor(y|ies) that no theme had under key %1 now (has|have) key %2</source>
        <translation>
            <numerusform>the %n category that no theme had under key %1 now has key %2</numerusform>
            <numerusform>the %n categories that no theme had under key %1 now have key %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>with</comment>
        <translation>
            <numerusform>%n category</numerusform>
            <numerusform>%n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <comment>with</comment>
        <translation>
            <numerusform>%n question</numerusform>
            <numerusform>%n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>removed</comment>
        <translation>
            <numerusform>%n category</numerusform>
            <numerusform>%n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <comment>removed</comment>
        <translation>
            <numerusform>%n question</numerusform>
            <numerusform>%n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s) changed</source>
        <translation>
            <numerusform>%n question changed</numerusform>
            <numerusform>%n questions changed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n row</numerusform>
            <numerusform>%n rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n value(s)</source>
        <translation>
            <numerusform>%n value</numerusform>
            <numerusform>%n values</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <translation>
            <numerusform>%n question</numerusform>
            <numerusform>%n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n answer(s)</source>
        <translation>
            <numerusform>%n answer</numerusform>
            <numerusform>%n answers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %n categor(y|ies) that no theme has under key %1</source>
        <translation>
            <numerusform>the %n category that no theme has under key %1</numerusform>
            <numerusform>the %n categories that no theme has under key %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>held</comment>
        <translation>
            <numerusform>%n category</numerusform>
            <numerusform>%n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n renamed</source>
        <translation>
            <numerusform>, %n renamed</numerusform>
            <numerusform>, %n renamed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: removed with its picture (--drop-pictures): %2</source>
        <translation>
            <numerusform>%1: removed with its picture (--drop-pictures): %2</numerusform>
            <numerusform>%1: removed with their pictures (--drop-pictures): %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>%n more</numerusform>
            <numerusform>%n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s) that no row names would be removed with its picture: %1 (a row without its question key is a new question): put the keys back, or give --drop-pictures to remove them</source>
        <translation>
            <numerusform>%n question that no row names would be removed with its picture: %1 (a row without its question key is a new question): put the keys back, or give --drop-pictures to remove them</numerusform>
            <numerusform>%n questions that no row names would be removed with their pictures: %1 (a row without its question key is a new question): put the keys back, or give --drop-pictures to remove them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the %n category(ies) that no theme had under key %1</source>
        <translation>
            <numerusform>the %n category that no theme had under key %1</numerusform>
            <numerusform>the %n categories that no theme had under key %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(cut to the column&apos;s %n character(s))</source>
        <translation>
            <numerusform>(cut to the column&apos;s %n character)</numerusform>
            <numerusform>(cut to the column&apos;s %n characters)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %n theme(s) with their categories and questions?</source>
        <translation>
            <numerusform>Remove %n theme with its categories and questions?</numerusform>
            <numerusform>Remove %n themes with their categories and questions?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the host&apos;s sheet of theme %2, %n page(s)</source>
        <translation>
            <numerusform>%1: the host&apos;s sheet of theme %2, %n page</numerusform>
            <numerusform>%1: the host&apos;s sheet of theme %2, %n pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2, %n theme(s)</source>
        <translation>
            <numerusform>%1: %2, %n theme</numerusform>
            <numerusform>%1: %2, %n themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n categor(y|ies)</source>
        <translation>
            <numerusform>, %n category</numerusform>
            <numerusform>, %n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n question(s)</source>
        <translation>
            <numerusform>, %n question</numerusform>
            <numerusform>, %n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, with %n picture(s)</source>
        <translation>
            <numerusform>, with %n picture</numerusform>
            <numerusform>, with %n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: wrote the sheet of theme %2 on %n page(s)</source>
        <translation>
            <numerusform>%1: wrote the sheet of theme %2 on %n page</numerusform>
            <numerusform>%1: wrote the sheet of theme %2 on %n pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the file ends inside a character (cut short?): its last %n byte(s) were left out</source>
        <translation>
            <numerusform>%1: the file ends inside a character (cut short?): its last byte was left out</numerusform>
            <numerusform>%1: the file ends inside a character (cut short?): its last %n bytes were left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; and %n more (--verbose names all)</source>
        <translation>
            <numerusform>; and %n more (--verbose names all)</numerusform>
            <numerusform>; and %n more (--verbose names all)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more theme(s)</source>
        <translation>
            <numerusform>%n more theme</numerusform>
            <numerusform>%n more themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more categor(y|ies)</source>
        <translation>
            <numerusform>%n more category</numerusform>
            <numerusform>%n more categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n question(s) beyond the 7 rows of 6 values of their theme&apos;s board, kept as the source has them</source>
        <translation>
            <numerusform>%1: %n question beyond the 7 rows of 6 values of its theme&apos;s board, kept as the source has it</numerusform>
            <numerusform>%1: %n questions beyond the 7 rows of 6 values of their theme&apos;s board, kept as the source has them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: left out %n theme(s) the base holds already, with the same questions (--again imports them anyway): %2</source>
        <translation>
            <numerusform>%1: left out %n theme the base holds already, with the same questions (--again imports them anyway): %2</numerusform>
            <numerusform>%1: left out %n themes the base holds already, with the same questions (--again imports them anyway): %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the accepted answers or comment of %n question(s) did not fit the answer&apos;s column and were left out: %2</source>
        <translation>
            <numerusform>%1: the accepted answers or comment of %n question did not fit the answer&apos;s column and were left out: %2</numerusform>
            <numerusform>%1: the accepted answers or comments of %n questions did not fit the answer&apos;s column and were left out: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n theme(s)</source>
        <comment>wrote</comment>
        <translation>
            <numerusform>%n theme</numerusform>
            <numerusform>%n themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n categor(y|ies)</source>
        <comment>wrote</comment>
        <translation>
            <numerusform>%n category</numerusform>
            <numerusform>%n categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n question(s)</source>
        <comment>wrote</comment>
        <translation>
            <numerusform>%n question</numerusform>
            <numerusform>%n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n picture(s) not written: %1 holds none</source>
        <translation>
            <numerusform>; %n picture not written: %1 holds none</numerusform>
            <numerusform>; %n pictures not written: %1 holds none</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n name(s) or answer(s) cut to their column&apos;s size</source>
        <translation>
            <numerusform>%1: %n name or answer cut to their column&apos;s size</numerusform>
            <numerusform>%1: %n names or answers cut to their column&apos;s size</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Export %n theme(s)</source>
        <translation>
            <numerusform>Export %n theme</numerusform>
            <numerusform>Export %n themes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Import %n file(s)</source>
        <translation>
            <numerusform>Import %n file</numerusform>
            <numerusform>Import %n files</numerusform>
        </translation>
    </message>
</context>
</TS>
