<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>zorvenga</name>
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
</context>
</TS>
