<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>zorvenga</name>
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
        <source>%n question(s)</source>
        <translation>
            <numerusform>%n question</numerusform>
            <numerusform>%n questions</numerusform>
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
        <source>%1: wrote %n question(s)</source>
        <translation>
            <numerusform>%1: wrote %n question</numerusform>
            <numerusform>%1: wrote %n questions</numerusform>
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
</context>
</TS>
