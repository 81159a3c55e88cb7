<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BatchNotice</name>
    <message numerus="yes">
        <source>None of the %n file(s) could be converted.</source>
        <translation>
            <numerusform>%n file could not be converted.</numerusform>
            <numerusform>None of the %n files could be converted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) converted</source>
        <translation>
            <numerusform>%n file converted</numerusform>
            <numerusform>%n files converted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) cut short</source>
        <translation>
            <numerusform>%n file cut short</numerusform>
            <numerusform>%n files cut short</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut short</source>
        <translation>
            <numerusform>%n cut short</numerusform>
            <numerusform>%n cut short</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n already there</numerusform>
            <numerusform>%n already there</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n failed</numerusform>
            <numerusform>%n failed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TMP4Form</name>
    <message numerus="yes">
        <source>%n chapters, one MP3 each</source>
        <translation>
            <numerusform>%n chapter, one MP3</numerusform>
            <numerusform>%n chapters, one MP3 each</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message numerus="yes">
        <source>%1 of %n converted</source>
        <translation>
            <numerusform>%1 of %n converted</numerusform>
            <numerusform>%1 of %n converted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n cut short)</source>
        <translation>
            <numerusform> (%n cut short)</numerusform>
            <numerusform> (%n cut short)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation>
            <numerusform>%n already there</numerusform>
            <numerusform>%n already there</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n failed</numerusform>
            <numerusform>%n failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cancelled</source>
        <translation>
            <numerusform>%n cancelled</numerusform>
            <numerusform>%n cancelled</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation>
            <numerusform>%n skipped</numerusform>
            <numerusform>%n skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n progress update(s) not shown: the output was not read in time</source>
        <translation>
            <numerusform>%n progress update not shown: the output was not read in time</numerusform>
            <numerusform>%n progress updates not shown: the output was not read in time</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> (%n chapters)</source>
        <translation>
            <numerusform> (%n chapter)</numerusform>
            <numerusform> (%n chapters)</numerusform>
        </translation>
    </message>
</context>
</TS>
